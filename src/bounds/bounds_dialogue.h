// The primes between two bounds, listed or only counted: the dialogue of menu choice 3
// and the values it works with.
#pragma once

#include "input/read_input.h"
#include "primes/prime_table.h"

#include <cstdint>

struct BoundsValues {
    std::int64_t lower_bound = 0;
    std::int64_t upper_bound = 0;
    int count_only = 0;            // 1: the primes are counted, not listed
    std::int64_t found_count = 0;  // 64 bits: a range may hold more than 2^31 - 1 primes
};

void bounds_dialogue(InputState& input, PrimeTable& table, BoundsValues& bounds);
