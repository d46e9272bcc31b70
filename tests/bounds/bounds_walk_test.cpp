#include "bounds/bounds_walk.h"

#include "primes/prime_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

namespace {

struct WalkResult {
    std::vector<std::int64_t> primes;
    std::int64_t found = 0;
    std::int64_t end = 0;  // the candidate where the walk stopped
};

WalkResult walk(PrimeTable& table, std::int64_t lower, std::int64_t upper, int count_only = 0) {
    WalkResult r;
    r.end = lower;
    walk_primes_between(table, r.end, upper, count_only, r.found, [&](std::span<const std::int64_t> ps) {
        r.primes.insert(r.primes.end(), ps.begin(), ps.end());
    });
    return r;
}

using Primes = std::vector<std::int64_t>;

TEST(BoundsWalk, ListsThePrimesBetweenTheBoundsInclusive) {
    struct Row {
        const char* name;
        std::int64_t lower, upper;
        Primes primes;
    };
    const Row rows[] = {
        {"first_twenty", 1, 20, {2, 3, 5, 7, 11, 13, 17, 19}},
        {"one_alone", 1, 1, {}},
        {"two_alone", 2, 2, {2}},
        {"three_alone", 3, 3, {3}},
        {"one_to_three", 1, 3, {2, 3}},
        {"even_lower_raised_past_upper", 4, 4, {}},
        {"even_lower_raised_to_prime", 4, 5, {5}},
        {"ninety_to_hundred", 90, 100, {97}},
        {"square_of_prime_at_upper", 47, 49, {47}},
    };
    for (const Row& row : rows) {
        PrimeTable table = make_prime_table(TableEngine::fast);
        WalkResult r = walk(table, row.lower, row.upper);
        EXPECT_EQ(r.primes, row.primes) << row.name;
        EXPECT_EQ(r.found, static_cast<std::int64_t>(row.primes.size())) << row.name;
    }
}

TEST(BoundsWalk, CountOnlyCountsWithoutHandingOutPrimes) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    WalkResult r = walk(table, 100, 1000, 1);
    EXPECT_EQ(r.found, 143);
    EXPECT_TRUE(r.primes.empty());
}

// The table grows only as far as the tests need: for 997, up to 37, the first prime
// above its root bound 31.
TEST(BoundsWalk, FirstThousandLeavesTheTableAtThirtySeven) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    WalkResult r = walk(table, 1, 1000, 1);
    EXPECT_EQ(r.found, 168);
    EXPECT_EQ(table_prime_count(table), 12);
    EXPECT_EQ(table_prime(table, 12), 37);
    EXPECT_EQ(r.end, 1001);
}

// 9223372036854775807 (7^2 x 73 x ...) and 9223372036854775805 (5 x ...) are composite,
// so the walk is short; the step past the last candidate must not overflow.
TEST(BoundsWalk, EndsAtTheLargestSigned64BitValue) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    WalkResult r = walk(table, INT64_MAX - 2, INT64_MAX);
    EXPECT_EQ(r.found, 0);
    EXPECT_EQ(r.end, INT64_MAX);
    r = walk(table, INT64_MAX - 1, INT64_MAX);  // even: raised to the last candidate
    EXPECT_EQ(r.found, 0);
    EXPECT_EQ(r.end, INT64_MAX);
}

}  // namespace
