#include "primes/prime_math.h"
#include "support/plain_primes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

const std::vector<std::uint64_t>& primes_to_ten_million() {
    static const std::vector<std::uint64_t> primes = plain_primes<std::uint64_t>(10000000);
    return primes;
}

std::uint64_t bisect_isqrt(std::uint64_t n) {
    std::uint64_t lo = 0, hi = std::uint64_t{1} << 32;  // lo^2 <= n < hi^2
    while (hi - lo > 1) {
        const std::uint64_t mid = lo + (hi - lo) / 2;
        if (static_cast<unsigned __int128>(mid) * mid <= n) lo = mid; else hi = mid;
    }
    return lo;
}

// The two primality tests, walked as the program walks them, over a list of primes.
TrialStop literal_value_test(std::int64_t n, const std::vector<std::uint64_t>& primes) {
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

TrialStop literal_big_test(std::uint64_t n, const std::vector<std::uint64_t>& primes) {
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
std::uint64_t literal_bounds_walk(std::int64_t lo, std::int64_t hi, const std::vector<std::uint64_t>& primes) {
    std::uint64_t furthest = 0;
    std::int64_t c = std::max<std::int64_t>(lo, 5);
    if (c % 2 == 0) ++c;
    for (; c <= hi; c += 2) furthest = std::max(furthest, literal_value_test(c, primes).stop);
    return furthest;
}

// The factorisation's trial loop, from the prime at index `start` of the list.
FactorWalkResult literal_factor_walk(std::uint64_t n, std::size_t start, const std::vector<std::uint64_t>& primes) {
    FactorWalkResult walk;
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

void expect_same_walk(const FactorWalkResult& fast, const FactorWalkResult& literal, std::uint64_t n) {
    EXPECT_EQ(fast.factors, literal.factors) << n;
    EXPECT_EQ(fast.last_is_large, literal.last_is_large) << n;
    EXPECT_EQ(fast.stop, literal.stop) << n;
}

TEST(PrimeMath, IsPrimeAgreesWithTheSieveAndKnownHardCases) {
    const std::vector<bool> prime = plain_prime_flags(2000000);
    for (std::uint64_t n = 0; n <= 2000000; ++n) ASSERT_EQ(is_prime_u64(n), prime[n]) << n;
    // Around 2^32, where the bases change.
    for (std::uint64_t n = 4294967296ULL - 3000; n < 4294967296ULL + 3000; ++n)
        ASSERT_EQ(is_prime_u64(n), plain_is_prime(n)) << n;
    const struct {
        std::uint64_t n;
        bool prime;
    } cases[] = {
        {2047, false},                  // strong pseudoprime to base 2
        {3215031751ULL, false},         // strong pseudoprime to bases 2, 3, 5, 7
        {4759123141ULL, false},         // to bases 2, 7, 61
        {3825123056546413051ULL, false},  // to every prime base up to 23
        {18446744065119617025ULL, false},  // (2^32 - 1)^2
        {4294967291ULL * 4294967279ULL, false},
        {18446744073709551615ULL, false},  // 2^64 - 1
        {2305843009213693951ULL, true},    // 2^61 - 1
        {9223372036854775783ULL, true},    // the largest prime below 2^63
        {18446744073709551557ULL, true},   // the largest prime below 2^64
        {4611686065672027753ULL, true},
    };
    for (const auto& c : cases) EXPECT_EQ(is_prime_u64(c.n), c.prime) << c.n;
}

TEST(PrimeMath, RootsAndNextPrime) {
    for (std::uint64_t n : {0ULL, 1ULL, 2ULL, 3ULL, 4ULL, 99ULL, 100ULL, 4611686018427387903ULL,
                            4611686018427387904ULL, 18446744065119617024ULL, 18446744065119617025ULL,
                            18446744073709551615ULL})
        EXPECT_EQ(isqrt_u64(n), bisect_isqrt(n)) << n;
    // The double root rounds 2^62 - 1 up to 2^62: one above the integer root.
    EXPECT_EQ(double_root(4611686018427387903LL), 2147483648LL);
    EXPECT_EQ(double_root(9223372036854775807LL), 3037000499LL);
    const std::pair<std::uint64_t, std::uint64_t> next[] = {
        {0, 2}, {1, 2}, {2, 3}, {3, 5}, {7, 11}, {24, 29}, {1518500249, 1518500279},
        {4294967295ULL, 4294967311ULL}, {18446744073709551556ULL, 18446744073709551557ULL}};
    for (auto [n, p] : next) EXPECT_EQ(next_prime_above(n), p) << n;
}

TEST(PrimeMath, FactorisationMultipliesBackToPrimes) {
    EXPECT_TRUE(factorize_u64(1).empty());
    EXPECT_EQ(factorize_u64(18446744073709551615ULL),
              (std::vector<PrimePower>{{3, 1}, {5, 1}, {17, 1}, {257, 1}, {641, 1}, {65537, 1}, {6700417, 1}}));
    EXPECT_EQ(factorize_u64(4294967291ULL * 4294967279ULL),
              (std::vector<PrimePower>{{4294967279ULL, 1}, {4294967291ULL, 1}}));
    EXPECT_EQ(factorize_u64(1000003ULL * 1000003ULL * 1000033ULL),
              (std::vector<PrimePower>{{1000003, 2}, {1000033, 1}}));
    std::mt19937_64 rng(7);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t n = std::max<std::uint64_t>(1, rng() >> (rng() % 63));
        const auto factors = factorize_u64(n);
        unsigned __int128 product = 1;
        for (std::size_t j = 0; j < factors.size(); ++j) {
            ASSERT_TRUE(is_prime_u64(factors[j].prime)) << n;
            if (j > 0) {
                ASSERT_LT(factors[j - 1].prime, factors[j].prime) << n;
            }
            for (int e = 0; e < factors[j].exponent; ++e) product *= factors[j].prime;
        }
        ASSERT_EQ(product, n);
        if (n > 1) {
            ASSERT_EQ(smallest_prime_factor_u64(n), factors.front().prime) << n;
        }
    }
}

TEST(PrimeMath, TestStopsMatchTheLiteralWalkUpToAMillion) {
    const auto& primes = primes_to_ten_million();
    for (std::int64_t n = 0; n <= 1000000; ++n) {
        ASSERT_EQ(value_test_stop(n), literal_value_test(n, primes)) << n;
        ASSERT_EQ(big_test_stop(static_cast<std::uint64_t>(n)), literal_big_test(static_cast<std::uint64_t>(n), primes)) << n;
    }
}

TEST(PrimeMath, TestStopsMatchTheLiteralWalkFarOut) {
    const auto& primes = primes_to_ten_million();
    std::vector<std::uint64_t> operands;
    std::mt19937_64 rng(99);
    // Large numbers with a factor in the list (the walk stops at it), squares of primes
    // and products of neighbouring primes (the stop is the root itself), and primes up
    // to 10^12 (the walk runs to the first prime above the root).
    for (int i = 0; i < 300; ++i) {
        const std::uint64_t p = primes[rng() % 20000];
        operands.push_back((rng() >> 1) / p * p);
    }
    for (std::size_t i : {9591u, 9592u, 50000u, 200000u, 664570u, 664577u}) {
        operands.push_back(primes[i] * primes[i]);
        operands.push_back(primes[i] * primes[i + 1]);
        if (i < 100000) operands.push_back(primes[i] * primes[i] * primes[i + 1]);
    }
    for (int i = 0; i < 60; ++i) operands.push_back(next_prime_above(rng() % 1000000000000ULL));
    operands.push_back(4611686018427387903ULL);  // 2^62 - 1 = 3 x 715827883 x 2147483647
    for (std::uint64_t n : operands) {
        ASSERT_EQ(value_test_stop(static_cast<std::int64_t>(n)), literal_value_test(static_cast<std::int64_t>(n), primes)) << n;
        ASSERT_EQ(big_test_stop(n), literal_big_test(n, primes)) << n;
    }
}

TEST(PrimeMath, ValueTestUsesTheDoubleRootAndBigTestTheIntegerRoot) {
    // A prime just below s^2 for the prime s = 2147483659: the double root is s, the
    // integer root s - 1, so the two tests stop at different primes.
    const std::int64_t n = 4611686065672027753LL;
    EXPECT_EQ(value_test_stop(n), (TrialStop{true, 2147483693}));
    EXPECT_EQ(big_test_stop(static_cast<std::uint64_t>(n)), (TrialStop{true, 2147483659}));
    EXPECT_EQ(big_test_stop(18446744073709551557ULL), (TrialStop{true, 4294967311ULL}));
}

TEST(PrimeMath, BoundsWalkStopMatchesTheLiteralWalk) {
    const auto& primes = primes_to_ten_million();
    struct Range {
        std::int64_t lo, hi;
    };
    std::vector<Range> ranges = {{1, 1}, {1, 3}, {2, 2}, {4, 4}, {1, 4}, {4, 5}, {5, 5}, {6, 6},
                                 {90, 100}, {1, 1000}, {24, 28}, {114, 126}};
    std::mt19937_64 rng(3);
    for (int i = 0; i < 300; ++i) {
        const auto lo = static_cast<std::int64_t>(1 + rng() % 1000000);
        ranges.push_back({lo, lo + static_cast<std::int64_t>(rng() % (i % 2 ? 60 : 3000))});
    }
    for (int i = 0; i < 8; ++i) {
        // Around 10^12: a few prime candidates, and one range inside a prime gap.
        const auto lo = static_cast<std::int64_t>(1000000000000ULL + rng() % 1000000000000ULL);
        ranges.push_back({lo, lo + 200});
        const auto p = static_cast<std::int64_t>(next_prime_above(static_cast<std::uint64_t>(lo)));
        const auto q = static_cast<std::int64_t>(next_prime_above(static_cast<std::uint64_t>(p)));
        ranges.push_back({p + 1, q - 1});
    }
    for (auto [lo, hi] : ranges) {
        const std::uint64_t stop = bounds_walk_stop(lo, hi);
        ASSERT_EQ(stop, literal_bounds_walk(lo, hi, primes)) << lo << " " << hi;
        // With a prime candidate, the table then also holds the sieving primes of the range.
        bool prime_candidate = false;
        for (std::int64_t c = std::max<std::int64_t>(lo, 5); c <= hi; ++c)
            prime_candidate = prime_candidate || is_prime_u64(static_cast<std::uint64_t>(c));
        if (prime_candidate) {
            ASSERT_GT(next_prime_above(stop), isqrt_u64(static_cast<std::uint64_t>(hi))) << lo << " " << hi;
        }
    }
    EXPECT_EQ(bounds_walk_stop(1, 1000), 37u);  // the first prime above 31, the root bound of 997
}

TEST(PrimeMath, BoundsWalkFirstPastALimitMatchesTheLiteralWalk) {
    const auto& primes = primes_to_ten_million();
    auto literal_first_past = [&](std::int64_t lo, std::int64_t hi, std::uint64_t limit) -> std::int64_t {
        std::int64_t c = std::max<std::int64_t>(lo, 5);
        if (c % 2 == 0) ++c;
        for (; c <= hi; c += 2)
            if (literal_value_test(c, primes).stop > limit) return c;
        return 0;
    };
    std::mt19937_64 rng(5);
    for (int i = 0; i < 400; ++i) {
        const std::uint64_t limit = primes[rng() % (i < 300 ? 200 : 1000)];
        const auto lo = static_cast<std::int64_t>(1 + rng() % (2 * limit * limit + 100));
        const auto hi = lo + static_cast<std::int64_t>(rng() % (i % 2 ? 50 : 5 * limit));
        ASSERT_EQ(bounds_walk_first_past(lo, hi, limit), literal_first_past(lo, hi, limit))
            << lo << " " << hi << " " << limit;
    }
    EXPECT_EQ(bounds_walk_first_past(1, 1000, 37), 0);
    EXPECT_EQ(bounds_walk_first_past(1, 1000, 31), 967);  // 961 = 31^2 stops at 31, 967 at 37
    EXPECT_EQ(bounds_walk_first_past(1, 9223372036854775807LL, 3037000507ULL), 0);
}

TEST(PrimeMath, FactorWalkMatchesTheLiteralWalk) {
    const auto& primes = primes_to_ten_million();
    std::vector<std::uint64_t> numbers = {1, 2, 3, 4, 6, 12, 18, 360, 97, 8589934622ULL, 18446744073709551615ULL,
                                          1000003ULL * 1000003ULL, 1000003ULL * 1000003ULL * 1000003ULL,
                                          1000003ULL * 1000033ULL, 2ULL * 1000003ULL * 1000003ULL,
                                          4294967296ULL, 1ULL << 63};
    std::mt19937_64 rng(11);
    for (int i = 0; i < 300; ++i) numbers.push_back(1 + (rng() >> (24 + rng() % 40)));
    for (std::uint64_t n : numbers) expect_same_walk(factor_walk(n), literal_factor_walk(n, 0, primes), n);

    // Resuming at a later trial prime, with the smaller primes already divided out.
    for (int i = 0; i < 200; ++i) {
        std::uint64_t m = 1 + (rng() >> 24);
        const std::size_t start = rng() % 40;
        for (std::size_t j = 0; j < start; ++j)
            while (m % primes[j] == 0) m /= primes[j];
        expect_same_walk(factor_walk(m, primes[start]), literal_factor_walk(m, start, primes), m);
    }
}

TEST(PrimeMath, FactorWalkOfLargeCofactors) {
    // 2 x 4294967311: the table grows to 65537, the first prime above 2^16.
    const FactorWalkResult a = factor_walk(8589934622ULL);
    EXPECT_EQ(a.factors, (std::vector<PrimePower>{{2, 1}, {4294967311ULL, 1}}));
    EXPECT_TRUE(a.last_is_large);
    EXPECT_EQ(a.stop, 65537u);
    // 2 x (2^61 - 1): the first prime above isqrt(2^61 - 1) = 1518500249.
    const FactorWalkResult b = factor_walk(4611686018427387902ULL);
    EXPECT_EQ(b.factors, (std::vector<PrimePower>{{2, 1}, {2305843009213693951ULL, 1}}));
    EXPECT_TRUE(b.last_is_large);
    EXPECT_EQ(b.stop, 1518500279u);
    EXPECT_TRUE(plain_is_prime(1518500279));
    for (std::uint64_t c = 1518500250; c < 1518500279; ++c) EXPECT_FALSE(plain_is_prime(c)) << c;
    // A prime power is divided out at its own prime, without the large-factor rule.
    const FactorWalkResult c = factor_walk(4294967291ULL * 4294967291ULL);
    EXPECT_EQ(c.factors, (std::vector<PrimePower>{{4294967291ULL, 2}}));
    EXPECT_FALSE(c.last_is_large);
    EXPECT_EQ(c.stop, 4294967291ULL);
    // The large factor may lie above the signed 64-bit range.
    const FactorWalkResult d = factor_walk(18446744073709551557ULL);
    EXPECT_EQ(d.factors, (std::vector<PrimePower>{{18446744073709551557ULL, 1}}));
    EXPECT_TRUE(d.last_is_large);
    EXPECT_EQ(d.stop, 4294967311ULL);
}

}  // namespace
