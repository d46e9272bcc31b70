// The scan and the walk on plain digit strings, with an exact primality predicate on the
// piece value: the decompositions and their order against a brute force over every cut,
// the order and extent of the piece tests, the early end, and tables reused across values.
// The piece table filled on demand must give the walk exactly what the full scan gives.
#include "concat/enumerate_decompositions.h"
#include "support/plain_primes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

std::uint64_t piece_value_of(const std::string& s, int first_position, int length) {
    return std::stoull(s.substr(static_cast<std::size_t>(first_position - 1), static_cast<std::size_t>(length)));
}

// One analysis of a digit string, recording every piece test and every decomposition.
struct Analysis {
    std::int64_t found_count = 0;
    int row_count = -1, scan_stopped = -1;
    std::vector<std::pair<int, int>> tests;  // (position, length) in the order asked
    std::vector<std::string> decompositions;  // pieces separated by blanks
    std::size_t tests_before_walk = 0;

    WalkCounters counters() { return {found_count, row_count, scan_stopped}; }
};

std::string chain_text(const std::string& s, const DecompositionTables& t, int depth) {
    std::string text;
    for (int level = 1; level <= depth; ++level) {
        if (level > 1) text += ' ';
        text += s.substr(static_cast<std::size_t>(t.piece_start(level) - 1), static_cast<std::size_t>(t.piece_length(level)));
    }
    return text;
}

void fill_digits(DecompositionTables& t, const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) t.digits[i + 1] = s[i] - '0';
}

// Runs the procedure on `s` in the given tables; the walk ends after `stop_after`
// decompositions when that is above 0.
Analysis analyse(const std::string& s, DecompositionTables& t, std::int64_t stop_after = 0,
                 PieceScan scan = PieceScan::full) {
    Analysis a;
    fill_digits(t, s);
    const int n = static_cast<int>(s.size());
    enumerate_decompositions(
        t, n, a.counters(),
        [&](int p, int length) {
            a.tests.emplace_back(p, length);
            return plain_is_prime(piece_value_of(s, p, length));
        },
        [&] { a.tests_before_walk = a.tests.size(); },
        [&](const DecompositionTables& tables, int depth) {
            a.decompositions.push_back(chain_text(s, tables, depth));
            return stop_after > 0 && a.found_count >= stop_after;
        },
        scan);
    return a;
}

Analysis analyse(const std::string& s, std::int64_t stop_after = 0, PieceScan scan = PieceScan::full) {
    DecompositionTables t(static_cast<int>(s.size()));
    return analyse(s, t, stop_after, scan);
}

constexpr PieceScan both_scans[] = {PieceScan::full, PieceScan::on_demand};

// Every cut of s whose pieces are all prime, in increasing order of the length sequences.
std::vector<std::string> brute_force(const std::string& s) {
    const int n = static_cast<int>(s.size());
    std::vector<std::pair<std::vector<int>, std::string>> found;
    for (std::uint32_t cuts = 0; cuts < (std::uint32_t{1} << (n - 1)); ++cuts) {
        std::vector<int> lengths;
        std::string text;
        bool all_prime = true;
        int start = 0;
        for (int i = 0; i < n; ++i) {
            if (i == n - 1 || ((cuts >> i) & 1U)) {
                const std::string piece = s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i + 1 - start));
                all_prime = all_prime && plain_is_prime(std::stoull(piece));
                lengths.push_back(i + 1 - start);
                text += (text.empty() ? "" : " ") + piece;
                start = i + 1;
            }
        }
        if (all_prime) found.emplace_back(lengths, text);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> texts;
    for (auto& f : found) texts.push_back(f.second);
    return texts;
}

struct DecompositionCase {
    const char* name;
    const char* number;
    std::vector<std::string> expected;
};

TEST(EnumerateDecompositions, KnownNumbersInWalkOrder) {
    const DecompositionCase cases[] = {
        {"single_prime_digit", "2", {"2"}},
        {"composite_digit", "4", {}},
        {"nine", "9", {}},
        {"one_is_not_prime", "1", {}},
        {"two_cuts", "23", {"2 3", "23"}},
        {"shorter_piece_first", "2357", {"2 3 5 7", "23 5 7", "2357"}},
        {"prime_at_every_level", "373", {"3 7 3", "3 73", "37 3", "373"}},
        {"lexicographic_length_order", "3137", {"3 13 7", "3 137", "31 3 7", "31 37", "313 7", "3137"}},
        {"leading_zero_piece", "203", {"2 03"}},
        {"two_leading_zeros", "2003", {"2 003", "2003"}},
        {"zero_then_prime_digit", "307", {"3 07", "307"}},
        {"ones_are_not_prime", "1111", {"11 11"}},
        {"repeated_digit", "222", {"2 2 2"}},
        {"hundred_one", "1013", {"101 3", "1013"}},
        {"no_prime_at_first_digit", "403", {}},
        {"no_prime_at_first_digit_longer", "4037", {}},
        {"later_zero_pieces_unreachable", "10007", {"10007"}},
        {"thousand", "1000", {}},
    };
    for (PieceScan scan : both_scans) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (scan == PieceScan::full ? " full" : " on demand"));
            Analysis a = analyse(c.number, 0, scan);
            EXPECT_EQ(a.decompositions, c.expected);
            EXPECT_EQ(a.found_count, static_cast<std::int64_t>(c.expected.size()));
        }
    }
}

TEST(EnumerateDecompositions, PieceTableOf3137) {
    DecompositionTables t(4);
    fill_digits(t, "3137");
    int row_count = 0, scan_stopped = -1;
    scan_pieces(t, 4, row_count, scan_stopped, [](int p, int length) { return plain_is_prime(piece_value_of("3137", p, length)); });
    ASSERT_EQ(row_count, 4);
    EXPECT_EQ(scan_stopped, 0);
    const std::vector<std::vector<int>> lengths = {{1, 2, 3, 4}, {2, 3}, {1, 2}, {1}};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(t.row_start[r], r);
        for (std::size_t c = 0; c < lengths[r - 1].size(); ++c) EXPECT_EQ(t.row_length(r, static_cast<int>(c) + 1), lengths[r - 1][c]);
        EXPECT_EQ(t.row_length(r, static_cast<int>(lengths[r - 1].size()) + 1), 0);
    }
    EXPECT_EQ(t.row_start[5], 0);
}

// The set and the order of the piece tests decide how far the prime table grows.
TEST(EnumerateDecompositions, EveryPieceTestedInPositionThenLengthOrder) {
    Analysis a = analyse("4113");  // 4 begins no prime but 41 does: the scan goes on
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2},
                                                       {2, 3}, {3, 1}, {3, 2}, {4, 1}};
    EXPECT_EQ(a.tests, expected);
    EXPECT_EQ(a.scan_stopped, 0);
    EXPECT_EQ(a.tests_before_walk, expected.size());
}

TEST(EnumerateDecompositions, ScanStopsAfterFirstPositionWithoutPrimePiece) {
    for (const char* number : {"1000", "403", "4037"}) {
        SCOPED_TRACE(number);
        Analysis a = analyse(number);
        std::vector<std::pair<int, int>> expected;
        for (int length = 1; length <= static_cast<int>(std::string(number).size()); ++length) expected.emplace_back(1, length);
        EXPECT_EQ(a.tests, expected);
        EXPECT_EQ(a.scan_stopped, 1);
        EXPECT_EQ(a.row_count, 0);
        EXPECT_EQ(a.found_count, 0);
    }
}

TEST(EnumerateDecompositions, ActionEndsTheWalk) {
    const std::vector<std::string> all = brute_force("3137");
    for (std::int64_t stop_after : {1, 2, 5}) {
        SCOPED_TRACE(stop_after);
        Analysis a = analyse("3137", stop_after);
        EXPECT_EQ(a.found_count, stop_after);
        EXPECT_EQ(a.decompositions, std::vector<std::string>(all.begin(), all.begin() + stop_after));
    }
}

// Also the on-demand table against the full one, run to the end and ended early: the
// same decompositions in the same order, from a subset of the full scan's piece tests,
// none asked twice.
TEST(EnumerateDecompositions, MatchesBruteForceOnRandomDigitStrings) {
    std::mt19937 rng(20260101);
    const char weighted[] = "0112233355777999468";  // prime digits and 1 often, so that cuts abound
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof weighted) - 2), first(1, 9), size(1, 12);
    for (int trial = 0; trial < 3000; ++trial) {
        std::string s(1, static_cast<char>('0' + first(rng)));
        const int n = size(rng);
        while (static_cast<int>(s.size()) < n) s += weighted[pick(rng)];
        SCOPED_TRACE(s);
        Analysis a = analyse(s);
        const std::vector<std::string> expected = brute_force(s);
        ASSERT_EQ(a.decompositions, expected);
        ASSERT_EQ(a.found_count, static_cast<std::int64_t>(expected.size()));
        for (std::int64_t stop_after : {0, 1, 2}) {
            SCOPED_TRACE(stop_after);
            const Analysis full = stop_after == 0 ? a : analyse(s, stop_after);
            const Analysis lazy = analyse(s, stop_after, PieceScan::on_demand);
            ASSERT_EQ(lazy.decompositions, full.decompositions);
            ASSERT_EQ(lazy.found_count, full.found_count);
            std::vector<std::pair<int, int>> asked = lazy.tests, all = full.tests;
            std::sort(asked.begin(), asked.end());
            std::sort(all.begin(), all.end());
            ASSERT_EQ(std::adjacent_find(asked.begin(), asked.end()), asked.end());
            ASSERT_TRUE(std::includes(all.begin(), all.end(), asked.begin(), asked.end()));
        }
    }
}

// The range search sizes the tables for its upper bound and reuses them for every value,
// scanned in full or filled on demand by turns: what a longer value, or the other way of
// filling, left behind must not leak into the next value.
TEST(EnumerateDecompositions, TablesReusedForShorterNumbers) {
    DecompositionTables shared(12);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> digit(0, 9), size(1, 12);
    const std::string long_first = "373373373373";
    analyse(long_first, shared);
    for (int trial = 0; trial < 1000; ++trial) {
        std::string s(1, static_cast<char>('1' + digit(rng) % 9));
        const int n = size(rng);
        while (static_cast<int>(s.size()) < n) s += static_cast<char>('0' + digit(rng));
        const PieceScan scan = both_scans[rng() % 2];
        SCOPED_TRACE(s + (scan == PieceScan::full ? " full" : " on demand"));
        ASSERT_EQ(analyse(s, shared, 0, scan).decompositions, brute_force(s));
    }
}

}  // namespace
