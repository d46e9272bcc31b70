// The prime bitmap against a plain sieve: every lookup below the limit, the limits at and
// around word boundaries and tiny ones, windows that start inside a word, the five odd
// numbers of one read, and next_prime from every start to every bound.
#include "primes/prime_bitmap.h"

#include "support/plain_primes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(PrimeBitmap, EveryNumberBelowTheLimit) {
    const std::vector<bool> prime = plain_prime_flags(300000);
    // Tiny limits (no odd prime, only 2, only 2 and 3), the edges of a 64-bit word of odd
    // numbers (128 numbers), a limit that is itself prime, and one past a prime.
    for (std::uint64_t limit : {0, 1, 2, 3, 4, 5, 127, 128, 129, 130, 257, 7919, 7920, 300000}) {
        SCOPED_TRACE(limit);
        const PrimeBitmap bitmap(limit);
        EXPECT_EQ(bitmap.limit(), limit);
        for (std::uint64_t n = 0; n < limit; ++n) ASSERT_EQ(bitmap.is_prime(n), prime[n]) << n;
    }
}

// A window starts at a multiple of 128 at or below `first`; the five-number read may
// straddle two words, and its last number may be the last one of the window.
TEST(PrimeBitmap, WindowsAndFiveOddNumbersAtOneRead) {
    const std::vector<bool> prime = plain_prime_flags(300000);
    const std::vector<std::pair<std::uint64_t, std::uint64_t>> windows = {
        {0, 300000}, {1, 130}, {127, 300}, {128, 129}, {200, 1000}, {65535, 66001}, {299000, 300000}};
    for (const auto& [first, limit] : windows) {
        SCOPED_TRACE(std::to_string(first) + " .. " + std::to_string(limit));
        const PrimeBitmap bitmap(first, limit);
        EXPECT_EQ(bitmap.first(), first / 128 * 128);
        EXPECT_TRUE(bitmap.holds(first, limit));
        EXPECT_FALSE(bitmap.holds(first, limit + 1));
        for (std::uint64_t n = bitmap.first(); n < limit; ++n) ASSERT_EQ(bitmap.is_prime(n), prime[n]) << n;
        for (std::uint64_t n = bitmap.first() + 1; n + 8 < limit; n += 2) {
            unsigned expected = 0;
            for (unsigned k = 0; k < 5; ++k) expected |= static_cast<unsigned>(prime[n + 2 * k]) << k;
            ASSERT_EQ(bitmap.five_odd_numbers(n), expected) << n;
        }
    }
}

TEST(PrimeBitmap, NextPrimeFromEveryStartToEveryBound) {
    const std::uint64_t limit = 700;
    const std::vector<bool> prime = plain_prime_flags(limit);
    const PrimeBitmap bitmap(limit);
    for (std::uint64_t bound = 0; bound <= limit; ++bound) {
        for (std::uint64_t from = 0; from <= bound + 2; ++from) {
            std::uint64_t expected = from;
            while (expected < bound && !prime[expected]) ++expected;
            if (expected > bound) expected = bound;
            ASSERT_EQ(bitmap.next_prime(from, bound), expected) << from << " " << bound;
        }
    }
}

}  // namespace
