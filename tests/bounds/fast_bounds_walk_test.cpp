// The sieved bounds walk against the walk that tests every candidate by trial division:
// the same primes, count and final candidate, and the same table afterwards, on fresh
// tables and on tables that earlier walks extended; high up, against NTL's primality test.
#include "bounds/bounds_walk.h"

#include "bounds/fast_bounds_walk.h"
#include "primes/prime_math.h"
#include "support/literal_walks.h"
#include "primes/prime_table.h"

#include <NTL/ZZ.h>
#include <gtest/gtest.h>
#include <primesieve.hpp>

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
    std::int64_t count = 0;
    std::int64_t last_prime = 0;
    bool operator==(const Outcome&) const = default;
};

// Runs the ranges one after another on one fresh table of `engine`, its literal storage
// capped at `capacity` (0: the whole storage).
std::vector<Outcome> run_session(const std::vector<Range>& ranges, TableEngine engine, std::int64_t capacity = 0) {
    PrimeTable table = make_prime_table(engine, capacity);
    std::vector<Outcome> outcomes;
    for (const Range& r : ranges) {
        Outcome o;
        o.end = r.lower;
        try {
            walk_primes_between(table, o.end, r.upper, r.count_only, o.found, [&](std::span<const std::int64_t> ps) {
                o.primes.insert(o.primes.end(), ps.begin(), ps.end());
            });
        } catch (const PrimeTableFull&) {
            o.table_full = true;
        }
        o.count = table_prime_count(table);
        o.last_prime = table_last_prime(table);
        outcomes.push_back(std::move(o));
    }
    return outcomes;
}

// Both roads over the same session; every range is named by its bounds on failure.
// Returns what the tests found, for checks that the session covers what it means to.
std::vector<Outcome> expect_same_walks(const std::vector<Range>& ranges, std::int64_t capacity = 0) {
    const std::vector<Outcome> literal = run_session(ranges, TableEngine::literal, capacity);
    const std::vector<Outcome> sieved = run_session(ranges, TableEngine::fast, capacity);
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
        EXPECT_EQ(b.count, a.count);
        EXPECT_EQ(b.last_prime, a.last_prime);
        if (a != b) break;  // later ranges start from a different table
    }
    return literal;
}

// Each range alone on a fresh table.
void expect_same_fresh_walks(const std::vector<Range>& ranges, std::int64_t capacity = 0) {
    for (const Range& r : ranges) expect_same_walks({r}, capacity);
}

TEST(SieveWalk, SmallRangesAndTheSettledCandidates) {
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
TEST(SieveWalk, LargeRangesAndPrimeGapsInOneSession) {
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
TEST(SieveWalk, RangesEndingAtTheLargestSigned64BitValue) {
    std::vector<Range> ranges;
    for (std::int64_t below = 0; below <= 23; ++below) ranges.push_back({INT64_MAX - below, INT64_MAX, 0});
    ranges.push_back({INT64_MAX - 23, INT64_MAX - 1, 1});
    expect_same_fresh_walks(ranges);
    expect_same_walks(ranges);
}

// Far beyond the reach of trial division: the primes listed near 10^18 and just below
// 2^63 are those NTL's probabilistic test finds, and the count of a wider range agrees.
TEST(SieveWalk, HighRangesAgreeWithAnIndependentPrimalityTest) {
    for (const std::int64_t lower : {std::int64_t{1000000000000000000}, INT64_MAX - 5000}) {
        PrimeTable table = make_prime_table(TableEngine::fast);
        std::vector<std::int64_t> expected;
        for (std::int64_t c = lower; c <= lower + 4000; ++c)
            if (NTL::ProbPrime(NTL::conv<NTL::ZZ>(static_cast<long>(c)))) expected.push_back(c);
        Outcome o;
        o.end = lower;
        walk_primes_between(table, o.end, lower + 4000, 0, o.found, [&](std::span<const std::int64_t> ps) {
            o.primes.insert(o.primes.end(), ps.begin(), ps.end());
        });
        EXPECT_EQ(o.primes, expected) << lower;
        std::int64_t counted = 0;
        std::int64_t end = lower;
        walk_primes_between(table, end, lower + 4000, 1, counted, [](std::span<const std::int64_t>) {});
        EXPECT_EQ(counted, static_cast<std::int64_t>(expected.size())) << lower;
    }
}

// Counts between bounds far out, whichever road they take (Miller-Rabin steps, the
// counting library's threads in a child, a sieve in the session): the same number as the
// sieve library's own counter on one thread, computed here, and the same table as the
// listing of the same bounds. Where the literal engine reaches, the table is also its own.
TEST(SieveWalk, FarCountsAgreeWithTheSieveLibraryAndLeaveTheTableOfTheListing) {
    primesieve::set_num_threads(1);
    struct Far {
        std::int64_t lower, span;
    };
    const std::int64_t top = INT64_MAX;
    const Far cases[] = {
        {1000000000000, 1000},           {1000000000000, 1000000},       {1000000000000, 100000000},
        {1000000000000000, 1000},        {1000000000000000, 100000000},  {1000000000000000000, 1000},
        {1000000000000000000, 3000000},  {1000000000000000000, 100000000}, {top - 1000, 1000},
        {top - 100000000, 100000000},
    };
    for (const Far& f : cases) {
        const std::int64_t upper = f.lower + f.span;
        SCOPED_TRACE(testing::Message() << f.lower << " .. " << upper);
        const auto expected = static_cast<std::int64_t>(
            primesieve::count_primes(static_cast<std::uint64_t>(f.lower), static_cast<std::uint64_t>(upper)));
        const std::vector<Outcome> counted = run_session({{f.lower, upper, 1}}, TableEngine::fast);
        EXPECT_EQ(counted[0].found, expected);
        const std::vector<Outcome> listed = run_session({{f.lower, upper, 0}}, TableEngine::fast);
        EXPECT_EQ(static_cast<std::int64_t>(listed[0].primes.size()), expected);
        EXPECT_EQ(counted[0].count, listed[0].count);
        EXPECT_EQ(counted[0].last_prime, listed[0].last_prime);
        EXPECT_EQ(counted[0].end, listed[0].end);
    }
    // Counted after a listing that moved the table, and checked against the literal walk.
    expect_same_walks({{1000000000000, 1000000010000, 0}, {1000000000000, 1000000001000, 1}, {999999990000, 1000000000000, 1}});
}

TEST(BoundsWalkStop, BoundsWalkStopMatchesTheLiteralWalk) {
    const auto& primes = primes_to_ten_million();
    struct Bounds {
        std::int64_t lo, hi;
    };
    std::vector<Bounds> ranges = {{1, 1}, {1, 3}, {2, 2}, {4, 4}, {1, 4}, {4, 5}, {5, 5}, {6, 6},
                                 {90, 100}, {1, 1000}, {24, 28}, {114, 126}};
    std::mt19937_64 rng(3);
    for (int i = 0; i < 300; ++i) {
        const auto lo = static_cast<std::int64_t>(1 + rng() % 1000000);
        ranges.push_back(Bounds{lo, lo + static_cast<std::int64_t>(rng() % (i % 2 ? 60 : 3000))});
    }
    for (int i = 0; i < 8; ++i) {
        // Around 10^12: a few prime candidates, and one range inside a prime gap.
        const auto lo = static_cast<std::int64_t>(1000000000000ULL + rng() % 1000000000000ULL);
        ranges.push_back(Bounds{lo, lo + 200});
        const auto p = static_cast<std::int64_t>(next_prime_above(static_cast<std::uint64_t>(lo)));
        const auto q = static_cast<std::int64_t>(next_prime_above(static_cast<std::uint64_t>(p)));
        ranges.push_back(Bounds{p + 1, q - 1});
    }
    for (auto [lo, hi] : ranges) {
        const std::uint64_t stop = bounds_walk_stop(lo, hi);
        ASSERT_EQ(stop, literal_bounds_walk(lo, hi, primes)) << lo << " " << hi;
        // With a prime candidate, the table then also holds the sieving primes of the range.
        bool prime_candidate = false;
        for (std::int64_t c = std::max<std::int64_t>(lo, 5); c <= hi; ++c)
            prime_candidate = prime_candidate || is_prime_u64(static_cast<std::uint64_t>(c));
        if (prime_candidate) {
            ASSERT_GT(next_prime_above(stop), isqrt_u64(static_cast<std::uint64_t>(hi))) << lo << " " << hi;
        }
    }
    EXPECT_EQ(bounds_walk_stop(1, 1000), 37u);  // the first prime above 31, the root bound of 997
}

}  // namespace
