#include "primes/primality.h"
#include "primes/prime_table.h"

#include <NTL/ZZ.h>
#include <flint/ulong_extras.h>
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <vector>

namespace {

// Runs `body` once with the literal generator and tests, once with the fast ones.
template <class Body>
void for_both_engines(Body body) {
    for (bool literal : {true, false}) {
        literal_algorithms = literal;
        restart_prime_table(0);
        body(literal);
    }
    literal_algorithms = false;
}

TEST(PrimeTable, SeedingHoldsTwoAndThree) {
    restart_prime_table(0);
    EXPECT_EQ(table_prime_count(), 2);
    EXPECT_EQ(table_prime(0), 0);
    EXPECT_EQ(table_prime(1), 2);
    EXPECT_EQ(table_prime(2), 3);
}

TEST(PrimeTable, EachCallAppendsExactlyTheNextPrime) {
    for_both_engines([](bool literal) {
        const std::int64_t expected[] = {5, 7, 11, 13, 17, 19, 23, 29};  // 25 is never appended
        for (std::int64_t rank = 3; rank <= 10; ++rank) {
            EXPECT_EQ(next_prime(), 1);
            EXPECT_EQ(table_prime_count(), rank) << "literal " << literal;
            EXPECT_EQ(table_prime(rank), expected[rank - 3]) << "literal " << literal;
        }
    });
}

TEST(PrimeTable, ThousandthCallGives7933) {
    for_both_engines([](bool literal) {
        for (int call = 0; call < 1000; ++call) next_prime();
        EXPECT_EQ(table_prime_count(), 1002) << "literal " << literal;
        EXPECT_EQ(table_prime(1002), 7933) << "literal " << literal;
    });
}

// The table's history under a random mix of everything that extends it: every step must
// leave the same table in both engines.
struct Step {
    int kind;  // 0 next_prime, 1 to rank, 2 past value, 3 prime_test_value, 4 prime_test_big
    std::int64_t operand;
};

std::vector<std::int64_t> replay(const std::vector<Step>& steps, std::int64_t capacity, std::vector<int>& answers) {
    restart_prime_table(capacity);
    std::vector<std::int64_t> history;
    for (const Step& step : steps) {
        int answer = -1;
        try {
            switch (step.kind) {
                case 0: next_prime(); break;
                case 1: extend_table_to_rank(step.operand); break;
                case 2: extend_table_past(step.operand); break;
                case 3: test_value = step.operand; answer = prime_test_value(); break;
                case 4: test_big = NTL::conv<NTL::ZZ>(static_cast<long>(step.operand)); answer = prime_test_big(); break;
            }
        } catch (const PrimeTableFull&) {
            answer = -2;
        }
        answers.push_back(answer);
        history.push_back(table_prime_count());
        history.push_back(table_last_prime());
    }
    for (std::int64_t rank = 1; rank <= table_prime_count(); ++rank) history.push_back(table_prime(rank));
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
        literal_algorithms = true;
        const auto literal = replay(steps, capacity, literal_answers);
        literal_algorithms = false;
        const auto fast = replay(steps, capacity, fast_answers);
        EXPECT_EQ(literal_answers, fast_answers) << "round " << round;
        EXPECT_EQ(literal, fast) << "round " << round;
    }
    restart_prime_table(0);
}

}  // namespace

namespace {

// The fast engine answers for ranks and values it never stored: published values of the
// n-th prime and of pi(x), and, around a far frontier, ranks and primes that agree with
// each other whichever side of a checkpoint they are reached from.
TEST(PrimeTable, FrontierReadsFarRanksAndValues) {
    restart_prime_table(0);
    extend_table_to_rank(1000000005);
    EXPECT_EQ(table_prime_count(), 1000000005);
    EXPECT_EQ(table_prime(1000000000), 22801763489);   // the 10^9-th prime
    EXPECT_EQ(table_rank_at_most(22801763489), 1000000000);
    EXPECT_EQ(table_rank_at_most(1000000000), 50847534);  // pi(10^9)
    EXPECT_EQ(table_prime(50847534), 999999937);          // the largest prime below 10^9
    EXPECT_EQ(table_rank_at_most(10000000000), 455052511);  // pi(10^10)

    std::int64_t previous = table_prime(999997000);
    for (std::int64_t rank = 999997001; rank <= 1000000005; rank += 97) {
        const std::int64_t prime = table_prime(rank);
        EXPECT_LT(previous, prime);
        EXPECT_EQ(table_rank_at_most(prime), rank);
        EXPECT_EQ(table_rank_at_most(prime - 1), rank - 1);
        previous = prime;
    }
    std::vector<std::int64_t> streamed;
    for_each_table_prime(999999990, 1000000005, [&](std::int64_t first, std::span<const std::int64_t> primes) {
        EXPECT_EQ(first, 999999990 + static_cast<std::int64_t>(streamed.size()));
        streamed.insert(streamed.end(), primes.begin(), primes.end());
    });
    ASSERT_EQ(streamed.size(), 16u);
    EXPECT_EQ(streamed[10], 22801763489);
    EXPECT_EQ(streamed.back(), table_last_prime());
    restart_prime_table(0);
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
    restart_prime_table(0);
    extend_table_to_rank(largest_table_rank);
    EXPECT_EQ(table_last_prime(), largest_table_prime);
    const auto below_top = flint_primes_next_to(largest_table_prime, true, 300);
    for (std::size_t i = 0; i < below_top.size(); i += 23) {
        const std::int64_t rank = largest_table_rank - 1 - static_cast<std::int64_t>(i);
        EXPECT_EQ(table_prime(rank), below_top[i]) << rank;
        EXPECT_EQ(table_rank_at_most(below_top[i]), rank);
        EXPECT_EQ(table_rank_at_most(below_top[i] - 1), rank - 1);
    }
    EXPECT_EQ(table_rank_at_most(largest_table_prime - 1), largest_table_rank - 1);

    // π(2^61) counts the Mersenne prime 2^61 - 1, the last prime up to 2^61.
    constexpr std::int64_t pi_2_61 = 55890484045084135;
    constexpr std::int64_t mersenne_61 = (std::int64_t{1} << 61) - 1;
    EXPECT_EQ(table_prime(pi_2_61), mersenne_61);
    EXPECT_EQ(table_rank_at_most(mersenne_61), pi_2_61);
    EXPECT_EQ(table_rank_at_most(mersenne_61 - 1), pi_2_61 - 1);
    const auto above_2_61 = flint_primes_next_to(mersenne_61, false, 3);
    EXPECT_EQ(table_prime(pi_2_61 + 3), above_2_61[2]);
    EXPECT_EQ(table_rank_at_most(above_2_61[2] + 1), pi_2_61 + 3);

    // A frontier moved by value near 10^18: its rank comes from π(10^18) and the primes
    // counted between, then the ranks below π(10^18) from it as well.
    constexpr std::int64_t pi_10_18 = 24739954287740860;
    constexpr std::int64_t ten_18 = 1000000000000000000;
    restart_prime_table(0);
    extend_table_past(ten_18 + 1000);
    const auto above = flint_primes_next_to(ten_18, false, 30);
    std::int64_t up_to_1000 = 0;
    while (above[static_cast<std::size_t>(up_to_1000)] <= ten_18 + 1000) ++up_to_1000;
    EXPECT_EQ(table_last_prime(), above[static_cast<std::size_t>(up_to_1000)]);
    EXPECT_EQ(table_prime_count(), pi_10_18 + up_to_1000 + 1);
    const auto below = flint_primes_next_to(ten_18 + 1, true, 40);
    for (std::size_t i = 0; i < below.size(); i += 13)
        EXPECT_EQ(table_prime(pi_10_18 - static_cast<std::int64_t>(i)), below[i]) << i;
    EXPECT_EQ(table_rank_at_most(ten_18), pi_10_18);
    restart_prime_table(0);
}

// Far enough below the top that the gap is sieved, not stepped: the count down from the
// top and the primes collected down from its rank must meet at the same prime.
TEST(PrimeTable, FrontierSievesLongGapsBelowTheTop) {
    restart_prime_table(0);
    extend_table_to_rank(largest_table_rank);
    const std::int64_t value = largest_table_prime - 10000000;
    EXPECT_EQ(table_prime(table_rank_at_most(value)), flint_primes_next_to(value + 1, true, 1).front());
    restart_prime_table(0);
}

// A frontier moved by value has no rank until one is asked for; then it is exact.
TEST(PrimeTable, FrontierMovedByValueIsCountedWhenAsked) {
    restart_prime_table(0);
    extend_table_past(1000000000000);
    EXPECT_EQ(table_last_prime(), 1000000000039);  // the first prime above 10^12
    EXPECT_EQ(table_prime_count(), 37607912019);   // pi(10^12) + 1
    EXPECT_EQ(table_prime(37607912018), 999999999989);
    EXPECT_THROW(extend_table_past(largest_table_prime), PrimeLimitReached);
    EXPECT_THROW(extend_table_to_rank(largest_table_rank + 1), PrimeLimitReached);
    EXPECT_EQ(table_last_prime(), 1000000000039);
    restart_prime_table(0);
}

// A command that must leave the table as it found it retreats to the extent it read, in
// both engines: the last prime, its rank, and the primes below it as before.
TEST(PrimeTable, ExtentPutBackIsTheTableAsFound) {
    for (const bool literal : {true, false}) {
        SCOPED_TRACE(literal ? "literal" : "fast");
        literal_algorithms = literal;
        restart_prime_table(0);
        extend_table_to_rank(1000);
        const TableExtent found = table_extent();
        extend_table_past(20000);
        EXPECT_GT(table_prime_count(), 1000);
        retreat_table_to(found.last_prime, found.prime_count);
        EXPECT_EQ(table_last_prime(), 7919);
        EXPECT_EQ(table_prime_count(), 1000);
        EXPECT_EQ(table_prime(999), 7907);
        next_prime();
        EXPECT_EQ(table_last_prime(), 7927);  // grows again from there
        literal_algorithms = false;
        restart_prime_table(0);
    }
}

}  // namespace
