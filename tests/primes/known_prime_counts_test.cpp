#include "primes/known_prime_counts.h"

#include "primes/prime_counting.h"
#include "primes/prime_table.h"

#include <flint/ulong_extras.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The published values, typed here from their sources rather than from the program's
// table: π(10^k) from OEIS A006880 and π(2^k) from OEIS A007053, for 2^21 and above.
// π(2^63) is the rank of the last prime below 2^63.
const std::map<std::int64_t, std::int64_t> published = {
    {10'000'000, 664579},
    {100'000'000, 5761455},
    {1'000'000'000, 50847534},
    {10'000'000'000, 455052511},
    {100'000'000'000, 4118054813},
    {1'000'000'000'000, 37607912018},
    {10'000'000'000'000, 346065536839},
    {100'000'000'000'000, 3204941750802},
    {1'000'000'000'000'000, 29844570422669},
    {10'000'000'000'000'000, 279238341033925},
    {100'000'000'000'000'000, 2623557157654233},
    {1'000'000'000'000'000'000, 24739954287740860},
    {std::int64_t{1} << 21, 155611},
    {std::int64_t{1} << 22, 295947},
    {std::int64_t{1} << 23, 564163},
    {std::int64_t{1} << 24, 1077871},
    {std::int64_t{1} << 25, 2063689},
    {std::int64_t{1} << 26, 3957809},
    {std::int64_t{1} << 27, 7603553},
    {std::int64_t{1} << 28, 14630843},
    {std::int64_t{1} << 29, 28192750},
    {std::int64_t{1} << 30, 54400028},
    {std::int64_t{1} << 31, 105097565},
    {std::int64_t{1} << 32, 203280221},
    {std::int64_t{1} << 33, 393615806},
    {std::int64_t{1} << 34, 762939111},
    {std::int64_t{1} << 35, 1480206279},
    {std::int64_t{1} << 36, 2874398515},
    {std::int64_t{1} << 37, 5586502348},
    {std::int64_t{1} << 38, 10866266172},
    {std::int64_t{1} << 39, 21151907950},
    {std::int64_t{1} << 40, 41203088796},
    {std::int64_t{1} << 41, 80316571436},
    {std::int64_t{1} << 42, 156661034233},
    {std::int64_t{1} << 43, 305761713237},
    {std::int64_t{1} << 44, 597116381732},
    {std::int64_t{1} << 45, 1166746786182},
    {std::int64_t{1} << 46, 2280998753949},
    {std::int64_t{1} << 47, 4461632979717},
    {std::int64_t{1} << 48, 8731188863470},
    {std::int64_t{1} << 49, 17094432576778},
    {std::int64_t{1} << 50, 33483379603407},
    {std::int64_t{1} << 51, 65612899915304},
    {std::int64_t{1} << 52, 128625503610475},
    {std::int64_t{1} << 53, 252252704148404},
    {std::int64_t{1} << 54, 494890204904784},
    {std::int64_t{1} << 55, 971269945245201},
    {std::int64_t{1} << 56, 1906879381028850},
    {std::int64_t{1} << 57, 3745011184713964},
    {std::int64_t{1} << 58, 7357400267843990},
    {std::int64_t{1} << 59, 14458792895301660},
    {std::int64_t{1} << 60, 28423094496953330},
    {std::int64_t{1} << 61, 55890484045084135},
    {std::int64_t{1} << 62, 109932807585469973},
    {9223372036854775783, 216289611853439384},
};

// Every checkpoint is a published value, and every published value is a checkpoint; the
// checkpoints are in order and the last is the top of the table.
TEST(KnownPrimeCounts, AreThePublishedValues) {
    const auto known = known_prime_counts();
    ASSERT_FALSE(known.empty());
    EXPECT_GE(known.front().value, static_cast<std::int64_t>(small_prime_limit));
    for (std::size_t i = 1; i < known.size(); ++i) {
        EXPECT_LT(known[i - 1].value, known[i].value) << i;
        EXPECT_LT(known[i - 1].count, known[i].count) << i;
    }
    EXPECT_EQ(known.back().value, largest_table_prime);
    EXPECT_EQ(known.back().count, largest_table_rank);

    std::map<std::int64_t, std::int64_t> table;
    for (const KnownPrimeCount& k : known) table[k.value] = k.count;
    EXPECT_EQ(table, published);
}

// Up to 10^15 the counting library answers in seconds.
TEST(KnownPrimeCounts, AgreeWithTheCountingLibraryUpTo10To15) {
    for (const KnownPrimeCount& k : known_prime_counts()) {
        if (k.value > 1'000'000'000'000'000) break;
        EXPECT_EQ(prime_pi(k.value), k.count) << "pi(" << k.value << ")";
    }
}

// The top point: 9223372036854775783 is prime and the last one below 2^63.
TEST(KnownPrimeCounts, TopPointIsTheLastPrimeBelow2To63) {
    EXPECT_NE(n_is_prime(static_cast<ulong>(largest_table_prime)), 0);
    for (std::uint64_t n = static_cast<std::uint64_t>(largest_table_prime) + 1; n < (std::uint64_t{1} << 63); ++n)
        EXPECT_EQ(n_is_prime(n), 0) << n;
}


}  // namespace
