// The consultation turns values into ranks by binary search; the stepping walk from rank 1
// is the reference. Compared on a table of bounds: below the first prime, on primes,
// between primes, at and past the last prime, and near the ends of the 64-bit range.
#include "primes/consultation.h"
#include "support/plain_primes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

void expect_same_as_stepping(const std::vector<std::int64_t>& primes, std::int64_t value) {
    EXPECT_EQ(count_primes_at_most(primes, value), count_primes_at_most_stepping(primes, value))
        << "value " << value << " over " << primes.size() << " primes";
    EXPECT_EQ(first_rank_at_least(primes, value), first_rank_at_least_stepping(primes, value))
        << "value " << value << " over " << primes.size() << " primes";
}

TEST(ConsultationRankSearch, BinarySearchMatchesSteppingOnEveryBound) {
    const std::vector<std::int64_t> all = plain_primes(1000);
    for (std::size_t size : {std::size_t{2}, std::size_t{3}, std::size_t{25}, std::size_t{26}, all.size()}) {
        const std::vector<std::int64_t> primes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(size));
        const std::int64_t last = primes.back();
        for (std::int64_t value = std::numeric_limits<std::int64_t>::min(); value < 0; value /= 2)
            expect_same_as_stepping(primes, value);
        for (std::int64_t value = 0; value <= last + 2; ++value) expect_same_as_stepping(primes, value);
        expect_same_as_stepping(primes, std::numeric_limits<std::int64_t>::max());
    }
}

TEST(ConsultationRankSearch, KnownRanks) {
    const std::vector<std::int64_t> primes = plain_primes(601);  // 110 primes, the last 601
    EXPECT_EQ(count_primes_at_most(primes, 100), 25);  // 97 has rank 25
    EXPECT_EQ(count_primes_at_most(primes, 1), 0);
    EXPECT_EQ(count_primes_at_most(primes, 2), 1);
    EXPECT_EQ(count_primes_at_most(primes, 601), 110);
    EXPECT_EQ(first_rank_at_least(primes, 10), 5);   // 11
    EXPECT_EQ(first_rank_at_least(primes, 11), 5);
    EXPECT_EQ(count_primes_at_most(primes, 30), 10);  // 29
    EXPECT_EQ(first_rank_at_least(primes, 24), 10);   // 29, past 28: the range 24..28 is empty
    EXPECT_EQ(count_primes_at_most(primes, 28), 9);
}

TEST(ConsultationRankSearch, ValuesNearTheTopOfTheRange) {
    // The searches only compare; values at the top of the 64-bit range must not disturb them.
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::vector<std::int64_t> top = {2, 3, max - 165, max - 24};
    for (std::int64_t value : {std::int64_t{4}, max - 165, max - 25, max - 24, max})
        expect_same_as_stepping(top, value);
    EXPECT_EQ(count_primes_at_most(top, max), 4);
    EXPECT_EQ(first_rank_at_least(top, max - 164), 4);
}

}  // namespace
