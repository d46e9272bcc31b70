/*
 * Checks the 64-bit prime arithmetic against independent answers: a sieve, slower plain helpers,
 * FLINT and known constants. Each test runs alone, and the random operands come from fixed seeds,
 * so a failure comes back on the next run. The factorisation test judges its factors with
 * is_prime_u64, so when both fail, start with the primality test.
 */
#include "primes/prime_math.h"
#include "support/literal_walks.h"

#include <flint/ulong_extras.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

TEST(PrimeMath, IsPrimeAgreesWithTheSieveFlintAndKnownHardCases) {
    const std::vector<bool> prime = plain_prime_flags(2000000);
    // The bound itself is looked up, so the flags must reach index 2000000 inclusive.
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
    // FLINT's test (Baillie-PSW, proven without exception below 2^64) as the oracle, on
    // random odd numbers of every size and on the odd numbers just above 2^63.
    std::mt19937_64 random(20261213);
    // The shift runs through 0 to 63, giving each bit length about 4700 draws; a uniform draw
    // would almost never be small. Setting the low bit keeps n odd, and at shift 63 n is 1.
    for (int i = 0; i < 300000; ++i) {
        const std::uint64_t n = (random() >> (i % 64)) | 1;
        ASSERT_EQ(is_prime_u64(n), n_is_prime(n) != 0) << n;
    }
    for (std::uint64_t n = 9223372036854775809ULL; n < 9223372036854775809ULL + 20000; n += 2)
        ASSERT_EQ(is_prime_u64(n), n_is_prime(n) != 0) << n;
}

TEST(PrimeMath, RootsAndNextPrime) {
    // Perfect squares are paired with the number just below them, where a rounded root would come
    // out one too high: 18446744065119617025 has root 4294967295, its predecessor 4294967294.
    for (std::uint64_t n : {0ULL, 1ULL, 2ULL, 3ULL, 4ULL, 99ULL, 100ULL, 4611686018427387903ULL,
                            4611686018427387904ULL, 18446744065119617024ULL, 18446744065119617025ULL,
                            18446744073709551615ULL})
        EXPECT_EQ(isqrt_u64(n), bisect_isqrt(n)) << n;
    // The double root rounds 2^62 - 1 up to 2^62: one above the integer root.
    EXPECT_EQ(double_root(4611686018427387903LL), 2147483648LL);
    // Here the operand rounds up to 2^63, but its root, about 3037000499.98, is cut down to the
    // integer root.
    EXPECT_EQ(double_root(9223372036854775807LL), 3037000499LL);
    // The answer lies strictly above n, even when n is prime: 2 gives 3. The last row ends at the
    // largest prime that fits in 64 bits.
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
    // A repeated prime must come back as one entry with exponent 2.
    EXPECT_EQ(factorize_u64(1000003ULL * 1000003ULL * 1000033ULL),
              (std::vector<PrimePower>{{1000003, 2}, {1000033, 1}}));
    std::mt19937_64 rng(7);
    for (int i = 0; i < 2000; ++i) {
        // The shift can leave 0, which has no factorisation, so 1 is the least operand.
        const std::uint64_t n = std::max<std::uint64_t>(1, rng() >> (rng() % 63));
        const auto factors = factorize_u64(n);
        // 128 bits wide, so that a product too large for 64 bits cannot wrap round to n and pass.
        u128_t product = 1;
        for (std::size_t j = 0; j < factors.size(); ++j) {
            ASSERT_TRUE(is_prime_u64(factors[j].prime)) << n;
            if (j > 0) {
                // Strict order also rules out listing a prime twice.
                ASSERT_LT(factors[j - 1].prime, factors[j].prime) << n;
            }
            for (int e = 0; e < factors[j].exponent; ++e) product *= factors[j].prime;
        }
        ASSERT_EQ(product, n);
        // For 1 the list is empty and has no front.
        if (n > 1) {
            ASSERT_EQ(smallest_prime_factor_u64(n), factors.front().prime) << n;
        }
    }
}








}  // namespace
