#include "factor/factor_walk.h"

#include "factor/local_walk.h"
#include "primes/prime_table.h"

#include <NTL/ZZ.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

NTL::ZZ zz(const char* decimal) { return NTL::conv<NTL::ZZ>(decimal); }

TEST(TrialFactor, FactorsAndTableGrowthFromTheSeededTable) {
    struct Row {
        const char* name;
        const char* n;
        const char* factors;
        std::int64_t last_rank;  // table_prime_count() afterwards: no prime beyond the last trial
        std::int64_t last_prime;
    };
    const Row rows[] = {
        {"one_has_no_factor", "1", "", 2, 3},
        {"two_stops_at_first_trial", "2", "[2]", 2, 3},
        {"three_stops_at_first_trial", "3", "[3]", 2, 3},
        {"square_divided_out", "4", "2^2", 2, 3},
        {"last_factor_equal_to_trial_prime", "6", "2 [3]", 2, 3},
        {"power_then_prime_cofactor", "12", "2^2 [3]", 2, 3},
        {"largest_factor_squared_is_a_table_prime", "18", "2 3^2", 2, 3},
        {"three_factors", "360", "2^3 3^2 [5]", 3, 5},
        {"prime", "97", "[97]", 5, 11},
        {"square_of_prime_past_the_seed", "25", "5^2", 3, 5},
        {"power_of_two_beyond_64_bits", "18446744073709551616", "2^64", 2, 3},
        // 2 x (2^32 + 15): the table grows to 65537, the first prime above 2^16.
        {"prime_cofactor_beyond_32_bits", "8589934622", "2 [4294967311]", 6543, 65537},
        {"cube_of_a_prime_past_the_seed", "1331", "11^3", 5, 11},
    };
    for (const Row& row : rows) {
        PrimeTable table = make_prime_table(TableEngine::fast);
        LocalWalk w;
        w.run(table, zz(row.n));
        EXPECT_EQ(w.describe(), row.factors) << row.name;
        EXPECT_EQ(w.cofactor, 1) << row.name;
        EXPECT_EQ(table_prime_count(table), row.last_rank) << row.name;
        EXPECT_EQ(table_last_prime(table), row.last_prime) << row.name;
    }
}

// The lists are appended to for every new factor and never shrink, so a later N reads
// only its own entries 1..factor_count, never those left by an earlier one.
TEST(TrialFactor, LaterNumberReadsOnlyItsOwnEntries) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    LocalWalk w;
    w.run(table, zz("360"));
    w.run(table, zz("97"));
    EXPECT_EQ(w.describe(), "[97]");
    w.run(table, zz("1"));
    EXPECT_EQ(w.describe(), "");
    w.run(table, zz("50"));
    EXPECT_EQ(w.describe(), "2 5^2");
}

// Random numbers, factored and checked without the walk's own logic: the factors are
// increasing and prime (NTL's probabilistic test, used here only), the large one comes
// last with exponent 1, and the product of the powers gives N back.
void expect_sound_factorisation(PrimeTable& table, const NTL::ZZ& n) {
    LocalWalk w;
    w.run(table, n);
    NTL::ZZ product(1);
    NTL::ZZ previous(1);
    for (int i = 1; i <= w.factor_count; ++i) {
        const bool is_large = w.factors[i] == large_factor_mark;
        NTL::ZZ factor = is_large ? w.large : NTL::conv<NTL::ZZ>(static_cast<long>(w.factors[i]));
        ASSERT_GT(factor, previous) << n;
        ASSERT_TRUE(NTL::ProbPrime(factor)) << n << ": " << factor;
        ASSERT_GE(w.exponents[i], 1) << n;
        if (is_large) {
            ASSERT_EQ(i, w.factor_count) << n;
            ASSERT_EQ(w.exponents[i], 1) << n;
        }
        product *= NTL::power(factor, static_cast<long>(w.exponents[i]));
        previous = factor;
    }
    ASSERT_EQ(product, n);
}

TEST(TrialFactor, RandomNumbersMultiplyBackToPrimeFactors) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    std::mt19937_64 random(20260412);
    const NTL::ZZ forty_digits = NTL::power(NTL::ZZ(10), 40);

    // Up to 40 digits: a product of small primes below 10^30 times any number below 2^33,
    // so that the walk never needs a trial prime above 2^17.
    const NTL::ZZ thirty_digits = NTL::power(NTL::ZZ(10), 30);
    const std::int64_t small_primes[] = {2, 3, 5, 7, 11, 13, 31, 97, 101, 257, 509, 997};
    for (int sample = 0; sample < 200; ++sample) {
        NTL::ZZ n(1);
        for (;;) {
            std::int64_t p = small_primes[random() % std::size(small_primes)];
            if (n * p >= thirty_digits) break;
            n *= p;
        }
        n *= static_cast<long>(random() >> 31) + 1;
        ASSERT_LT(n, forty_digits);
        expect_sound_factorisation(table, n);
    }
    // Below 2^40 in general.
    for (int sample = 0; sample < 300; ++sample)
        expect_sound_factorisation(table, NTL::conv<NTL::ZZ>(static_cast<long>(random() >> 24) + 1));
}

}  // namespace
