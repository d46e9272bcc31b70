// The literal piece test: pieces decided by prime_test_big, leading zeros dropped from the
// value, and the prime table grown only for the pieces the decomposition procedure tests.
#include "concat/literal_piece_test.h"

#include "concat/enumerate_decompositions.h"
#include "concat/number_digits.h"
#include "primes/prime_table.h"

#include <NTL/ZZ.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr TableEngine both_engines[] = {TableEngine::literal, TableEngine::fast};

TEST(LiteralPieceTest, ValueOfPieceWithLeadingZeros) {
    const std::vector<int> digits = {0, 1, 0, 0, 0, 7, 0, 3};  // 1000703 from position 1
    struct Row {
        int position, length;
        bool prime;
    } rows[] = {
        {2, 1, false},  // 0
        {1, 1, false},  // 1
        {2, 4, true},   // 0007
        {4, 2, true},   // 07
        {6, 2, true},   // 03
        {5, 3, false},  // 070
        {1, 4, false},  // 1000
        {1, 7, false},  // 1000703 = 11 * 90973
        {1, 6, false},  // 100070 even
    };
    for (TableEngine engine : both_engines) {
        PrimeTable table = make_prime_table(engine);
        NTL::ZZ piece_value(99);  // what a longer piece left behind
        for (const Row& r : rows)
            EXPECT_EQ(literal_piece_is_prime(table, digits, r.position, r.length, piece_value), r.prime)
                << r.position << "," << r.length;
    }
}

// The set of pieces tested decides how far the table grows. 810007: no piece at the first
// digit is prime (factors 2, 3 and 11 at most), so the prime piece 10007 further on is
// never tested and the table stops at 11. 410007 begins with 41, so every piece is
// tested, 10007 among them, which takes the table to 101, the first prime above 100.
TEST(LiteralPieceTest, TableGrowsOnlyForTheTestedPieces) {
    struct Row {
        const char* number;
        std::int64_t found, count;
        int last_prime;
    } rows[] = {{"810007", 0, 5, 11}, {"410007", 1, 26, 101}};
    for (TableEngine engine : both_engines) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.number) + (engine == TableEngine::literal ? " literal" : " fast"));
            PrimeTable table = make_prime_table(engine);
            NTL::ZZ work;
            const NTL::ZZ number = NTL::conv<NTL::ZZ>(r.number);
            const int n = count_digits(number, work);
            DecompositionTables tables(n);
            load_digits(number, n, work, tables.digits);
            std::int64_t found = 0;
            int rows_built = 0, stopped = 0;
            enumerate_decompositions(tables, n, {found, rows_built, stopped}, literal_piece_test(table, tables), {},
                                     [](const DecompositionTables&, int) { return false; });
            EXPECT_EQ(found, r.found);  // 410007 = 41 0007
            EXPECT_EQ(table_prime_count(table), r.count);
            EXPECT_EQ(table_last_prime(table), r.last_prime);
        }
    }
}

}  // namespace
