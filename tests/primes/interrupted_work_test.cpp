// A command stopped by Ctrl-C leaves the prime table at an extent that the one-prime-at-a-
// time generator could have reached: every rank up to the count holds its prime, and the
// table grows on from there exactly. The long loops of the reference build stop at their
// next checkpoint; the fast table puts back a frontier whose rank the command was counting.
#include "bounds/bounds_walk.h"
#include "factor/local_walk.h"
#include "primes/primality.h"
#include "primes/prime_table.h"
#include "runtime/interrupt.h"
#include "support/plain_primes.h"

#include <NTL/ZZ.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Ctrl-C pressed before the work starts: the first checkpoint stops it.
struct CtrlCPressed {
    CtrlCPressed() { interrupt_requested = 1; }
    ~CtrlCPressed() { interrupt_requested = 0; }
};

void expect_exact_table(const std::vector<std::int64_t>& oracle, const char* name) {
    const std::int64_t count = table_prime_count();
    ASSERT_LE(count, static_cast<std::int64_t>(oracle.size())) << name;
    for (std::int64_t rank = 1; rank <= count; ++rank)
        ASSERT_EQ(table_prime(rank), oracle[static_cast<std::size_t>(rank - 1)]) << name << ", rank " << rank;
}

TEST(InterruptedWork, ReferenceLoopsStopWithAWholeTableThatGrowsOnExactly) {
    const std::vector<std::int64_t> oracle = plain_primes(1'000'000);
    struct Case {
        const char* name;
        std::function<void()> work;
    };
    const Case cases[] = {
        {"listing to a rank", [] { extend_table_to_rank(50'000); }},
        {"listing past a value", [] { extend_table_past(600'000); }},
        {"primality walk", [] {  // a prime whose walk takes 3401 trials
             test_value = 1'000'000'007;
             prime_test_value();
         }},
        {"factorisation walk", [] {
             LocalWalk walk;
             walk.run(session_table(), NTL::conv<NTL::ZZ>(1'000'000'007L));
         }},
        {"bounds walk", [] {
             std::int64_t candidate = 1, found = 0;
             walk_primes_between(session_table(), candidate, 600'000, 1, found, [](std::span<const std::int64_t>) {});
         }},
    };
    literal_algorithms = true;
    for (const Case& c : cases) {
        restart_prime_table(0);
        {
            CtrlCPressed ctrl_c;
            EXPECT_THROW(c.work(), CommandInterrupted) << c.name;
        }
        expect_exact_table(oracle, c.name);
        extend_table_to_rank(table_prime_count() + 2000);
        expect_exact_table(oracle, c.name);
    }
    literal_algorithms = false;
    restart_prime_table(0);
}

TEST(InterruptedWork, FastTablePutsBackTheFrontierOfAnAbandonedRankCount) {
    // Its rank: a minute of counting, far from every published count the table starts from.
    constexpr std::int64_t far_value = 300'000'000'000'000'000;
    literal_algorithms = false;
    restart_prime_table(0);
    extend_table_to_rank(1000);

    // The command moves the frontier without ranks, then its count of the rank is stopped.
    ++command_serial;
    extend_table_past(far_value);
    {
        CtrlCPressed ctrl_c;
        EXPECT_THROW(table_prime_count(), CommandInterrupted);
    }
    EXPECT_EQ(table_last_prime(), 7919);
    EXPECT_EQ(table_prime_count(), 1000);

    // A frontier that an earlier command moved stays where that command left it.
    extend_table_past(far_value);
    ++command_serial;
    {
        CtrlCPressed ctrl_c;
        EXPECT_THROW(table_prime_count(), CommandInterrupted);
    }
    EXPECT_GT(table_last_prime(), far_value);
    restart_prime_table(0);
}

}  // namespace
