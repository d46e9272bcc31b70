#include "primes/primality_stops.h"

#include "primes/prime_math.h"

// Where the primality tests stop. Both divide by 2, 3, 5, ... in turn and stop at the
// first prime p that divides n (answer: composite) or, failing that, exceeds the root
// bound (answer: prime); divisibility is tested first. Let s = isqrt(n).
//
// Composite n: its smallest prime factor q is at most s, and every prime p < q is at
// most s - 1. The integer root is s; the double root of n < 2^63 is at least s - 1
// (converting n and taking the rounded square root each lose at most one unit in the
// 53rd bit, about 3.4e-7 at s < 3.04e9). So no prime below q passes the bound, none
// divides n, and the walk stops at q.
//
// Prime n >= 3: no prime up to the bound divides it (they are all below n), so the walk
// stops at the first prime above the bound, computed here exactly as the walk computes
// it. That prime is below n (Bertrand: it is below 2 (root + 1) < n for n >= 8; for
// 3, 5, 7 it is 2, 3, 3), so it does not divide n either.
TrialStop value_test_stop(std::int64_t n) {
    if (n < 3) return {n == 2, 0};
    const auto u = static_cast<std::uint64_t>(n);
    if (is_prime_u64(u)) return {true, next_prime_above(static_cast<std::uint64_t>(double_root(n)))};
    return {false, smallest_prime_factor_u64(u)};
}

TrialStop big_test_stop(std::uint64_t n) {
    if (n < 3) return {n == 2, 0};
    if (is_prime_u64(n)) return {true, next_prime_above(isqrt_u64(n))};
    return {false, smallest_prime_factor_u64(n)};
}
