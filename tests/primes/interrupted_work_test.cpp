// A command stopped by Ctrl-C leaves the prime table at an extent that the one-prime-at-a-
// time generator could have reached: every rank up to the count holds its prime, and the
// table grows on from there exactly. The long loops of the reference build stop at their
// next checkpoint; the fast table keeps a frontier whose count was stopped, and goes back
// from it to an extent it knew.
#include "bounds/bounds_walk.h"
#include "factor/local_walk.h"
#include "primes/primality.h"
#include "primes/prime_table.h"
#include "runtime/interrupt.h"
#include "support/plain_primes.h"

#include <NTL/ZZ.h>
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

namespace {

// Ctrl-C pressed before the work starts: the first checkpoint stops it.
struct CtrlCPressed {
    CtrlCPressed() { interrupt_requested = 1; }
    ~CtrlCPressed() { interrupt_requested = 0; }
};

void expect_exact_table(PrimeTable& table, const std::vector<std::int64_t>& oracle, const char* name) {
    const std::int64_t count = table_prime_count(table);
    ASSERT_LE(count, static_cast<std::int64_t>(oracle.size())) << name;
    for (std::int64_t rank = 1; rank <= count; ++rank)
        ASSERT_EQ(table_prime(table, rank), oracle[static_cast<std::size_t>(rank - 1)]) << name << ", rank " << rank;
}

TEST(InterruptedWork, ReferenceLoopsStopWithAWholeTableThatGrowsOnExactly) {
    const std::vector<std::int64_t> oracle = plain_primes(1'000'000);
    struct Case {
        const char* name;
        std::function<void(PrimeTable&)> work;
    };
    const Case cases[] = {
        {"listing to a rank", [](PrimeTable& table) { extend_table_to_rank(table, 50'000); }},
        {"listing past a value", [](PrimeTable& table) { extend_table_past(table, 600'000); }},
        {"primality walk", [](PrimeTable& table) {  // a prime whose walk takes 3401 trials
             prime_test_value(table, 1'000'000'007);
         }},
        {"factorisation walk", [](PrimeTable& table) {
             LocalWalk walk;
             walk.run(table, NTL::conv<NTL::ZZ>(1'000'000'007L));
         }},
        {"bounds walk", [](PrimeTable& table) {
             std::int64_t candidate = 1, found = 0;
             walk_primes_between(table, candidate, 600'000, 1, found, [](std::span<const std::int64_t>) {});
         }},
    };
    for (const Case& c : cases) {
        PrimeTable table = make_prime_table(TableEngine::literal);
        {
            CtrlCPressed ctrl_c;
            EXPECT_THROW(c.work(table), CommandInterrupted) << c.name;
        }
        expect_exact_table(table, oracle, c.name);
        extend_table_to_rank(table, table_prime_count(table) + 2000);
        expect_exact_table(table, oracle, c.name);
    }
}

TEST(InterruptedWork, FastTableKeepsAFrontierWhoseCountIsStoppedAndGoesBackToAKnownExtent) {
    // Its rank: a minute of counting, far from every published count the table starts from.
    constexpr std::int64_t far_value = 300'000'000'000'000'000;
    PrimeTable table = make_prime_table(TableEngine::fast);
    extend_table_to_rank(table, 1000);
    const TableExtent found = table_extent(table);

    // A stopped count leaves the frontier where the growth left it, its rank still unknown.
    extend_table_past(table, far_value);
    {
        CtrlCPressed ctrl_c;
        EXPECT_THROW(table_prime_count(table), CommandInterrupted);
    }
    EXPECT_GT(table_last_prime(table), far_value);

    // The put-back of -K's command: the extent it found, rank and all, with no count.
    retreat_table_to(table, found.last_prime, found.prime_count);
    EXPECT_EQ(table_last_prime(table), 7919);
    EXPECT_EQ(table_prime_count(table), 1000);
    EXPECT_EQ(table_prime(table, 999), 7907);
}

}  // namespace
