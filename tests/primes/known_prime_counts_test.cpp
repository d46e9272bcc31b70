#include "primes/known_prime_counts.h"

#include "primes/prime_counting.h"
#include "primes/prime_table.h"

#include <flint/ulong_extras.h>
#include <gtest/gtest.h>

namespace {

// The published counts that the counting library reaches in a few seconds are checked
// against it (through prime_pi, in a child process: the library's OpenMP threads would
// hang every later child forked from this process); all of them must be in order, and
// the last is the top of the table.
TEST(KnownPrimeCounts, AgreeWithTheCountingLibrary) {
    const auto known = known_prime_counts();
    ASSERT_FALSE(known.empty());
    EXPECT_GE(known.front().value, static_cast<std::int64_t>(small_prime_limit));
    for (std::size_t i = 1; i < known.size(); ++i) {
        EXPECT_LT(known[i - 1].value, known[i].value) << i;
        EXPECT_LT(known[i - 1].count, known[i].count) << i;
    }
    EXPECT_EQ(known.back().value, largest_table_prime);
    EXPECT_EQ(known.back().count, largest_table_rank);

    for (const KnownPrimeCount& k : known) {
        if (k.value > 1'000'000'000'000'000) break;
        EXPECT_EQ(prime_pi(k.value), k.count) << "pi(" << k.value << ")";
    }
}

// The top point: 9223372036854775783 is prime and the last one below 2^63.
TEST(KnownPrimeCounts, TopPointIsTheLastPrimeBelow2To63) {
    EXPECT_NE(n_is_prime(static_cast<ulong>(largest_table_prime)), 0);
    for (std::uint64_t n = static_cast<std::uint64_t>(largest_table_prime) + 1; n < (std::uint64_t{1} << 63); ++n)
        EXPECT_EQ(n_is_prime(n), 0) << n;
}

}  // namespace
