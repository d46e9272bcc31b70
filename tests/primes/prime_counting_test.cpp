// The counting library's 128-bit road (prime_pi_decimal): published prime counts, its
// limit, and beyond 2^63 (the long tier: several minutes of two cores each).
#include "primes/prime_counting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PublishedCount {
    const char* x;
    const char* count;
};

void expect_counts(std::initializer_list<PublishedCount> counts) {
    for (const PublishedCount& c : counts) EXPECT_EQ(prime_pi_decimal(c.x), c.count) << "pi(" << c.x << ")";
}

TEST(PrimeCounting, WideRoadBelow2To63AndItsLimit) {
    expect_counts({{"0", "0"}, {"1", "0"}, {"2", "1"}, {"1000000", "78498"}, {"1000000000000", "37607912018"}});
    EXPECT_EQ(prime_pi_limit(), "1" + std::string(31, '0'));
}

// π(2^63) is the rank of the largest prime below it; π(10^19) and π(2^64) are published.
TEST(PrimeCountingBeyond2To63, PublishedCounts) {
    expect_counts({{"9223372036854775808", "216289611853439384"},
                   {"10000000000000000000", "234057667276344607"},
                   {"18446744073709551616", "425656284035217743"}});
}

}  // namespace
