// The prime bitmap against a plain sieve: every lookup below the limit, the limits at and
// around word boundaries and tiny ones, and next_prime from every start to every bound.
#include "primes/prime_bitmap.h"

#include "support/plain_primes.h"

#include <gtest/gtest.h>

#include <cstdint>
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
