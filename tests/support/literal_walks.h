// The trial-division walks of the program, over a plain list of primes: the oracles that
// the named stops of the fast engine are checked against.
#pragma once

#include "primes/primality_stops.h"
#include "support/plain_primes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

__extension__ typedef unsigned __int128 u128_t;

// The factors a factorisation walk records (the last one whole as the remaining cofactor
// when last_is_large) and its last trial prime.
struct LiteralFactorWalk {
    struct Factor {
        std::uint64_t prime;
        int exponent;
        bool operator==(const Factor&) const = default;
    };
    std::vector<Factor> factors;
    bool last_is_large = false;
    std::uint64_t stop = 0;
};

inline const std::vector<std::uint64_t>& primes_to_ten_million() {
    static const std::vector<std::uint64_t> primes = plain_primes<std::uint64_t>(10000000);
    return primes;
}

inline std::uint64_t bisect_isqrt(std::uint64_t n) {
    std::uint64_t lo = 0, hi = std::uint64_t{1} << 32;  // lo^2 <= n < hi^2
    while (hi - lo > 1) {
        const std::uint64_t mid = lo + (hi - lo) / 2;
        if (static_cast<u128_t>(mid) * mid <= n) lo = mid; else hi = mid;
    }
    return lo;
}

// The two primality tests, walked as the program walks them, over a list of primes.
inline TrialStop literal_value_test(std::int64_t n, const std::vector<std::uint64_t>& primes) {
    if (n < 3) return {n == 2, 0};
    const auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    for (std::uint64_t p : primes) {
        const auto sp = static_cast<std::int64_t>(p);
        if (n % sp == 0) return {false, p};
        if (sp > root) return {true, p};
    }
    ADD_FAILURE() << "prime list too short for " << n;
    return {false, 0};
}

inline TrialStop literal_big_test(std::uint64_t n, const std::vector<std::uint64_t>& primes) {
    if (n < 3) return {n == 2, 0};
    const std::uint64_t root = bisect_isqrt(n);
    for (std::uint64_t p : primes) {
        if (n % p == 0) return {false, p};
        if (p > root) return {true, p};
    }
    ADD_FAILURE() << "prime list too short for " << n;
    return {false, 0};
}

// The bounds walk: every odd candidate from max(lo, 5) to hi.
inline std::uint64_t literal_bounds_walk(std::int64_t lo, std::int64_t hi, const std::vector<std::uint64_t>& primes) {
    std::uint64_t furthest = 0;
    std::int64_t c = std::max<std::int64_t>(lo, 5);
    if (c % 2 == 0) ++c;
    for (; c <= hi; c += 2) furthest = std::max(furthest, literal_value_test(c, primes).stop);
    return furthest;
}

// The factorisation's trial loop, from the prime at index `start` of the list.
inline LiteralFactorWalk literal_factor_walk(std::uint64_t n, std::size_t start, const std::vector<std::uint64_t>& primes) {
    LiteralFactorWalk walk;
    std::uint64_t m = n;
    std::size_t index = start;
    while (m != 1) {
        if (index >= primes.size()) {
            ADD_FAILURE() << "prime list too short for " << n;
            return walk;
        }
        const std::uint64_t p = primes[index++];
        std::uint64_t remainder = m % p;
        walk.stop = p;
        if (p > bisect_isqrt(m)) {
            walk.factors.push_back({m, 1});
            walk.last_is_large = true;
            m = 1;
            remainder = 1;
        }
        int exponent = 0;
        while (remainder == 0) {
            m /= p;
            if (++exponent == 1) walk.factors.push_back({p, 0});
            walk.factors.back().exponent = exponent;
            remainder = m % p;
        }
    }
    return walk;
}

