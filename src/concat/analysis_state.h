// The process-wide working values of the concatenation tasks, shared by the one-number
// analysis and the range search (never in use by both at once). found_count and
// count_only are shared with the bounds dialogue (shared/shared_values.h).
#pragma once

#include "concat/enumerate_decompositions.h"

#include <NTL/ZZ.h>

extern NTL::ZZ concat_number;  // the number under analysis, printed in the result line
extern NTL::ZZ piece_value;    // counts and extracts the digits, then builds each piece
extern int digit_count;
extern int row_count;
extern int scan_stopped;
extern int chain_depth;
extern int covered;

// The walk's counters bound to the process-wide values above and found_count.
WalkCounters analysis_counters();
