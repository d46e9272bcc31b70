// The primes between two bounds, listed or only counted: the dialogue of menu choice 3
// and its process-wide values. count_only and found_count are shared with the
// concatenation tasks, which use them for their own question and counts.
#pragma once

#include <cstdint>

extern std::int64_t lower_bound;  // the current candidate during the walk
extern std::int64_t upper_bound;
extern int count_only;
extern std::int64_t found_count;  // 64 bits: a range may hold more than 2^31 - 1 primes

int bounds_dialogue();
