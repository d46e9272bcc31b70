// The consultation of the primes already computed (the listing's command *): five
// read-only views of PrimeTable. It never computes a prime; prime_count is the same
// after it as before.
#pragma once

#include <cstdint>
#include <span>

extern int consult_choice;
extern std::int64_t rank_to;
extern std::int64_t rank_from;
extern std::int64_t value_to;
extern std::int64_t value_from;
extern std::int64_t prime_gap;
extern std::int64_t min_run;
extern std::int64_t gap_pairs;
extern std::int64_t run_length;

// Runs the consultation menu until the user chooses 0; returns 1.
int consultation_dialogue();

// Value-to-rank conversions over `primes` = PrimeTable[1..prime_count] (increasing), so
// that a position i in the span is the rank i + 1.

// The number of primes not above `value`: the rank of the largest one, 0 when none is.
std::int64_t count_primes_at_most(std::span<const std::int64_t> primes, std::int64_t value);

// The smallest rank whose prime is at least `value`; primes.size() + 1 when none is.
std::int64_t first_rank_at_least(std::span<const std::int64_t> primes, std::int64_t value);

// The same two conversions by stepping up from rank 1, one rank at a time: the reference
// that the binary searches above are checked against.
std::int64_t count_primes_at_most_stepping(std::span<const std::int64_t> primes, std::int64_t value);
std::int64_t first_rank_at_least_stepping(std::span<const std::int64_t> primes, std::int64_t value);
