// Working values that two dialogues share, never in use by both at once: the bounds
// display and the concatenation tasks count with found_count and ask count_only.
#pragma once

#include <cstdint>

extern int count_only;
extern std::int64_t found_count;  // 64 bits: a range may hold more than 2^31 - 1 primes
