// The literal engine of the prime table (the reference build): every prime stored.
// Only prime_table.cpp calls it; every other module goes through prime_table.h.
#pragma once

#include "primes/prime_table.h"

#include <cstdint>

namespace literal_table {

// Back to 2 and 3; a positive `capacity` caps the storage at that many elements, 0 lifts
// the cap, a negative one keeps it.
void reset(std::int64_t capacity);
std::int64_t last_prime();
std::int64_t prime_count();
std::int64_t prime_at(std::int64_t rank);
std::int64_t rank_at_most(std::int64_t value);
void for_each_prime(std::int64_t from, std::int64_t to, const RankedBatchSink& emit);
void extend_to_rank(std::int64_t rank);
void extend_past(std::int64_t value);
void retreat_to(std::int64_t rank);

}  // namespace literal_table
