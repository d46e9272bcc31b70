#include "primes/prime_table.h"

#include <gtest/gtest.h>

namespace {

TEST(PrimeTable, SeedingHoldsTwoAndThree) {
    seed_prime_table();
    EXPECT_EQ(prime_count, 2);
    EXPECT_EQ(PrimeTable[0], 0);
    EXPECT_EQ(PrimeTable[1], 2);
    EXPECT_EQ(PrimeTable[2], 3);
}

TEST(PrimeTable, EachCallAppendsExactlyTheNextPrime) {
    seed_prime_table();
    gen_step = 1;
    const std::int64_t expected[] = {5, 7, 11, 13, 17, 19, 23, 29};  // 25 is never appended
    for (std::int64_t rank = 3; rank <= 10; ++rank) {
        EXPECT_EQ(next_prime(), 1);
        EXPECT_EQ(prime_count, rank);
        EXPECT_EQ(PrimeTable[rank], expected[rank - 3]);
        EXPECT_EQ(gen_step, 1);
    }
}

TEST(PrimeTable, ThousandthCallGives7933) {
    seed_prime_table();
    gen_step = 1;
    for (int call = 0; call < 1000; ++call) next_prime();
    EXPECT_EQ(prime_count, 1002);
    EXPECT_EQ(PrimeTable[1002], 7933);
}

}  // namespace
