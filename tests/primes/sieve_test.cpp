#include "primes/sieve.h"

#include "primes/prime_math.h"

#include "support/plain_primes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// A plain sieve of [lo, hi) with the given sieving primes: the oracle for wide ranges far out.
std::vector<std::int64_t> plain_primes_between(std::uint64_t lo, std::uint64_t hi,
                                               const std::vector<std::int64_t>& sieving) {
    std::vector<bool> composite(hi - lo, false);
    for (std::int64_t sp : sieving) {
        const auto p = static_cast<std::uint64_t>(sp);
        if (p * p >= hi) break;
        std::uint64_t m = std::max(p * p, (lo + p - 1) / p * p);
        for (; m < hi; m += p) composite[m - lo] = true;
    }
    std::vector<std::int64_t> primes;
    for (std::uint64_t n = std::max<std::uint64_t>(lo, 2); n < hi; ++n)
        if (!composite[n - lo]) primes.push_back(static_cast<std::int64_t>(n));
    return primes;
}

std::vector<std::int64_t> sieve_list(std::uint64_t lo, std::uint64_t hi, const std::vector<std::int64_t>& sieving) {
    std::vector<std::int64_t> out;
    for_each_prime_between(lo, hi, sieving, [&](std::int64_t p) { out.push_back(p); });
    return out;
}

const std::vector<std::int64_t>& primes_to_ten_million() {
    static const std::vector<std::int64_t> primes = plain_primes(10000000);
    return primes;
}

TEST(Sieve, SmallRangesMatchThePlainSieve) {
    // Ranges whose ends fall on and around 0, 1, 2, 3, 5, the wheel's bytes and the
    // patterned primes up to 103, then random ones.
    const auto& all = primes_to_ten_million();
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
    for (std::uint64_t lo : {0, 1, 2, 3, 4, 5, 6, 7, 8, 29, 30, 31, 101, 103, 104, 107})
        for (std::uint64_t hi : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 30, 31, 32, 103, 104, 109, 10000})
            if (lo <= hi) ranges.push_back({lo, hi});
    std::mt19937_64 rng(12345);
    for (int i = 0; i < 300; ++i) {
        const std::uint64_t lo = rng() % 3000000;
        ranges.push_back({lo, lo + rng() % (i % 3 == 0 ? 100 : 200000)});
    }
    for (auto [lo, hi] : ranges) {
        std::vector<std::int64_t> expected;
        for (std::int64_t p : all)
            if (static_cast<std::uint64_t>(p) >= lo && static_cast<std::uint64_t>(p) < hi) expected.push_back(p);
        ASSERT_EQ(sieve_list(lo, hi, all), expected) << "[" << lo << ", " << hi << ")";
        ASSERT_EQ(count_primes_between(lo, hi, all), expected.size()) << "[" << lo << ", " << hi << ")";
    }
}

TEST(Sieve, CountsAcrossManySegments) {
    const auto& all = primes_to_ten_million();
    EXPECT_EQ(count_primes_between(0, 100000001, all), 5761455u);    // pi(10^8)
    EXPECT_EQ(count_primes_between(0, 1000000001, all), 50847534u);  // pi(10^9)
}

TEST(Sieve, FarRangesMatchAPlainSegment) {
    // Sieving primes up to 10^7: those above two million go through the buckets, and the
    // widest range spans several segments.
    const auto& all = primes_to_ten_million();
    const std::pair<std::uint64_t, std::uint64_t> ranges[] = {
        {1000000000000ULL, 1000000000000ULL + 1000000},
        {100000000000000ULL - 300000, 100000000000000ULL},
        {10000000000000ULL - 7, 10000000000000ULL + 40000000}};
    for (auto [lo, hi] : ranges) {
        ASSERT_EQ(sieve_list(lo, hi, all), plain_primes_between(lo, hi, all)) << "[" << lo << ", " << hi << ")";
    }
}

TEST(Sieve, SegmentViewsAgree) {
    const auto& all = primes_to_ten_million();
    const std::uint64_t lo = 123456789, hi = 223456789;  // several segments
    SegmentedSieve sieve(lo, hi, all);
    std::uint64_t expected_low = lo;
    std::uint64_t total = 0;
    std::vector<std::int64_t> buffer;
    while (sieve.next_segment()) {
        ASSERT_EQ(sieve.segment_low(), expected_low);
        ASSERT_LT(sieve.segment_low(), sieve.segment_high());
        expected_low = sieve.segment_high();
        const std::uint64_t n = sieve.segment_count();
        buffer.assign(n, 0);
        ASSERT_EQ(sieve.segment_primes(buffer.data()), n);
        ASSERT_EQ(sieve.segment_last_prime(), static_cast<std::uint64_t>(buffer.back()));
        ASSERT_GE(static_cast<std::uint64_t>(buffer.front()), sieve.segment_low());
        ASSERT_LT(static_cast<std::uint64_t>(buffer.back()), sieve.segment_high());
        std::vector<std::int64_t> first(7, 0);
        ASSERT_EQ(sieve.segment_primes(first.data(), 7), 7u);
        ASSERT_TRUE(std::equal(first.begin(), first.end(), buffer.begin()));
        total += n;
    }
    EXPECT_EQ(expected_low, hi);
    EXPECT_EQ(total, count_primes_between(lo, hi, all));
    EXPECT_FALSE(sieve.next_segment());
}

TEST(Sieve, RefusesRangesItCannotSieve) {
    const std::vector<std::int64_t> two_three = {2, 3};
    EXPECT_THROW(SegmentedSieve(10, 5, two_three), std::invalid_argument);
    EXPECT_THROW(SegmentedSieve(0, sieve_range_end + 1, two_three), std::invalid_argument);
    // The patterns stand in for the primes up to 103: 2 and 3 suffice below 104^2 ...
    EXPECT_EQ(count_primes_between(0, 104 * 104, two_three), 1315u);  // pi(10815)
    // ... but not beyond, where 107 is needed.
    EXPECT_THROW(SegmentedSieve(0, 107 * 107 + 1, two_three), std::invalid_argument);
    // A list that stops in the last prime gap below the root is complete.
    const std::vector<std::int64_t> to_113 = plain_primes(113);
    EXPECT_NO_THROW(SegmentedSieve(0, 126 * 126 + 1, to_113));
    EXPECT_THROW(SegmentedSieve(0, 127 * 127 + 1, to_113), std::invalid_argument);
}

TEST(Sieve, ExtendPrimeArrayBootstrapsFromTwoAndThree) {
    const auto& all = primes_to_ten_million();
    std::vector<std::int64_t> table(1000002, -1);
    table[0] = 0;
    table[1] = 2;
    table[2] = 3;
    // Up to a value: every prime <= 10^6, and nothing else written.
    std::int64_t count = extend_prime_array(table.data(), 2, 1000001, 1000000);
    ASSERT_EQ(count, 78498);
    EXPECT_EQ(table[count], 999983);
    EXPECT_EQ(table[count + 1], -1);
    // One more prime: the first above the value.
    count = extend_prime_array(table.data(), count, count + 1, UINT64_MAX);
    EXPECT_EQ(count, 78499);
    EXPECT_EQ(table[count], 1000003);
    // Up to a rank.
    count = extend_prime_array(table.data(), count, 1000000, UINT64_MAX);
    ASSERT_EQ(count, 1000000);
    EXPECT_EQ(table[1000000], 15485863);
    EXPECT_EQ(table[1000001], -1);
    EXPECT_TRUE(std::equal(all.begin(), all.end(), table.begin() + 1));  // the 664579 primes below 10^7
    // Nothing to do when the table already reaches either limit.
    EXPECT_EQ(extend_prime_array(table.data(), 1000000, 1000000, UINT64_MAX), 1000000);
    EXPECT_EQ(extend_prime_array(table.data(), 1000000, 1000001, 15485863), 1000000);
    EXPECT_EQ(extend_prime_array(table.data(), 1000000, 1000001, 15485866), 1000000);
    EXPECT_EQ(table[1000001], -1);
}

TEST(Sieve, ExtendPrimeArrayStopsAtTheValueLimitBetweenPrimes) {
    std::vector<std::int64_t> table(40, -1);
    table[0] = 0;
    table[1] = 2;
    table[2] = 3;
    EXPECT_EQ(extend_prime_array(table.data(), 2, 39, 36), 11);  // ..., 29, 31
    EXPECT_EQ(table[11], 31);
    EXPECT_EQ(extend_prime_array(table.data(), 11, 39, 37), 12);
    EXPECT_EQ(table[12], 37);
}

}  // namespace
