// The search's primality answers against Miller-Rabin: every decade and every number of
// stretches below the low bitmap, across its limit and beyond it (sieved windows), of one
// too narrow to sieve so high (Miller-Rabin), and of one without a low bitmap.
#include "concat/search_primes.h"

#include "primes/prime_math.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

unsigned decade_by_tests(std::uint64_t s) {
    unsigned mask = 0;
    for (unsigned d = 0; d < 10; ++d) mask |= static_cast<unsigned>(is_prime_u64(10 * s + d)) << d;
    return mask;
}

TEST(SearchPrimes, DecadesAndNumbersMatchMillerRabin) {
    struct Stretch {
        std::uint64_t low_limit, first_prefix, last_prefix;
        bool values_sieved, prefixes_sieved;  // the windows expected
    };
    const Stretch stretches[] = {
        {0, 0, 3000, true, true},                      // no low bitmap, and the decade of 0
        {5000, 0, 499, false, false},                  // inside the low bitmap, its last decade at its edge
        {5000, 0, 3000, true, false},                  // values across the low bitmap's limit
        {5000, 99999000000, 99999060000, true, true},  // values near 10^12, prefixes near 10^11
        {5000, 99999999000, 99999999900, false, false},  // too narrow to sieve there: Miller-Rabin
    };
    for (const Stretch& st : stretches) {
        SCOPED_TRACE(std::to_string(st.first_prefix) + " .. " + std::to_string(st.last_prefix));
        SearchPrimes primes{PrimeBitmap(st.low_limit), {}, {}};
        cover_stretch(primes, st.first_prefix, st.last_prefix);
        EXPECT_EQ(primes.values.limit() != 0, st.values_sieved);
        EXPECT_EQ(primes.prefixes.limit() != 0, st.prefixes_sieved);
        for (std::uint64_t u = st.first_prefix; u <= st.last_prefix; ++u) {
            ASSERT_EQ(primes.decade(u), decade_by_tests(u)) << u;          // the values 10 u .. 10 u + 9
            ASSERT_EQ(primes.decade(u / 10), decade_by_tests(u / 10)) << u;  // their prefixes' decades
            ASSERT_EQ(primes.is_prime(u), is_prime_u64(u)) << u;
            std::uint64_t hundred = 0;  // the odd numbers of 100 (u / 10) .. 100 (u / 10) + 99
            for (unsigned k = 0; k < 50; ++k)
                hundred |= static_cast<std::uint64_t>(is_prime_u64(100 * (u / 10) + 2 * k + 1)) << k;
            ASSERT_EQ(primes.hundred_odd(u / 10), hundred) << u;
            for (std::uint64_t d = 0; d < 10; ++d) ASSERT_EQ(primes.is_prime(10 * u + d), is_prime_u64(10 * u + d));
        }
    }
}

}  // namespace
