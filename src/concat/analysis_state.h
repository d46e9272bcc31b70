// The working values of one number's analysis: those of the one-number dialogue, and
// those the range search's walks keep for the value under test.
#pragma once

#include "concat/enumerate_decompositions.h"

#include <NTL/ZZ.h>

#include <cstdint>

struct NumberAnalysis {
    NTL::ZZ concat_number;  // the number under analysis, printed in the result line
    NTL::ZZ piece_value;    // counts and extracts the digits
    int digit_count = 0;
    std::int64_t found_count = 0;  // its decompositions so far
    int row_count = 0;
    int scan_stopped = 0;
};

// The walk's counters bound to the fields of `analysis`.
WalkCounters analysis_counters(NumberAnalysis& analysis);
