// The fast twin of the bounds walk's candidate tests: one segmented sieve over the range,
// with the prime table extended in one batch to the prime where the tests would stop.
#pragma once

#include "bounds/bounds_walk.h"

#include <cstdint>

// Takes over the tests of the odd candidates from `candidate` (odd, at least 5, at most
// `upper`), with the effects of walk_primes_between. Returns true when the walk is done.
// Returns false, with `candidate` advanced to the first candidate whose test needs more
// primes than the table's storage holds, when the tests from there must run one by one
// (and the first of them then runs out of room).
bool sieve_walk_primes_between(std::int64_t& candidate, std::int64_t upper, int count_only, std::int64_t& found,
                               const PrimeSink& sink);
