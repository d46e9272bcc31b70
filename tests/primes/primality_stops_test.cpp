// The named stops of the primality tests against the tests walked over a list of primes.
#include "primes/primality_stops.h"

#include "primes/prime_math.h"
#include "support/literal_walks.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(PrimalityStops, TestStopsMatchTheLiteralWalkUpToAMillion) {
    const auto& primes = primes_to_ten_million();
    for (std::int64_t n = 0; n <= 1000000; ++n) {
        ASSERT_EQ(value_test_stop(n), literal_value_test(n, primes)) << n;
        ASSERT_EQ(big_test_stop(static_cast<std::uint64_t>(n)), literal_big_test(static_cast<std::uint64_t>(n), primes)) << n;
    }
}

TEST(PrimalityStops, TestStopsMatchTheLiteralWalkFarOut) {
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

TEST(PrimalityStops, ValueTestUsesTheDoubleRootAndBigTestTheIntegerRoot) {
    // A prime just below s^2 for the prime s = 2147483659: the double root is s, the
    // integer root s - 1, so the two tests stop at different primes.
    const std::int64_t n = 4611686065672027753LL;
    EXPECT_EQ(value_test_stop(n), (TrialStop{true, 2147483693}));
    EXPECT_EQ(big_test_stop(static_cast<std::uint64_t>(n)), (TrialStop{true, 2147483659}));
    EXPECT_EQ(big_test_stop(18446744073709551557ULL), (TrialStop{true, 4294967311ULL}));
}

}  // namespace
