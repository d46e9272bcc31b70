// The consultation turns values into ranks through the table (table_rank_at_most); the
// stepping walk from rank 1 over a plain list of primes is the reference. Both engines,
// on every bound from below the first prime to the table's last prime.
#include "primes/prime_table.h"
#include "support/plain_primes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The number of primes not above `value`, by stepping.
std::int64_t count_primes_at_most_stepping(const std::vector<std::int64_t>& primes, std::int64_t value) {
    std::int64_t rank = 0;
    while (rank < static_cast<std::int64_t>(primes.size()) && primes[static_cast<std::size_t>(rank)] <= value) ++rank;
    return rank;
}

TEST(ConsultationRankSearch, TableRanksMatchSteppingOnEveryBound) {
    const std::vector<std::int64_t> primes = plain_primes(1000);
    for (const TableEngine engine : {TableEngine::literal, TableEngine::fast}) {
        const bool literal = engine == TableEngine::literal;
        for (const std::int64_t last : {3, 5, 97, 101, 997}) {
            PrimeTable table = make_prime_table(engine);
            extend_table_to_prime(table, last);
            for (std::int64_t value = 0; value <= last; ++value)
                ASSERT_EQ(table_rank_at_most(table, value), count_primes_at_most_stepping(primes, value))
                    << "value " << value << " last " << last << " literal " << literal;
            // The first rank at least a value, as the value views take it.
            if (last >= 29) {
                EXPECT_EQ(table_rank_at_most(table, 24 - 1) + 1, 10);  // 29: 24..28 holds no prime
            }
        }
    }
}

TEST(ConsultationRankSearch, KnownRanks) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    extend_table_to_prime(table, 601);  // 110 primes
    EXPECT_EQ(table_rank_at_most(table, 100), 25);  // 97 has rank 25
    EXPECT_EQ(table_rank_at_most(table, 1), 0);
    EXPECT_EQ(table_rank_at_most(table, 2), 1);
    EXPECT_EQ(table_rank_at_most(table, 601), 110);
    EXPECT_EQ(table_rank_at_most(table, 10 - 1) + 1, 5);  // 11
    EXPECT_EQ(table_rank_at_most(table, 28), 9);
    EXPECT_EQ(table_prime(table, table_rank_at_most(table, 100)), 97);
}

}  // namespace
