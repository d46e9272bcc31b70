// The walk over the integers between two bounds that finds the primes among them. No I/O:
// the primes found go to a sink in batches, so the dialogue prints them and tests collect
// them. Two roads give the same primes, count, candidate and prime table: the trial-division
// test of every odd candidate (the reference), and a segmented sieve over the table.
#pragma once

#include "primes/prime_table.h"

#include <cstdint>
#include <functional>
#include <span>

// Receives the primes found, increasing, a batch at a time.
using PrimeSink = std::function<void(std::span<const std::int64_t> primes)>;

// Walks the candidates from `candidate` (at least 1) up to `upper`, adds 1 to `found` for
// every prime, and hands each prime to `sink` unless count_only is 1. 1, 2 and 3 are
// settled without a test, even candidates are skipped, and each odd candidate from 5 is
// tested with literal_prime_test_value on the literal engine, or, on the fast one, sieved
// with the table extended to where those tests would have taken it. On return
// `candidate` is the first candidate beyond the walk, or `upper` itself when that was the
// largest signed 64-bit value. When a test needs more primes than the table can hold, PrimeTableFull
// leaves `candidate` at that candidate and `found` counting the primes before it.
void walk_primes_between(PrimeTable& table, std::int64_t& candidate, std::int64_t upper, int count_only,
                         std::int64_t& found, const PrimeSink& sink);
