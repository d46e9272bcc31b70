// Choices 2 and 3 of the concatenation menu: the numbers between two values that can be
// cut into prime pieces (mode 2, any number) or prime numbers that can also be cut into
// two or more prime pieces (mode 3), listed with their count of decompositions or only
// counted.
#pragma once

#include <NTL/ZZ.h>

#include <cstdint>

extern NTL::ZZ range_low;   // the lower bound, then the value under test
extern NTL::ZZ range_high;  // the upper bound
extern int qualified_early;  // 1 when count-only mode cut the current value's walk short
extern std::int64_t qualifying_total;

int concat_search_range();
