// Working values that two dialogues share, never in use by both at once: the bounds
// display and the concatenation tasks count with found_count and ask count_only; the
// ranked listing and the consultation leave rank_cursor after the last rank they showed.
#pragma once

#include <cstdint>

extern int count_only;
extern std::int64_t found_count;  // 64 bits: a range may hold more than 2^31 - 1 primes
extern std::int64_t rank_cursor;
