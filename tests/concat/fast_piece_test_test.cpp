// The fast concatenation road against the literal one: the 64-bit test at the edge of the
// table's square, and whole dialogues (one-number analyses, range searches in modes 2 and
// 3, count-only and full list) run first on a table of the literal engine, then on one of
// the fast engine, each table carrying over from step to step. Every step must print the same
// bytes and leave the same prime table (its prime count and last prime). The searches meet
// values above the table's square (fresh tables, large values at once) as well as below.
#include "concat/fast_piece_test.h"

#include "concat/concat_analyse_number.h"
#include "concat/concat_menu.h"
#include "concat/concat_search_range.h"
#include "input/console_input.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "primes/primality.h"
#include "primes/prime_math.h"
#include "primes/prime_table.h"
#include "output/output.h"

#include <NTL/ZZ.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Leaves the process as the other tests expect it: standard input, no capture.
class FastConcat : public ::testing::Test {
protected:
    void SetUp() override { load_catalogue(2); }
    void TearDown() override {
        out::take_capture();
        console::use_standard_input();
    }
};

// Around P^2 the shortcut hands over to prime_test_u64: n = P^2 is composite with its
// stop at P, n = q^2 for the next prime q needs q. Each n is tested on a table that ends
// at P, once by the walk and once by TablePrimeTest, with bitmaps that end below, inside
// and beyond the range.
TEST_F(FastConcat, TableTestMatchesTheWalkAroundTheTableSquare) {
    // One literal table, taken back to 2 and 3 before each walk: its storage is reserved once.
    PrimeTable walked = make_prime_table(TableEngine::literal);
    for (std::uint64_t bitmap_limit : {0, 5000, 20000}) {
        const PrimeBitmap bitmap(bitmap_limit);
        for (std::int64_t last_prime : {3, 7, 11, 97, 101}) {
            for (std::uint64_t n = 0; n < 12000; ++n) {
                retreat_table_to(walked, 3, 2);
                extend_table_to_prime(walked, last_prime);
                const int walk_answer = literal_prime_test_big(walked, NTL::conv<NTL::ZZ>(static_cast<long>(n)));
                const std::int64_t walk_count = table_prime_count(walked);

                PrimeTable table = make_prime_table(TableEngine::fast);
                extend_table_to_prime(table, last_prime);
                TablePrimeTest fast(table, bitmap);
                ASSERT_EQ(fast(n), walk_answer == 1) << n << " P=" << last_prime << " bitmap " << bitmap_limit;
                ASSERT_EQ(table_prime_count(table), walk_count) << n << " P=" << last_prime << " bitmap " << bitmap_limit;
            }
        }
    }
}

struct Step {
    int choice;         // 1: one number; 2 or 3: search mode
    std::string input;  // the answers of one pass of the dialogue
};

struct Outcome {
    std::string output;
    std::int64_t prime_count;
    std::int64_t last_prime;
    bool table_full;
    bool operator==(const Outcome&) const = default;
};

std::vector<Outcome> run_steps(bool literal, const std::vector<Step>& steps, std::int64_t table_capacity = 0) {
    PrimeTable table = make_prime_table(literal ? TableEngine::literal : TableEngine::fast, table_capacity);
    InputState input;
    ConcatWork concat;
    std::vector<Outcome> outcomes;
    for (const Step& step : steps) {
        console::use_string_input(step.input);
        out::start_capture();
        bool full = false;
        try {
            if (step.choice == 1)
                concat_analyse_number(input, table, concat.analysis);
            else
                concat_search_range(input, table, concat.search, step.choice);
        } catch (const PrimeTableFull&) {
            full = true;
        }
        outcomes.push_back({out::take_capture(), table_prime_count(table), table_last_prime(table), full});
    }
    return outcomes;
}

void expect_same_outcomes(const std::vector<Step>& steps, std::int64_t table_capacity = 0) {
    const std::vector<Outcome> literal = run_steps(true, steps, table_capacity);
    const std::vector<Outcome> fast = run_steps(false, steps, table_capacity);
    ASSERT_EQ(literal.size(), fast.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i) + " choice " + std::to_string(steps[i].choice) + ": " + steps[i].input);
        EXPECT_EQ(fast[i].output, literal[i].output);
        EXPECT_EQ(fast[i].prime_count, literal[i].prime_count);
        EXPECT_EQ(fast[i].last_prime, literal[i].last_prime);
        EXPECT_EQ(fast[i].table_full, literal[i].table_full);
    }
}

Step one_number(const std::string& n) { return {1, n + "\n0\n"}; }

Step search(int mode, std::uint64_t lo, std::uint64_t hi, bool count_only) {
    return {mode, std::to_string(lo) + "\n" + std::to_string(hi) + "\n" + (count_only ? "1" : "0") + "\n"};
}

// Digits weighted towards prime digits, 1 and 0, so that prime pieces, pieces with
// leading zeros and decompositions abound.
std::string random_number(std::mt19937_64& rng, int max_digits) {
    static const char weighted[] = "00112233355777999468";
    std::string s(1, static_cast<char>('1' + rng() % 9));
    const int n = 1 + static_cast<int>(rng() % static_cast<std::uint64_t>(max_digits));
    while (static_cast<int>(s.size()) < n) s += weighted[rng() % (sizeof weighted - 1)];
    return s;
}

// 3725205000220502250020025: 25 digits, its prefixes of 20 digits and more exceed 2^64.
// Every piece that ends after the second digit ends in 0, 2, 4, 5, 6 or 8, so the walk
// stops at 2, 3 or 5 on each long one, and the pieces of value 2 and 5 (2, 02, 005, ...)
// make decompositions such as 37 2 5 2 05 ... The same holds for its shorter companions
// at the edge of the native road: 19 digits (below 10^19), 20 digits above 2^64 (a
// multiple of 5 whose remainder modulo 2^64 is prime, so that a value read with
// wrap-around would be taken for a prime), and 20 digits below 2^64.
constexpr const char* long_number = "3725205000220502250020025";
constexpr const char* edge_numbers[] = {"3725205000220502250", "37048442008288452805", "11252050002205022500"};

TEST_F(FastConcat, OneNumberAnalysesMatchTheLiteralRoad) {
    std::vector<Step> steps;
    for (const char* n : {"121", "2", "1", "23", "3137", "203", "2003", "10007", "1000", "403", "4037", "1111",
                          "9409", "97", "10201", "11881", long_number})
        steps.push_back(one_number(n));
    for (const char* n : edge_numbers) steps.push_back(one_number(n));
    std::mt19937_64 rng(20260417);
    for (int i = 0; i < 400; ++i) steps.push_back(one_number(random_number(rng, 12)));
    steps.push_back(one_number(long_number));
    expect_same_outcomes(steps);
}

TEST_F(FastConcat, SearchesMatchTheLiteralRoad) {
    // Magnitudes in increasing order from a fresh table, so that each range meets a table
    // that its larger pieces must extend.
    std::vector<Step> growing;
    std::mt19937_64 rng(77);
    for (int k = 0; k <= 8; ++k) {
        std::uint64_t magnitude = 1;
        for (int i = 0; i < k; ++i) magnitude *= 10;
        for (int i = 0; i < 4; ++i) {
            const std::uint64_t lo = magnitude + rng() % (9 * magnitude);
            growing.push_back(search(2 + static_cast<int>(rng() % 2), lo, lo + 150 + rng() % 250, rng() % 2 == 0));
        }
    }
    expect_same_outcomes(growing);

    std::vector<Step> steps = {
        // Mode 3 ranges that end inside a prime gap, on a fresh table: the squares 25, 121
        // and 1369 = 37^2 extend it, and no prime after them does it instead.
        search(3, 24, 28, true),
        search(3, 120, 122, false),
        search(3, 1368, 1370, true),
        // A table meeting large values at once: most pieces are above P^2.
        search(2, 999999700, 1000000100, false),
        search(3, 1, 400, false),
        search(2, 1, 400, true),
        search(3, 1, 400, true),
        search(2, 9950, 10050, false),  // digit counts change inside the ranges
        search(3, 99999900, 100000100, false),
        // From 19 to 20 digits: 9...9 and 10^19 + 1 = 11 x 909090909090909091 begin with
        // no prime piece, so the walks stop after the first position.
        search(2, 9999999999999999998ULL, 10000000000000000002ULL, false),
        search(3, 9999999999999999998ULL, 10000000000000000002ULL, true),
        search(3, 5, 5, false),
        search(2, 23, 23, true),
    };
    // Values of 19, 20 and 25 digits, the last digit 4, 5 or 6: pieces and, in mode 3, the
    // value test on the native and ZZ roads.
    for (const std::string& number : {std::string(long_number), std::string(edge_numbers[0]),
                                      std::string(edge_numbers[1]), std::string(edge_numbers[2])}) {
        const std::string base = number.substr(0, number.size() - 1);
        for (int mode : {2, 3})
            for (const char* count : {"0", "1"})
                steps.push_back({mode, base + "4\n" + base + "6\n" + count + "\n"});
    }
    expect_same_outcomes(steps);
}

// Every search below starts on a fresh table (last prime 3), so that its first values are
// far above P^2 and must be scanned in full, while the rest of a range mostly falls below
// P^2 and has its rows filled on demand. In 19114, 1389726, 61105809 and 39688245 a piece
// that no chain of prime pieces reaches takes the table further than the pieces the walk
// reaches: the walk of 19114 tries 19 11 4 and 191 14, never the second position, whose
// piece 911 takes the table to 31.
TEST_F(FastConcat, SearchesFromAFreshTableMatchTheLiteralRoad) {
    for (std::uint64_t value : {19114ULL, 1389726ULL, 61105809ULL, 39688245ULL}) {
        for (bool count_only : {true, false}) {
            expect_same_outcomes({search(2, value, value, count_only)});
            expect_same_outcomes({search(2, value, value + 40, count_only)});
        }
    }
    std::mt19937_64 rng(2024);
    for (int i = 0; i < 300; ++i) {
        std::uint64_t magnitude = 10;
        for (int k = rng() % 8; k > 0; --k) magnitude *= 10;
        const std::uint64_t lo = magnitude + rng() % (9 * magnitude);
        expect_same_outcomes({search(2 + static_cast<int>(rng() % 2), lo, lo + rng() % 30, rng() % 2 == 0)});
    }
}

}  // namespace
