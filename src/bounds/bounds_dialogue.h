// The primes between two bounds, listed or only counted: the dialogue of menu choice 3
// and its process-wide values (with count_only and found_count of shared_values.h).
#pragma once

#include <cstdint>

extern std::int64_t lower_bound;  // the current candidate during the walk
extern std::int64_t upper_bound;

int bounds_dialogue();
