// The table of every prime computed during the run, indexed by rank (2 has rank 1),
// and the generator that appends the next prime.
//
// Two generators fill it with the same primes in the same order: the literal one, trial
// division by the table's own primes, and the fast one, a segmented sieve that runs ahead
// of the table into the same storage. The primes it has sieved beyond prime_count are
// hidden: no reader looks past prime_count, and only the sieves use them as divisors.
//
// The storage is one address range reserved at start within the process's memory budget,
// so appending never copies the table and a reader's index stays valid. When the budget
// is reached, the append throws PrimeTableFull before anything is written: the current
// command is abandoned and the table stays intact.
#pragma once

#include <cstdint>
#include <span>

struct PrimeStore {
    std::int64_t* data = nullptr;
    std::int64_t capacity = 0;  // elements that fit in the reserved range, element 0 included

    std::int64_t& operator[](std::int64_t rank) { return data[rank]; }
};

struct PrimeTableFull {};

extern PrimeStore PrimeTable;
extern bool literal_algorithms;        // true in the reference build: trial division everywhere
extern std::int64_t generated_count;   // primes in the storage, hidden ones included (>= prime_count)
extern std::int64_t prime_count;
extern std::int64_t gen_step;
extern std::int64_t gen_trial_rank;

// Reserves the storage (once) and stores 2 and 3 at ranks 1 and 2.
void seed_prime_table();

// Test support: forgets every prime beyond 3 (the table is seeded again, generator state
// included) and, when `capacity` is positive, caps the table at that many elements.
void restart_prime_table(std::int64_t capacity);

// Appends the smallest prime above the last one; always returns 1.
int next_prime();

// The trial-division generator behind next_prime in the reference build; the fast one is
// checked against it.
int literal_next_prime();

// As many next_prime calls as it takes for prime_count to reach `rank` (nothing when it
// already has); the fast generator appends them in one batch.
void extend_table_to_rank(std::int64_t rank);

// As many next_prime calls as it takes for the last prime to exceed `value`.
void extend_table_past(std::int64_t value);

// As extend_table_past(value - 1): the table then holds `value` when it is a prime.
inline void extend_table_to_prime(std::int64_t prime) { extend_table_past(prime - 1); }

// Every prime up to at least `value`, hidden ones included, for use as sieving divisors;
// prime_count is unchanged. Empty when the storage cannot hold them all.
std::span<const std::int64_t> divisors_through(std::uint64_t value);

// The memory, in bytes, that the table may use: the address-space or data limit when one
// is set, otherwise three quarters of the physical memory.
std::int64_t prime_table_budget_bytes();
