#include "primes/primality.h"

#include "primes/prime_table.h"
#include "support/plain_primes.h"

#include <NTL/ZZ.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// prime_test_big on a 64-bit operand, made a ZZ.
int test_big_on(PrimeTable& table, std::int64_t v) {
    return prime_test_big(table, NTL::conv<NTL::ZZ>(static_cast<long>(v)));
}

struct Row {
    const char* name;
    std::int64_t operand;
    int prime;
};

// Operands that settle before any division keep the seeded table as it is.
TEST(Primality, ZeroOneTwoAnswerWithoutTouchingTheTable) {
    const Row rows[] = {{"zero", 0, 0}, {"one", 1, 0}, {"two", 2, 1}};
    for (const Row& row : rows) {
        PrimeTable table = make_prime_table(TableEngine::fast);
        EXPECT_EQ(test_big_on(table, row.operand), row.prime) << "big " << row.name;
        EXPECT_EQ(table_prime_count(table), 2) << "big " << row.name;
        EXPECT_EQ(prime_test_value(table, row.operand), row.prime) << "value " << row.name;
        EXPECT_EQ(table_prime_count(table), 2) << "value " << row.name;
    }
}

TEST(Primality, SmallPrimesAndSquaresOfPrimes) {
    const Row rows[] = {
        {"three", 3, 1},
        {"four", 4, 0},
        {"square_of_three", 9, 0},
        {"square_of_five", 25, 0},
        {"square_of_89", 7921, 0},  // the root 89 is itself the last divisor tried
        {"prime_7919", 7919, 1},
    };
    for (const Row& row : rows) {
        PrimeTable for_big = make_prime_table(TableEngine::fast);
        EXPECT_EQ(test_big_on(for_big, row.operand), row.prime) << "big " << row.name;
        PrimeTable for_value = make_prime_table(TableEngine::fast);
        EXPECT_EQ(prime_test_value(for_value, row.operand), row.prime) << "value " << row.name;
    }
}

// A prime operand extends the table exactly to the first prime above its square root
// (31622 for 1000000007); a composite one only to its smallest prime factor.
TEST(Primality, TableGrowsOnlyAsFarAsTheTestNeeds) {
    struct Growth {
        const char* name;
        std::int64_t operand;
        int prime;
        std::int64_t last_rank;
        std::int64_t last_prime;
    };
    const Growth rows[] = {
        {"prime_1000000007", 1000000007, 1, 3402, 31627},
        {"product_of_1000003_and_1000033", std::int64_t{1000003} * 1000033, 0, 78499, 1000003},
    };
    for (const Growth& row : rows) {
        PrimeTable for_big = make_prime_table(TableEngine::fast);
        EXPECT_EQ(test_big_on(for_big, row.operand), row.prime) << "big " << row.name;
        EXPECT_EQ(table_prime_count(for_big), row.last_rank) << "big " << row.name;
        EXPECT_EQ(table_last_prime(for_big), row.last_prime) << "big " << row.name;

        PrimeTable for_value = make_prime_table(TableEngine::fast);
        EXPECT_EQ(prime_test_value(for_value, row.operand), row.prime) << "value " << row.name;
        EXPECT_EQ(table_prime_count(for_value), row.last_rank) << "value " << row.name;
        EXPECT_EQ(table_last_prime(for_value), row.last_prime) << "value " << row.name;
    }
}

// Both tests against a sieve of Eratosthenes over every operand from 3 to 20000, then on
// large operands whose answer is known: the two must agree wherever both apply.
TEST(Primality, BothTestsAgreeWithASieve) {
    constexpr std::int64_t limit = 20000;
    const std::vector<bool> prime = plain_prime_flags(limit);

    PrimeTable table = make_prime_table(TableEngine::fast);
    for (std::int64_t v = 3; v <= limit; ++v) {
        const int expected = prime[static_cast<std::size_t>(v)] ? 1 : 0;
        ASSERT_EQ(prime_test_value(table, v), expected) << v;
        ASSERT_EQ(test_big_on(table, v), expected) << v;
    }
}

TEST(Primality, BothTestsAgreeOnLargeOperands) {
    const Row rows[] = {
        {"prime_above_10_to_12", 1000000000039, 1},
        {"prime_below_10_to_12", 999999999989, 1},
        {"square_of_prime_999983", std::int64_t{999983} * 999983, 0},
        {"largest_signed_64_bit", INT64_MAX, 0},  // 7^2 x 73 x 127 x 337 x 92737 x 649657
        {"power_of_two_62", std::int64_t{1} << 62, 0},
        {"prime_times_large_prime", std::int64_t{65537} * 1000000007, 0},
    };
    PrimeTable table = make_prime_table(TableEngine::fast);
    for (const Row& row : rows) {
        EXPECT_EQ(prime_test_value(table, row.operand), row.prime) << "value " << row.name;
        EXPECT_EQ(test_big_on(table, row.operand), row.prime) << "big " << row.name;
    }
}

}  // namespace

namespace {

// Operands wider than 64 bits, from a fresh table: the answer, and the table's last prime
// afterwards, the walk's stop (the smallest factor of a composite, the first prime above
// the root of a prime), as an independent factoriser and primality test give them. A stop
// beyond the last prime below 2^63 is refused before the table changes.
TEST(Primality, WideOperandsStopWhereTheWalkWould) {
    struct Wide {
        const char* operand;
        int prime;
        std::int64_t last_prime;  // 0: refused at the limit
    };
    const Wide rows[] = {
        {"18446744073709551629", 1, 4294967311},                           // 2^64 + 13
        {"100000000000000000000000000319", 1, 316227766016849},            // a prime of 30 digits
        {"84999999999999999999999999999999999907", 1, 9219544457292887323},  // the root near 2^63
        {"1000000000000006100390000000000002379", 0, 10000000000000061},   // 17-digit x 21-digit prime
        {"152415787532389629477202484075161", 0, 12345678901234619},       // a square
        {"3000000000000000000000000000171", 0, 3},                         // 3 x a prime
        {"1000000000000000000000000000000000000003", 1, 0},                // 10^39 + 3: root beyond 2^63
        {"85070591730234617046435272575353359159", 0, 0},                  // two primes above 2^63
    };
    for (const Wide& row : rows) {
        SCOPED_TRACE(row.operand);
        PrimeTable table = make_prime_table(TableEngine::fast);
        const NTL::ZZ operand = NTL::conv<NTL::ZZ>(row.operand);
        if (row.last_prime == 0) {
            EXPECT_THROW(prime_test_big(table, operand), PrimeLimitReached);
            EXPECT_EQ(table_last_prime(table), 3);
            continue;
        }
        EXPECT_EQ(prime_test_big(table, operand), row.prime);
        EXPECT_EQ(table_last_prime(table), row.last_prime);
        // Below the square of the table's last prime the walk cannot move the table.
        EXPECT_EQ(prime_test_big(table, operand), row.prime);
        EXPECT_EQ(table_last_prime(table), row.last_prime);
    }
}

}  // namespace
