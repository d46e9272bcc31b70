// Choices 2 and 3 of the concatenation menu: the numbers between two values that can be
// cut into prime pieces (mode 2, any number) or prime numbers that can also be cut into
// two or more prime pieces (mode 3), listed with their count of decompositions or only
// counted.
#pragma once

#include "input/read_input.h"
#include "primes/prime_table.h"

#include <NTL/ZZ.h>

#include <cstdint>

// The working values of one search, as the dialogue last left them.
struct RangeSearch {
    NTL::ZZ range_low;   // the lower bound
    NTL::ZZ range_high;  // the upper bound
    int count_only = 0;  // 1: the qualifying values are counted, not listed
    std::int64_t qualifying_total = 0;
};

// One search in mode concat_choice (2 or 3): reads the bounds and the display mode, then
// lists or counts.
void concat_search_range(InputState& input, PrimeTable& table, RangeSearch& search, int concat_choice);
