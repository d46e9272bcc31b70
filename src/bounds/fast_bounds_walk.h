// The fast twin of the bounds walk's candidate tests: the primes of the range come from a
// sieve or from prime counting, and the prime table is extended at once to the prime
// where the tests would stop.
#pragma once

#include "bounds/bounds_walk.h"

#include <cstdint>

// The furthest prime that the bounds walk over [lo, hi] reaches: the maximum of
// value_test_stop(c).stop over its candidates c (the odd numbers from max(lo, 5) to hi);
// 0 when there is no candidate. Costs one Miller-Rabin test per odd number of the last
// prime gap of the range, and a factorisation for each composite among them.
std::uint64_t bounds_walk_stop(std::int64_t lo, std::int64_t hi);

// Takes over the tests of the odd candidates from `candidate` (odd, at least 5, at most
// `upper`), with the effects of walk_primes_between. The stops of those tests lie below
// the root of 2^63, so the table can always reach them.
void fast_walk_primes_between(PrimeTable& table, std::int64_t& candidate, std::int64_t upper, int count_only,
                              std::int64_t& found, const PrimeSink& sink);
