// The fast engine of the prime table: the frontier and its checkpoints. Only
// prime_table.cpp calls it; every other module goes through prime_table.h.
#pragma once

#include "primes/table_basics.h"

#include <cstdint>
#include <vector>

struct FastTable {
    // π(value) = rank. The value need not be prime (10^k, or a bound that was counted).
    struct Checkpoint {
        std::int64_t rank;
        std::int64_t value;
    };
    std::int64_t last = 3;
    std::int64_t last_rank = 2;  // 0: not counted since P last moved
    std::vector<Checkpoint> checkpoints;
    std::size_t oldest_checkpoint = 0;
};

namespace fast_table {

std::int64_t prime_count(FastTable& t);
std::int64_t prime_at(FastTable& t, std::int64_t rank);
std::int64_t rank_at_most(FastTable& t, std::int64_t value);
std::int64_t count_between(FastTable& t, std::int64_t lo, std::int64_t hi);
void for_each_prime(FastTable& t, std::int64_t from, std::int64_t to, const RankedBatchSink& emit);
void advance_one(FastTable& t);
void extend_to_rank(FastTable& t, std::int64_t rank);
void extend_past(FastTable& t, std::int64_t value);
void retreat_to(FastTable& t, std::int64_t prime, std::int64_t rank);

}  // namespace fast_table
