// The counting library's 128-bit road beyond 2^63: several minutes of two cores each.
#include "primes/prime_counting.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

// π(2^63) is the rank of the largest prime below it; π(10^19) and π(2^64) are published.
TEST(PrimeCountingBeyond2To63, PublishedCounts) {
    for (const auto& [x, count] :
         std::initializer_list<std::pair<const char*, const char*>>{{"9223372036854775808", "216289611853439384"},
                                                                    {"10000000000000000000", "234057667276344607"},
                                                                    {"18446744073709551616", "425656284035217743"}})
        EXPECT_EQ(prime_pi_decimal(x), count) << "pi(" << x << ")";
}

}  // namespace
