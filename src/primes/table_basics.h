// What every part of the prime table shares: its limits, its refusals, and the shapes in
// which it hands out primes and its extent.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

inline constexpr std::int64_t largest_table_prime = 9223372036854775783;  // the largest prime below 2^63
inline constexpr std::int64_t largest_table_rank = 216289611853439384;    // its rank

struct PrimeTableFull {};
struct PrimeLimitReached {};

// How a command that answers for numbers of any size left the table: grown to where its
// trial division would stop, or, when that walk would pass the largest prime below 2^63,
// left exactly as the command found it (the answer is printed all the same).
enum class TableReach { within_limit, beyond_limit };

// The primes of a run of ranks, handed over in batches with the rank of each batch's first prime.
using RankedBatchSink = std::function<void(std::int64_t first_rank, std::span<const std::int64_t> primes)>;

// Where the table ends: its last prime and, when counted, that prime's rank (0 otherwise).
struct TableExtent {
    std::int64_t last_prime;
    std::int64_t prime_count;
};

// The memory, in bytes, that the literal engine's storage may use: the address-space or
// data limit when one is set, otherwise three quarters of the physical memory.
std::int64_t prime_table_budget_bytes();
