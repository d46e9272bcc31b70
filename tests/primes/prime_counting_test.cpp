// The counting library's 128-bit road (prime_pi_decimal): published prime counts and its
// limit (beyond 2^63, in long/: several minutes of two cores each).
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

}  // namespace
