#include "primes/primality.h"
#include "primes/prime_table.h"

#include <NTL/ZZ.h>
#include <flint/ulong_extras.h>
#include <gtest/gtest.h>
#include <primecount.hpp>
#include <primesieve.hpp>

#include <random>
#include <span>
#include <vector>

namespace {

// Runs `body` on a fresh table of the literal engine, then on one of the fast engine.
template <class Body>
void for_both_engines(Body body) {
    for (const TableEngine engine : {TableEngine::literal, TableEngine::fast}) {
        SCOPED_TRACE(engine == TableEngine::literal ? "literal" : "fast");
        PrimeTable table = make_prime_table(engine);
        body(table);
    }
}

TEST(PrimeTable, SeedingHoldsTwoAndThree) {
    for_both_engines([](PrimeTable& table) {
        EXPECT_EQ(table_prime_count(table), 2);
        EXPECT_EQ(table_prime(table, 0), 0);
        EXPECT_EQ(table_prime(table, 1), 2);
        EXPECT_EQ(table_prime(table, 2), 3);
    });
}

TEST(PrimeTable, EachCallAppendsExactlyTheNextPrime) {
    for_both_engines([](PrimeTable& table) {
        const std::int64_t expected[] = {5, 7, 11, 13, 17, 19, 23, 29};  // 25 is never appended
        for (std::int64_t rank = 3; rank <= 10; ++rank) {
            next_prime(table);
            EXPECT_EQ(table_prime_count(table), rank);
            EXPECT_EQ(table_prime(table, rank), expected[rank - 3]);
        }
    });
}

TEST(PrimeTable, ThousandthCallGives7933) {
    for_both_engines([](PrimeTable& table) {
        for (int call = 0; call < 1000; ++call) next_prime(table);
        EXPECT_EQ(table_prime_count(table), 1002);
        EXPECT_EQ(table_prime(table, 1002), 7933);
    });
}

// The table's history under a random mix of everything that extends it: every step must
// leave the same table in both engines.
struct Step {
    int kind;  // 0 next_prime, 1 to rank, 2 past value, 3 prime_test_value, 4 prime_test_big
    std::int64_t operand;
};

std::vector<std::int64_t> replay(const std::vector<Step>& steps, TableEngine engine, std::int64_t capacity,
                                 std::vector<int>& answers) {
    PrimeTable table = make_prime_table(engine, capacity);
    std::vector<std::int64_t> history;
    for (const Step& step : steps) {
        int answer = -1;
        try {
            switch (step.kind) {
                case 0: next_prime(table); break;
                case 1: extend_table_to_rank(table, step.operand); break;
                case 2: extend_table_past(table, step.operand); break;
                case 3: answer = prime_test_value(table, step.operand); break;
                case 4: answer = prime_test_big(table, NTL::conv<NTL::ZZ>(static_cast<long>(step.operand))); break;
            }
        } catch (const PrimeTableFull&) {
            answer = -2;
        }
        answers.push_back(answer);
        history.push_back(table_prime_count(table));
        history.push_back(table_last_prime(table));
    }
    for (std::int64_t rank = 1; rank <= table_prime_count(table); ++rank) history.push_back(table_prime(table, rank));
    return history;
}

TEST(PrimeTable, FastAndLiteralEnginesGrowTheSameTable) {
    std::mt19937_64 random(7);
    auto pick = [&](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(random); };
    for (int round = 0; round < 40; ++round) {
        std::vector<Step> steps;
        std::int64_t rank = 2;
        for (int i = 0; i < 25; ++i) {
            const int kind = static_cast<int>(pick(0, 4));
            std::int64_t operand = 0;
            if (kind == 1) operand = rank += pick(0, 3000);
            if (kind == 2) operand = pick(1, 60000);
            if (kind == 3) operand = pick(3, 2000000000LL);
            if (kind == 4) operand = pick(0, 1) ? pick(0, 1000000) : pick(1, 400000000000LL);
            steps.push_back({kind, operand});
        }
        const std::int64_t capacity = 0;
        std::vector<int> literal_answers, fast_answers;
        const auto literal = replay(steps, TableEngine::literal, capacity, literal_answers);
        const auto fast = replay(steps, TableEngine::fast, capacity, fast_answers);
        EXPECT_EQ(literal_answers, fast_answers) << "round " << round;
        EXPECT_EQ(literal, fast) << "round " << round;
    }
}

}  // namespace

namespace {

// The fast engine answers for ranks and values it never stored: published values of the
// n-th prime and of pi(x), and, around a far frontier, ranks and primes that agree with
// each other whichever side of a checkpoint they are reached from.
TEST(PrimeTable, FrontierReadsFarRanksAndValues) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    extend_table_to_rank(table, 1000000005);
    EXPECT_EQ(table_prime_count(table), 1000000005);
    EXPECT_EQ(table_prime(table, 1000000000), 22801763489);  // the 10^9-th prime
    EXPECT_EQ(table_rank_at_most(table, 22801763489), 1000000000);
    EXPECT_EQ(table_rank_at_most(table, 1000000000), 50847534);    // pi(10^9)
    EXPECT_EQ(table_prime(table, 50847534), 999999937);            // the largest prime below 10^9
    EXPECT_EQ(table_rank_at_most(table, 10000000000), 455052511);  // pi(10^10)

    std::int64_t previous = table_prime(table, 999997000);
    for (std::int64_t rank = 999997001; rank <= 1000000005; rank += 97) {
        const std::int64_t prime = table_prime(table, rank);
        EXPECT_LT(previous, prime);
        EXPECT_EQ(table_rank_at_most(table, prime), rank);
        EXPECT_EQ(table_rank_at_most(table, prime - 1), rank - 1);
        previous = prime;
    }
    std::vector<std::int64_t> streamed;
    for_each_table_prime(table, 999999990, 1000000005, [&](std::int64_t first, std::span<const std::int64_t> primes) {
        EXPECT_EQ(first, 999999990 + static_cast<std::int64_t>(streamed.size()));
        streamed.insert(streamed.end(), primes.begin(), primes.end());
    });
    ASSERT_EQ(streamed.size(), 16u);
    EXPECT_EQ(streamed[10], 22801763489);
    EXPECT_EQ(streamed.back(), table_last_prime(table));
}

// Ranks a few million from a published count, beyond the reach of stepping, and the
// values of their primes: above it and below it, against the counting library's n-th
// prime computed here. The table ends at the rank asked for.
TEST(PrimeTable, FrontierCountsFarRanksFromTheNearestCheckpointBothWays) {
    const std::int64_t pi_1e15 = 29844570422669;
    PrimeTable table = make_prime_table(TableEngine::fast);
    for (const std::int64_t rank : {pi_1e15 + 3000000, pi_1e15 + 40000000}) {
        SCOPED_TRACE(rank);
        const std::int64_t expected = primecount::nth_prime(rank);
        extend_table_to_rank(table, rank);
        EXPECT_EQ(table_prime_count(table), rank);
        EXPECT_EQ(table_last_prime(table), expected);
        EXPECT_EQ(table_prime(table, rank), expected);
        EXPECT_EQ(table_rank_at_most(table, expected - 1), rank - 1);
    }
    const std::int64_t below = pi_1e15 - 3000000;
    const std::int64_t expected = primecount::nth_prime(below);
    EXPECT_EQ(table_prime(table, below), expected);
    EXPECT_EQ(table_rank_at_most(table, expected), below);
    EXPECT_EQ(table_prime_count(table), pi_1e15 + 40000000);
}

// The primes next to `from`, nearest first: below it (downward) or above it, `from`
// excluded; by FLINT's primality test, which the fast engine does not use.
std::vector<std::int64_t> flint_primes_next_to(std::int64_t from, bool downward, int count) {
    std::vector<std::int64_t> primes;
    for (auto n = static_cast<std::uint64_t>(from); static_cast<int>(primes.size()) < count;) {
        n = downward ? n - 1 : n + 1;
        if (n_is_prime(n) != 0) primes.push_back(static_cast<std::int64_t>(n));
    }
    return primes;
}

// Ranks and values next to the published counts are reached from them, downwards and
// upwards: the top of the range, π(10^18), and 2^61 with the prime 2^61 - 1 below it.
// Each would otherwise be a prime count of minutes.
TEST(PrimeTable, FrontierReadsNextToPublishedCounts) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    extend_table_to_rank(table, largest_table_rank);
    EXPECT_EQ(table_last_prime(table), largest_table_prime);
    const auto below_top = flint_primes_next_to(largest_table_prime, true, 300);
    for (std::size_t i = 0; i < below_top.size(); i += 23) {
        const std::int64_t rank = largest_table_rank - 1 - static_cast<std::int64_t>(i);
        EXPECT_EQ(table_prime(table, rank), below_top[i]) << rank;
        EXPECT_EQ(table_rank_at_most(table, below_top[i]), rank);
        EXPECT_EQ(table_rank_at_most(table, below_top[i] - 1), rank - 1);
    }
    EXPECT_EQ(table_rank_at_most(table, largest_table_prime - 1), largest_table_rank - 1);

    // π(2^61) counts the Mersenne prime 2^61 - 1, the last prime up to 2^61.
    constexpr std::int64_t pi_2_61 = 55890484045084135;
    constexpr std::int64_t mersenne_61 = (std::int64_t{1} << 61) - 1;
    EXPECT_EQ(table_prime(table, pi_2_61), mersenne_61);
    EXPECT_EQ(table_rank_at_most(table, mersenne_61), pi_2_61);
    EXPECT_EQ(table_rank_at_most(table, mersenne_61 - 1), pi_2_61 - 1);
    const auto above_2_61 = flint_primes_next_to(mersenne_61, false, 3);
    EXPECT_EQ(table_prime(table, pi_2_61 + 3), above_2_61[2]);
    EXPECT_EQ(table_rank_at_most(table, above_2_61[2] + 1), pi_2_61 + 3);

    // A frontier moved by value near 10^18: its rank comes from π(10^18) and the primes
    // counted between, then the ranks below π(10^18) from it as well.
    constexpr std::int64_t pi_10_18 = 24739954287740860;
    constexpr std::int64_t ten_18 = 1000000000000000000;
    table = make_prime_table(TableEngine::fast);
    extend_table_past(table, ten_18 + 1000);
    const auto above = flint_primes_next_to(ten_18, false, 30);
    std::int64_t up_to_1000 = 0;
    while (above[static_cast<std::size_t>(up_to_1000)] <= ten_18 + 1000) ++up_to_1000;
    EXPECT_EQ(table_last_prime(table), above[static_cast<std::size_t>(up_to_1000)]);
    EXPECT_EQ(table_prime_count(table), pi_10_18 + up_to_1000 + 1);
    const auto below = flint_primes_next_to(ten_18 + 1, true, 40);
    for (std::size_t i = 0; i < below.size(); i += 13)
        EXPECT_EQ(table_prime(table, pi_10_18 - static_cast<std::int64_t>(i)), below[i]) << i;
    EXPECT_EQ(table_rank_at_most(table, ten_18), pi_10_18);
}

// Far enough below the top that the gap is sieved, not stepped: the count down from the
// top and the primes collected down from its rank must meet at the same prime.
TEST(PrimeTable, FrontierSievesLongGapsBelowTheTop) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    extend_table_to_rank(table, largest_table_rank);
    const std::int64_t value = largest_table_prime - 10000000;
    EXPECT_EQ(table_prime(table, table_rank_at_most(table, value)), flint_primes_next_to(value + 1, true, 1).front());
}

// A frontier moved by value has no rank until one is asked for; then it is exact.
TEST(PrimeTable, FrontierMovedByValueIsCountedWhenAsked) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    extend_table_past(table, 1000000000000);
    EXPECT_EQ(table_last_prime(table), 1000000000039);  // the first prime above 10^12
    EXPECT_EQ(table_prime_count(table), 37607912019);   // pi(10^12) + 1
    EXPECT_EQ(table_prime(table, 37607912018), 999999999989);
    EXPECT_THROW(extend_table_past(table, largest_table_prime), PrimeLimitReached);
    EXPECT_THROW(extend_table_to_rank(table, largest_table_rank + 1), PrimeLimitReached);
    EXPECT_EQ(table_last_prime(table), 1000000000039);
}

// Counts between bounds: published values at the checkpoints and between them, the top
// of the range, reversed and tiny intervals. No count moves the table.
TEST(PrimeTable, CountsBetweenBoundsLeaveTheTableWhereItWas) {
    constexpr std::int64_t ten_15 = 1000000000000000, ten_16 = 10000000000000000, ten_17 = 100000000000000000,
                           ten_18 = 1000000000000000000, two_62 = std::int64_t{1} << 62;
    constexpr std::int64_t pi_10_15 = 29844570422669, pi_10_16 = 279238341033925, pi_10_17 = 2623557157654233,
                           pi_10_18 = 24739954287740860, pi_2_62 = 109932807585469973;
    // The primes just above 10^17, by the sieve library: a count that ends between checkpoints.
    const auto above_10_17 = static_cast<std::int64_t>(primesieve::count_primes(ten_17, ten_17 + 2574));
    struct Case {
        const char* name;
        std::int64_t lo, hi, count;
    };
    const Case cases[] = {
        {"to_a_published_power_of_ten", 1, ten_16, pi_10_16},
        {"from_three_past_the_settled_two", 3, ten_18, pi_10_18 - 1},
        {"from_zero_to_a_power_of_two", 0, two_62, pi_2_62},
        {"between_two_checkpoints", ten_15 + 1, ten_16, pi_10_16 - pi_10_15},
        {"just_past_a_checkpoint", 1, ten_17 + 2574, pi_10_17 + above_10_17},
        {"the_whole_range", 0, INT64_MAX, largest_table_rank},
        {"above_the_top_prime", largest_table_prime + 1, INT64_MAX, 0},
        {"the_top_prime_alone", largest_table_prime, largest_table_prime, 1},
        {"small", 100, 1000, 143},
        {"one_prime", 2, 2, 1},
        {"reversed", 20, 1, 0},
    };
    PrimeTable table = make_prime_table(TableEngine::fast);
    for (const Case& c : cases) EXPECT_EQ(table_count_primes_in(table, c.lo, c.hi), c.count) << c.name;
    EXPECT_EQ(table_last_prime(table), 3);
    EXPECT_EQ(table_prime_count(table), 2);
}

// A count that ends away from every published value leaves its end, no prime, as a
// checkpoint: ranks and values next to it, reached from it both ways, stay exact.
TEST(PrimeTable, CountedBoundServesLaterRanksBothWays) {
    constexpr std::int64_t ten_16 = 10000000000000000, pi_10_16 = 279238341033925;
    const std::int64_t bound = ten_16 + 100000000;  // even
    const std::int64_t rank =
        pi_10_16 + static_cast<std::int64_t>(primesieve::count_primes(ten_16, static_cast<std::uint64_t>(bound)));
    PrimeTable table = make_prime_table(TableEngine::fast);
    EXPECT_EQ(table_count_primes_in(table, 1, bound), rank);
    EXPECT_EQ(table_count_primes_in(table, bound + 1, bound + 1000), static_cast<std::int64_t>(primesieve::count_primes(
                                                                          bound + 1, bound + 1000)));
    const auto above = flint_primes_next_to(bound, false, 2);
    const auto below = flint_primes_next_to(bound, true, 2);
    extend_table_to_rank(table, rank + 2);
    EXPECT_EQ(table_last_prime(table), above[1]);
    EXPECT_EQ(table_prime(table, rank), below[0]);
    EXPECT_EQ(table_prime(table, rank - 1), below[1]);
    EXPECT_EQ(table_rank_at_most(table, bound), rank);
    EXPECT_EQ(table_rank_at_most(table, above[0]), rank + 1);
}

// A command that must leave the table as it found it retreats to the extent it read, in
// both engines: the last prime, its rank, and the primes below it as before.
TEST(PrimeTable, ExtentPutBackIsTheTableAsFound) {
    for_both_engines([](PrimeTable& table) {
        extend_table_to_rank(table, 1000);
        const TableExtent found = table_extent(table);
        extend_table_past(table, 20000);
        EXPECT_GT(table_prime_count(table), 1000);
        retreat_table_to(table, found.last_prime, found.prime_count);
        EXPECT_EQ(table_last_prime(table), 7919);
        EXPECT_EQ(table_prime_count(table), 1000);
        EXPECT_EQ(table_prime(table, 999), 7907);
        next_prime(table);
        EXPECT_EQ(table_last_prime(table), 7927);  // grows again from there
    });
}

}  // namespace
