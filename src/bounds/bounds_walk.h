// The walk over the integers between two bounds that finds the primes among them, by the
// trial-division test of the table. No I/O: each prime found goes to a sink, so the
// dialogue prints it and tests collect it.
#pragma once

#include <cstdint>
#include <functional>

using PrimeSink = std::function<void(std::int64_t prime)>;

// Walks the candidates from `candidate` (at least 1) up to `upper`, adds 1 to `found` for
// every prime, and hands each prime to `sink` unless count_only is 1. 1, 2 and 3 are
// settled without a test, even candidates are skipped, and each odd candidate from 5 is
// tested with prime_test_value. On return `candidate` is the first candidate beyond the
// walk, or `upper` itself when that was the largest signed 64-bit value.
void walk_primes_between(std::int64_t& candidate, std::int64_t upper, int count_only, std::int64_t& found,
                         const PrimeSink& sink);
