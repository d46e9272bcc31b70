// The table of the primes computed during the run, indexed by rank (2 has rank 1), and
// the one road by which every other module reads or grows it.
//
// Its extent is its last prime P and P's rank, prime_count: every prime up to P belongs
// to it, and no other. Two engines hold it. The literal engine of the reference build
// stores every prime and appends the next one by trial division with the table's own
// primes. The fast engine holds only the frontier (P, its rank once counted) and a few
// checkpoints of rank and value (published prime counts among them): a prime of any rank
// up to prime_count, and the rank of any value up to P, are computed when asked, by prime
// counting or a short sieve from a checkpoint. Both engines grow the table to exactly
// the same extents; the rank of a frontier reached without ranks (a factorisation, a
// bounds walk) is counted only when first asked for.
//
// Nothing beyond the largest prime below 2^63 can enter the table. A request that would
// need it throws PrimeLimitReached before the table changes. The literal engine also
// has a memory budget: PrimeTableFull when its storage is full, the table then holding
// every prime that fits, as the one-prime-at-a-time generator would leave it.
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

extern bool literal_algorithms;  // the engine: true in the reference build; chosen once, in main
extern std::int64_t gen_step;
extern std::int64_t gen_trial_rank;

// Starts the table at 2 and 3, the run's first extent.
void seed_prime_table();

// Test support: forgets every prime beyond 3 and, for the literal engine when `capacity`
// is positive, caps its storage at that many elements.
void restart_prime_table(std::int64_t capacity);

// ---- Reading ----

// P, the last prime of the table.
std::int64_t table_last_prime();

// prime_count, the rank of P (counted now when the frontier moved without ranks).
std::int64_t table_prime_count();

// P^2, saturated at 2^64 - 1: no trial-division walk of an operand below it moves the table
// (a composite stops at its smallest factor, a prime at the first prime above its root).
std::uint64_t table_last_prime_square();

// Whether the table holds more than its first two primes (prime_count > 2).
inline bool table_beyond_seed() { return table_last_prime() > 3; }

// The prime of rank `rank`, 1 <= rank <= prime_count; 0 for rank 0.
std::int64_t table_prime(std::int64_t rank);

// The rank of the largest prime not above `value` (0 when value < 2), value <= P.
std::int64_t table_rank_at_most(std::int64_t value);

// The primes of ranks from..to (1 <= from, to <= prime_count), increasing, handed to
// `emit` in batches with the rank of each batch's first prime; nothing when to < from.
using RankedBatchSink = std::function<void(std::int64_t first_rank, std::span<const std::int64_t> primes)>;
void for_each_table_prime(std::int64_t from, std::int64_t to, const RankedBatchSink& emit);

// ---- Growing ----

// Appends the smallest prime above P; always returns 1.
int next_prime();

// The reference generator: trial division of the odd numbers after P by the table's primes.
int literal_next_prime();

// Grows the table until prime_count reaches `rank` (nothing when it has).
void extend_table_to_rank(std::int64_t rank);

// Grows the table until P exceeds `value` (nothing when it does).
void extend_table_past(std::int64_t value);

// As extend_table_past(prime - 1): the table then holds `prime`.
inline void extend_table_to_prime(std::int64_t prime) { extend_table_past(prime - 1); }

// Ctrl-C stopped a list: moves the table back so that `prime` (of rank `rank`, 0 when
// not known) is its last prime, as the list would have left it had it stopped there.
// Nothing when the table does not reach beyond `prime`.
void retreat_table_to(std::int64_t prime, std::int64_t rank);

// Where the table ends: its last prime and, when counted, that prime's rank (0 otherwise),
// read without counting. A command that must leave the table as it found it (its walks
// would pass the largest prime below 2^63) reads it first and retreats to it at the end.
struct TableExtent {
    std::int64_t last_prime;
    std::int64_t prime_count;
};
TableExtent table_extent();

// The memory, in bytes, that the literal engine's storage may use: the address-space or
// data limit when one is set, otherwise three quarters of the physical memory.
std::int64_t prime_table_budget_bytes();
