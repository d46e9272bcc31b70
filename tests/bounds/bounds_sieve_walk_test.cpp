// The sieved bounds walk against the walk that tests every candidate by trial division:
// the same primes, count and final candidate, and the same table afterwards, on fresh
// tables, on tables that earlier walks extended, and on a table too small for the walk.
#include "bounds/bounds_walk.h"

#include "primes/prime_math.h"
#include "primes/prime_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace {

struct Range {
    std::int64_t lower, upper;
    int count_only;
};

struct Outcome {
    std::vector<std::int64_t> primes;
    std::int64_t found = 0;
    std::int64_t end = 0;  // the candidate where the walk stopped
    bool table_full = false;
    std::int64_t prime_count = 0;
    std::int64_t last_prime = 0;
    bool operator==(const Outcome&) const = default;
};

// Runs the ranges one after another on one table, restarted with `capacity` (0: the whole
// storage), by the chosen road.
std::vector<Outcome> run_session(const std::vector<Range>& ranges, bool literal, std::int64_t capacity = 0) {
    restart_prime_table(capacity);
    literal_algorithms = literal;
    std::vector<Outcome> outcomes;
    for (const Range& r : ranges) {
        Outcome o;
        o.end = r.lower;
        try {
            walk_primes_between(o.end, r.upper, r.count_only, o.found, [&](std::span<const std::int64_t> ps) {
                o.primes.insert(o.primes.end(), ps.begin(), ps.end());
            });
        } catch (const PrimeTableFull&) {
            o.table_full = true;
        }
        o.prime_count = prime_count;
        o.last_prime = PrimeTable[prime_count];
        outcomes.push_back(std::move(o));
    }
    literal_algorithms = false;
    return outcomes;
}

// Both roads over the same session; every range is named by its bounds on failure.
// Returns what the tests found, for checks that the session covers what it means to.
std::vector<Outcome> expect_same_walks(const std::vector<Range>& ranges, std::int64_t capacity = 0) {
    const std::vector<Outcome> literal = run_session(ranges, true, capacity);
    const std::vector<Outcome> sieved = run_session(ranges, false, capacity);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const Range& r = ranges[i];
        const Outcome& a = literal[i];
        const Outcome& b = sieved[i];
        SCOPED_TRACE(testing::Message() << "range " << i << ": " << r.lower << " .. " << r.upper
                                        << (r.count_only ? " count only" : " listed"));
        EXPECT_EQ(b.primes, a.primes);
        EXPECT_EQ(b.found, a.found);
        EXPECT_EQ(b.end, a.end);
        EXPECT_EQ(b.table_full, a.table_full);
        EXPECT_EQ(b.prime_count, a.prime_count);
        EXPECT_EQ(b.last_prime, a.last_prime);
        if (a != b) break;  // later ranges start from a different table
    }
    return literal;
}

// Each range alone on a fresh table.
void expect_same_fresh_walks(const std::vector<Range>& ranges, std::int64_t capacity = 0) {
    for (const Range& r : ranges) expect_same_walks({r}, capacity);
}

class SieveWalk : public testing::Test {
protected:
    void TearDown() override {
        literal_algorithms = false;
        restart_prime_table(0);
    }
};

TEST_F(SieveWalk, SmallRangesAndTheSettledCandidates) {
    std::vector<Range> ranges;
    for (std::int64_t lower = 1; lower <= 6; ++lower)
        for (std::int64_t upper : {1, 2, 3, 4, 5, 6, 7, 8, 9, 25, 49, 121, 1000})
            if (lower <= upper) ranges.push_back({lower, upper, 0});
    for (const Range& r : {Range{9, 9, 0}, Range{25, 25, 1}, Range{47, 49, 0}, Range{1328, 1360, 0},
                           Range{1329, 1329, 1}, Range{7919, 7919, 0}, Range{7921, 7921, 0}})
        ranges.push_back(r);
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 150; ++i) {
        const auto lower = static_cast<std::int64_t>(random() % 5000 + 1);
        const auto width = static_cast<std::int64_t>(random() % 3000);
        ranges.push_back({lower, lower + width, static_cast<int>(random() % 2)});
    }
    expect_same_fresh_walks(ranges);
}

// Ranges from 10^6 to 10^12 in one session, so later walks start from a table that
// earlier ones extended (or already reaches beyond what they need); among them the gaps
// between consecutive primes, which hold no prime at all.
TEST_F(SieveWalk, LargeRangesAndPrimeGapsInOneSession) {
    std::mt19937_64 random(777);
    std::vector<Range> ranges;
    for (std::int64_t scale = 1000000; scale <= 1000000000000; scale *= 10) {
        for (int i = 0; i < 2; ++i) {
            const auto lower = scale + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(scale));
            const auto width = static_cast<std::int64_t>(random() % 3000);
            ranges.push_back({lower, lower + width, static_cast<int>(random() % 2)});
        }
        const auto p = static_cast<std::int64_t>(next_prime_above(static_cast<std::uint64_t>(scale) * 7 / 3));
        const auto q = static_cast<std::int64_t>(next_prime_above(static_cast<std::uint64_t>(p)));
        ranges.push_back({p + 1, q - 1, 0});
    }
    ranges.push_back({2, 5000, 0});  // the table already reaches far beyond
    expect_same_walks(ranges);
}

// The odd numbers from 2^63 - 23 to 2^63 - 1 are all composite, with factors up to 157
// (2^63 - 25 is prime, and out of reach of the trial division): the last candidate is the
// largest signed 64-bit value itself, and there is nothing to sieve.
TEST_F(SieveWalk, RangesEndingAtTheLargestSigned64BitValue) {
    std::vector<Range> ranges;
    for (std::int64_t below = 0; below <= 23; ++below) ranges.push_back({INT64_MAX - below, INT64_MAX, 0});
    ranges.push_back({INT64_MAX - 23, INT64_MAX - 1, 1});
    expect_same_fresh_walks(ranges);
    expect_same_walks(ranges);
}

// A table of 1000 elements holds the primes up to 7907, the 999th. A walk that needs more
// prints the primes before the first candidate whose test runs out of room, then fills
// the table and gives up, exactly where the tests would.
TEST_F(SieveWalk, TableTooSmallForTheWalk) {
    constexpr std::int64_t capacity = 1000;
    const std::vector<Range> ranges = {
        {62400001, 62600000, 0},          // runs out at the first prime above 7907^2
        {62400001, 62600000, 1},
        {62520649, 62520700, 0},          // starts at 7907^2 itself
        {1000000000000, 1000000001000, 0},  // no prime before the one that runs out
        {1, 1000, 0},                     // fits
        {7907LL * 7907, 7907LL * 7907, 0},
    };
    expect_same_fresh_walks(ranges, capacity);
    const std::vector<Outcome> session = expect_same_walks(ranges, capacity);
    EXPECT_TRUE(session[0].table_full);
    EXPECT_FALSE(session[0].primes.empty());  // primes listed before running out
    EXPECT_EQ(session[0].prime_count, capacity - 1);
    EXPECT_TRUE(session[3].table_full);
    EXPECT_FALSE(session[4].table_full);
}

// A table of 28 elements holds the primes up to 103. 11451 to 11465 and 11473 to 11481
// have factors up to 73, so the tests fit, but they lie above 107^2: sieving them would
// need 107, which the table lacks. No candidate is prime, and nothing may be sieved.
TEST_F(SieveWalk, TableTooSmallForSievingAPrimeFreeRange) {
    expect_same_fresh_walks({{11450, 11466, 0}, {11472, 11482, 1}}, 28);
}

}  // namespace
