// The fast engine of the prime table: the frontier and its checkpoints. Only
// prime_table.cpp calls it; every other module goes through prime_table.h.
#pragma once

#include "primes/prime_table.h"

#include <cstdint>

namespace fast_table {

void reset();
std::int64_t last_prime();
std::int64_t prime_count();
std::int64_t prime_at(std::int64_t rank);
std::int64_t rank_at_most(std::int64_t value);
void for_each_prime(std::int64_t from, std::int64_t to, const RankedBatchSink& emit);
void advance_one();
void extend_to_rank(std::int64_t rank);
void extend_past(std::int64_t value);
TableExtent extent();
void retreat_to(std::int64_t prime, std::int64_t rank);

}  // namespace fast_table
