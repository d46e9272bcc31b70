// The ranked listing (main menu choice 2): primes with their ranks, computed on demand by
// the commands K, =K, -K, =-K, * (the consultation) and 0 or =0 (back to the menu).
#pragma once

#include <cstdint>

extern std::int64_t listing_target;
extern std::int64_t rank_before;
extern std::int64_t rank_last;

int ranked_listing_dialogue();

// Whether the listing refuses the command that the reader delivered (`target` with the
// flag `equals`), given the table's prime_count and last prime. Besides the usual
// refusals (=K below prime_count, -K below P) it refuses the commands that cannot be
// computed in signed 64 bits: a plain K with K + prime_count past the range, and -K or
// =-K with K = 2^63.
bool listing_command_refused(std::int64_t target, bool equals, std::int64_t count, std::int64_t last_prime);
