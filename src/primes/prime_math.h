// Number theory on 64-bit integers, and the exact extent of the trial-division walks.
//
// The trial-division walks (the primality tests, the bounds walk, the factorisation)
// divide by the table's primes in rank order and stop at a prime fixed by the operand;
// the table ends up holding exactly the primes up to that stopping prime. The functions
// here name that prime directly, with Miller-Rabin and Pollard-Brent instead of the walk,
// so that a caller can extend the table to it in one batch. Pure: no I/O, no state.
#pragma once

#include <cstdint>
#include <vector>

// Deterministic primality for every 64-bit n (Miller-Rabin with the prime bases up to 37).
bool is_prime_u64(std::uint64_t n);

// The smallest prime greater than n; n must be below 18446744073709551557, the largest
// prime under 2^64.
std::uint64_t next_prime_above(std::uint64_t n);

// floor(sqrt(n)), exact for every 64-bit n.
std::uint64_t isqrt_u64(std::uint64_t n);

// The double-precision root of the 64-bit primality test: sqrt of n converted to double,
// truncated toward zero.
std::int64_t double_root(std::int64_t n);

struct PrimePower {
    std::uint64_t prime;
    int exponent;
    bool operator==(const PrimePower&) const = default;
};

// The prime factorisation of n >= 1, primes increasing (empty for 1).
std::vector<PrimePower> factorize_u64(std::uint64_t n);

// The smallest prime factor of n >= 2 (n itself when n is prime).
std::uint64_t smallest_prime_factor_u64(std::uint64_t n);

// How a primality test by trial division ends: its answer, and the last table prime it
// divides into the operand (0 when it answers without touching the table). The walk
// reaches every prime up to `stop`, so the table must hold exactly those afterwards
// (or more, when it already did).
struct TrialStop {
    bool is_prime;
    std::uint64_t stop;
    bool operator==(const TrialStop&) const = default;
};

// The test on a signed 64-bit operand with the double-precision root bound.
// Below 3 it answers as big_test_stop: 2 prime, the rest not, table untouched.
TrialStop value_test_stop(std::int64_t n);

// The test on an unsigned operand with the exact integer root bound.
// 0 and 1: not prime, 2: prime, all three without touching the table.
TrialStop big_test_stop(std::uint64_t n);

// The furthest prime that the bounds walk over [lo, hi] reaches: the maximum of
// value_test_stop(c).stop over its candidates c (the odd numbers from max(lo, 5) to hi);
// 0 when there is no candidate. Costs one Miller-Rabin test per odd number of the last
// prime gap of the range, and a factorisation for each composite among them. When some
// candidate is prime, the primes up to this stop include every prime up to isqrt(hi),
// so a table extended to it can serve as the sieving primes of [lo, hi].
std::uint64_t bounds_walk_stop(std::int64_t lo, std::int64_t hi);

// The first candidate of the bounds walk over [lo, hi] whose test needs a prime above
// `limit_prime` (a prime), or 0 when none does: with a table that cannot grow past
// limit_prime, the walk gets that far before it runs out of room.
std::int64_t bounds_walk_first_past(std::int64_t lo, std::int64_t hi, std::uint64_t limit_prime);

// The factorisation's trial walk on a cofactor n >= 1 that no prime below
// `first_trial_prime` divides, the walk resuming at that prime.
struct FactorWalkResult {
    std::vector<PrimePower> factors;  // as recorded, primes increasing
    bool last_is_large = false;       // the last factor was taken as the remaining cofactor
    std::uint64_t stop = 0;           // the last trial prime reached; 0 when n is 1
};
FactorWalkResult factor_walk(std::uint64_t n, std::uint64_t first_trial_prime = 2);
