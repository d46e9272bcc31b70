// Primality by trial division with the table's primes, in rank order, up to the square
// root of the operand; the table is extended one prime at a time when the divisors run out.
#pragma once

#include "primes/prime_table.h"

#include <NTL/ZZ.h>

#include <cstdint>
#include <optional>

// 1 when n (not negative) is prime, else 0. The table grows as the trial-division walk
// of n leaves it: for a prime up to the first prime above its root, for a composite up to
// its smallest factor. Beyond the reach of the table (the walk would pass the largest
// prime below 2^63) it throws PrimeLimitReached before the table changes.
int prime_test_big(PrimeTable& table, const NTL::ZZ& n);

// 1 when n is prime, else 0, the walk's bound the double-precision root; 0, 1 and 2
// answer as prime_test_big does.
int prime_test_value(PrimeTable& table, std::int64_t n);

// prime_test_big on an operand that fits in 64 bits, without going through a ZZ.
int prime_test_u64(PrimeTable& table, std::uint64_t n);

// The fast test of an operand wider than 64 bits: the answer, the table grown where the
// walk stops, or, when it would stop beyond the largest prime below 2^63, the table left
// alone and beyond_limit.
struct WideTest {
    bool is_prime;
    TableReach reach;
};
WideTest fast_wide_prime_test(PrimeTable& table, const NTL::ZZ& n);

// Where the walk of a prime wider than 64 bits stops: the first prime above its root;
// nothing when that lies beyond the largest prime below 2^63.
std::optional<std::uint64_t> wide_prime_stop(const NTL::ZZ& prime);

// The trial-division walks themselves. With the fast engine the tests above take their
// answer from Miller-Rabin below 2^64 and extend the table to the prime where these walks
// stop, so answers and table are the same; beyond 2^64 the walk itself runs.
int literal_prime_test_big(PrimeTable& table, const NTL::ZZ& n);
int literal_prime_test_value(PrimeTable& table, std::int64_t n);
