// The table of every prime computed during the run, indexed by rank (2 has rank 1),
// and the generator that appends the next prime.
//
// The storage is one address range reserved at start within the process's memory budget,
// so appending never copies the table and a reader's index stays valid. When the budget
// is reached, the append throws PrimeTableFull before anything is written: the current
// command is abandoned and the table stays intact.
#pragma once

#include <cstdint>

struct PrimeStore {
    std::int64_t* data = nullptr;
    std::int64_t capacity = 0;  // elements that fit in the reserved range, element 0 included

    std::int64_t& operator[](std::int64_t rank) { return data[rank]; }
};

struct PrimeTableFull {};

extern PrimeStore PrimeTable;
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

// Calls next_prime until prime_count reaches `rank` (nothing when it already has).
void extend_table_to_rank(std::int64_t rank);

// Calls next_prime until the last prime exceeds `value`.
void extend_table_past(std::int64_t value);

// The memory, in bytes, that the table may use: the address-space or data limit when one
// is set, otherwise three quarters of the physical memory.
std::int64_t prime_table_budget_bytes();
