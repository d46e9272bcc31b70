// The fast range walk against the literal one, called directly: random ranges at several
// heights, both modes, count-only and full list, each from a fresh table (its first values
// far above P^2, whose tests grow it) and from a table already past the range's root
// (nothing may grow it). The two walks must print the same bytes, find the same total and
// leave the table at the same last prime. The literal walk runs with the fast primality
// tests, whose answers and stops are checked against the trial-division walks elsewhere.
#include "concat/range_walks.h"

#include "concat/number_digits.h"
#include "output/output.h"
#include "primes/prime_math.h"
#include "primes/prime_table.h"

#include <NTL/ZZ.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

struct Walked {
    std::string output;
    std::int64_t total;
    std::int64_t last_prime;
    std::int64_t prime_count;
};

enum class Table { fresh, past_root };

struct Search {
    int mode;
    std::uint64_t low, high;
    bool count_only;
    Table table;
};

std::string describe(const Search& s) {
    return "mode " + std::to_string(s.mode) + ", " + std::to_string(s.low) + " .. " + std::to_string(s.high) +
           (s.count_only ? ", count only" : ", full list") + (s.table == Table::fresh ? ", fresh table" : ", grown table");
}

Walked walk(bool fast, const Search& s) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    if (s.table == Table::past_root) extend_table_past(table, static_cast<std::int64_t>(isqrt_u64(s.high)) + 1);
    const NTL::ZZ range_low = NTL::conv<NTL::ZZ>(std::to_string(s.low).c_str());
    const NTL::ZZ range_high = NTL::conv<NTL::ZZ>(std::to_string(s.high).c_str());
    NTL::ZZ work;
    DecompositionTables tables(count_digits(range_high, work));
    const ValueRules rules = value_rules(s.mode, s.count_only);
    out::start_capture();
    const RangeResult result = fast ? fast_range_walk(table, tables, range_low, range_high, rules)
                                    : literal_range_walk(table, tables, range_low, range_high, rules);
    return {out::take_capture(), result.qualifying_total, table_last_prime(table), table_prime_count(table)};
}

class RangeWalks : public ::testing::Test {
protected:
    void TearDown() override { out::take_capture(); }
};

// Each row draws ranges of widest / 2 to widest values starting in [low, low + spread).
struct Height {
    const char* name;
    std::uint64_t low;
    std::uint64_t spread;
    std::uint64_t widest;
    int ranges;
};

TEST_F(RangeWalks, FastWalkMatchesTheLiteralWalk) {
    constexpr std::uint64_t two_to_63 = std::uint64_t{1} << 63;
    std::vector<Height> heights = {
        {"below 10^3", 1, 999, 300, 12},
        {"from 1", 1, 1, 20000, 1},
        {"near 10^12", 1000000000000ULL - 50000, 100000, 400, 6},
        {"inside 10^12", 1000000000000ULL, 999000000000ULL, 300, 4},
        {"10^9, wide enough to sieve windows of values", 1000000000ULL, 1000000, 8000, 1},
        {"near 2^63", two_to_63 - 100000, 200000, 150, 4},
        {"below 10^19, across the native end", 9999999999999999700ULL, 250, 200, 2},
    };
    // Ranges across each power of ten: the digit count changes inside them.
    std::uint64_t power = 10;
    for (int k = 1; k <= 18; ++k, power *= 10) heights.push_back({"across a power of ten", power > 120 ? power - 120 : 1, 100, 240, 1});

    std::mt19937_64 rng(2063);
    for (const Height& h : heights) {
        for (int r = 0; r < h.ranges; ++r) {
            const std::uint64_t low = h.low + rng() % h.spread;
            const std::uint64_t high = low + h.widest / 2 + rng() % (h.widest / 2);
            for (int mode : {2, 3})
                for (bool count_only : {true, false})
                    for (Table table : {Table::fresh, Table::past_root}) {
                        const Search search{mode, low, high, count_only, table};
                        SCOPED_TRACE(std::string(h.name) + ": " + describe(search));
                        const Walked literal = walk(false, search);
                        const Walked fast = walk(true, search);
                        ASSERT_EQ(fast.total, literal.total);
                        ASSERT_EQ(fast.output, literal.output);
                        ASSERT_EQ(fast.last_prime, literal.last_prime);
                        ASSERT_EQ(fast.prime_count, literal.prime_count);
                    }
        }
    }
}

// A listed search remembers, with each value it prints, where the table stands if the
// screen ends with that value: as a search that ended there leaves it. After Ctrl-C the
// main menu puts the table back to the extent of the last value shown, so for every value
// printed here, a search from the same start ending at it must leave the table at the
// extent its list remembers. Past the largest prime below 2^63 the search leaves the table
// as it found it, and so must what its list remembers.
TEST_F(RangeWalks, TheListRemembersWhereASearchEndingAtEachValueLeavesTheTable) {
    struct Range {
        const char* low;
        const char* high;
    };
    const Range ranges[] = {
        {"1", "120"},
        {"1099511627700", "1099511628000"},
        {"9223372036854775760", "9223372036854775830"},
        {"371701411834604692317316873037158841051", "371701411834604692317316873037158841063"},
    };
    for (const bool fast : {false, true}) {
        for (const Range& range : ranges) {
            for (const int mode : {2, 3}) {
                SCOPED_TRACE(std::string(fast ? "fast" : "literal") + ", mode " + std::to_string(mode) + ", " +
                             range.low + " .. " + range.high);
                const NTL::ZZ low = NTL::conv<NTL::ZZ>(range.low);
                const NTL::ZZ high = NTL::conv<NTL::ZZ>(range.high);
                if (!fast && NTL::NumBits(high) > 64) continue;  // the literal walk's far pieces take hours
                NTL::ZZ work;
                DecompositionTables tables(count_digits(high, work));
                auto search = [&](PrimeTable& table, const NTL::ZZ& to, bool count_only, ValueList* list) {
                    const ValueRules rules = value_rules(mode, count_only);
                    return fast ? fast_range_walk(table, tables, low, to, rules, list)
                                : literal_range_walk(table, tables, low, to, rules, list);
                };
                // The values printed between the bounds, each then the end of a search of its own.
                PrimeTable listing_table = make_prime_table(TableEngine::fast);
                out::start_capture();
                search(listing_table, high, false, nullptr);
                const std::string printed = out::take_capture();
                std::vector<std::string> values;
                for (std::size_t at = 0, bracket; (bracket = printed.find('[', at)) != std::string::npos;
                     at = printed.find("  ", bracket) + 2)
                    values.push_back(printed.substr(at, bracket - at));
                ASSERT_FALSE(values.empty());
                for (const std::string& value : values) {
                    SCOPED_TRACE("ending at " + value);
                    const NTL::ZZ end = NTL::conv<NTL::ZZ>(value.c_str());
                    PrimeTable listed = make_prime_table(TableEngine::fast);
                    ValueList list;
                    out::start_capture();
                    search(listed, end, false, &list);
                    out::flush();
                    const std::optional<TableExtent> remembered = list.settle_interrupted();
                    out::take_capture();
                    ASSERT_TRUE(remembered.has_value());

                    PrimeTable counted = make_prime_table(TableEngine::fast);
                    search(counted, end, true, nullptr);
                    EXPECT_EQ(remembered->last_prime, table_last_prime(counted));
                    if (remembered->prime_count != 0) {
                        EXPECT_EQ(remembered->prime_count, table_prime_count(counted));
                    }
                }
            }
        }
    }
}

}  // namespace
