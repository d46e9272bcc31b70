// Primality at any size and the primes next to a number: published primes next to powers
// of ten and two, numbers that fool weaker tests, and windows far up checked number by
// number against NTL's own probabilistic test.
#include "primes/prime_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

NTL::ZZ zz(const char* decimal) { return NTL::conv<NTL::ZZ>(decimal); }
NTL::ZZ pow10(long k) { return NTL::power(NTL::ZZ(10), k); }

TEST(PrimeSearch, KnownPrimesAndCompositesAtEitherCertainty) {
    struct Row {
        const char* name;
        NTL::ZZ n;
        bool prime;
    };
    const NTL::ZZ m521 = NTL::power2_ZZ(521) - 1, m607 = NTL::power2_ZZ(607) - 1;
    const Row rows[] = {
        {"zero", NTL::ZZ(0), false},
        {"one", NTL::ZZ(1), false},
        {"two", NTL::ZZ(2), true},
        {"carmichael_561", NTL::ZZ(561), false},
        {"carmichael_321197185", NTL::ZZ(321197185), false},
        // Strong pseudoprime to the bases 2 to 23.
        {"spsp_below_2_64", zz("3825123056546413051"), false},
        {"largest_prime_below_2_64", NTL::power2_ZZ(64) - 59, true},
        {"two_64", NTL::power2_ZZ(64), false},
        {"least_prime_above_2_64", NTL::power2_ZZ(64) + 13, true},
        // Strong pseudoprimes to every prime base up to 37, and up to 41: beyond 64 bits.
        {"spsp_bases_to_37", zz("318665857834031151167461"), false},
        {"spsp_bases_to_41", zz("3317044064679887385961981"), false},
        {"mersenne_127", NTL::power2_ZZ(127) - 1, true},
        {"mersenne_521", m521, true},
        {"two_mersenne_primes", m521 * m607, false},
        {"square_of_a_prime_beyond_64_bits", (NTL::power2_ZZ(61) - 1) * (NTL::power2_ZZ(61) - 1), false},
        {"next_prime_of_10_100", pow10(100) + 267, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(is_prime_as(row.n, Certainty::proven), row.prime) << row.name;
        EXPECT_EQ(is_prime_as(row.n, Certainty::probable), row.prime) << row.name;
        EXPECT_EQ(is_probable_prime(row.n), row.prime) << row.name;
    }
}

TEST(PrimeSearch, PublishedNeighboursOfPowers) {
    struct Row {
        const char* name;
        NTL::ZZ n, after, before;
    };
    const NTL::ZZ two_64 = NTL::power2_ZZ(64), two_128 = NTL::power2_ZZ(128);
    const Row rows[] = {
        {"small", NTL::ZZ(10), NTL::ZZ(11), NTL::ZZ(7)},
        {"ten_20", pow10(20), pow10(20) + 39, pow10(20) - 11},
        {"two_64", two_64, two_64 + 13, two_64 - 59},
        {"just_above_2_64", two_64 + 1, two_64 + 13, two_64 - 59},  // the way down crosses 2^64
        {"largest_prime_below_2_64", two_64 - 59, two_64 + 13, two_64 - 83},
        {"two_128", two_128, two_128 + 51, two_128 - 159},
        {"ten_100", pow10(100), pow10(100) + 267, pow10(100) - 797},
    };
    for (const Row& row : rows) {
        for (const Certainty c : {Certainty::proven, Certainty::probable}) {
            EXPECT_EQ(prime_after(row.n, c), row.after) << row.name;
            EXPECT_EQ(prime_before(row.n, c), std::optional<NTL::ZZ>(row.before)) << row.name;
        }
    }
    EXPECT_EQ(prime_after(NTL::ZZ(0), Certainty::proven), 2);
    EXPECT_EQ(prime_after(NTL::ZZ(2), Certainty::proven), 3);
    EXPECT_EQ(prime_before(NTL::ZZ(3), Certainty::proven), std::optional<NTL::ZZ>(NTL::ZZ(2)));
    EXPECT_EQ(prime_before(NTL::ZZ(2), Certainty::proven), std::nullopt);
    EXPECT_EQ(prime_before(NTL::ZZ(0), Certainty::proven), std::nullopt);
}

// Each number of a window, prime or not, as NTL's Miller-Rabin with 40 random bases
// says; the windows cross 2^64 and the other bounds where the test changes.
TEST(PrimeSearch, WindowsHoldExactlyThePrimes) {
    // The last one crosses the bound below which 13 Miller-Rabin bases decide.
    const NTL::ZZ starts[] = {NTL::power2_ZZ(64) - 3000, pow10(30), pow10(60) - 7,
                              zz("3317044064679887385961981") - 3000};
    for (const NTL::ZZ& lo : starts) {
        const NTL::ZZ hi = lo + 6000;
        for (const Certainty c : {Certainty::proven, Certainty::probable}) {
            PrimeWindow window(lo, hi, c);
            NTL::ZZ expected = lo - 1, got;
            for (;;) {
                do ++expected;
                while (expected <= hi && !NTL::ProbPrime(expected, 40));
                if (expected > hi) break;
                ASSERT_TRUE(window.next(got)) << lo << ": missing " << expected;
                ASSERT_EQ(got, expected) << lo;
            }
            EXPECT_FALSE(window.next(got)) << lo << ": " << got << " beyond " << hi;
        }
    }
}

}  // namespace
