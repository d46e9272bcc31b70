// The fast twin of the bounds walk's candidate tests: the primes of the range come from a
// sieve or from prime counting, and the prime table is extended at once to the prime
// where the tests would stop.
#pragma once

#include "bounds/bounds_walk.h"

#include <cstdint>

// Takes over the tests of the odd candidates from `candidate` (odd, at least 5, at most
// `upper`), with the effects of walk_primes_between. The stops of those tests lie below
// the root of 2^63, so the table can always reach them.
void sieve_walk_primes_between(std::int64_t& candidate, std::int64_t upper, int count_only, std::int64_t& found,
                               const PrimeSink& sink);
