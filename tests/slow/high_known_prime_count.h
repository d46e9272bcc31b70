#pragma once
// The prime counts known from the start above 10^15, each against the counting library: a
// minute to many minutes each, one test per checkpoint. Those up to 10^18 form the slow tier
// (slow/), those above it the long tier (long/), which `make test-long` runs and `make test`
// leaves out. Not in the sanitized build: the library is the same code in the plain build.
#include "primes/known_prime_counts.h"
#include "primes/prime_counting.h"
#include "support/sanitized_build.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::int64_t> checkpoints_between(std::int64_t above, std::int64_t up_to) {
    std::vector<std::int64_t> high;
    for (const KnownPrimeCount& k : known_prime_counts())
        if (k.value > above && k.value <= up_to) high.push_back(k.value);
    return high;
}

class HighKnownPrimeCount : public testing::TestWithParam<std::int64_t> {};

TEST_P(HighKnownPrimeCount, AgreesWithTheCountingLibrary) {
    if (sanitized_build) GTEST_SKIP() << "the counting library is the same code in the plain build";
    for (const KnownPrimeCount& k : known_prime_counts()) {
        if (k.value == GetParam()) {
            EXPECT_EQ(prime_pi(k.value), k.count) << "pi(" << k.value << ")";
        }
    }
}

std::string checkpoint_name(const testing::TestParamInfo<std::int64_t>& test) {
    return "pi_of_" + std::to_string(test.param);
}

constexpr std::int64_t ten_to_15 = 1'000'000'000'000'000;
constexpr std::int64_t ten_to_18 = 1'000'000'000'000'000'000;

}  // namespace
