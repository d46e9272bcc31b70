// The one-number analysis of numbers whose pieces reach past the table's limit: the
// decompositions against a plain enumeration that decides pieces with NTL's own
// Miller-Rabin (an implementation apart from the program's), and the table left alone.
#include "concat/deferred_piece_test.h"

#include "concat/analysis_state.h"
#include "concat/concat_analyse_number.h"
#include "input/console_input.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "output/output.h"
#include "primes/prime_table.h"

#include <NTL/ZZ.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Every decomposition of digits[from..], written as the analysis prints them, after `prefix`.
void plain_decompositions(const std::string& digits, std::size_t from, const std::string& prefix,
                          std::string& printed, long& count) {
    if (from == digits.size()) {
        printed += " ( " + prefix + ") ";
        ++count;
        return;
    }
    for (std::size_t end = from + 1; end <= digits.size(); ++end) {
        const std::string piece = digits.substr(from, end - from);
        if (NTL::ProbPrime(NTL::conv<NTL::ZZ>(piece.c_str()), 40))
            plain_decompositions(digits, end, prefix + piece + " ", printed, count);
    }
}

std::string expected_analysis(const std::string& n, bool note) {
    std::string printed;
    long count = 0;
    plain_decompositions(n, 0, "", printed, count);
    return std::string(message(M071)) + n + " : " + printed + std::string(message(M072)) + std::to_string(count) +
           (note ? table_kept_texts[1] : "") + std::string(message(M073)) + std::string(message(M074));
}

class BeyondTheTable : public ::testing::Test {
protected:
    void SetUp() override { load_catalogue(2); }
    void TearDown() override {
        out::take_capture();
        console::use_standard_input();
    }
};

// 2^127 - 1 (a prime above the square of the largest prime below 2^63) inside numbers of 40
// to 60 digits; the last number has no such prime piece, and its walks stay in the table.
TEST_F(BeyondTheTable, AnalysisAnswersAndLeavesTheTableAlone) {
    const std::string m127 = "170141183460469231731687303715884105727";
    struct Row {
        std::string n;
        bool beyond;
    };
    const Row rows[] = {
        {"2" + m127, true},
        {"37" + m127 + "31137", true},
        {"2" + m127 + "3" + "2003" + "97" + "5" + "11" + "73" + "2", true},
        {"37205000220502250020025311", false},  // 26 digits, below the limit's square
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.n);
        PrimeTable table = make_prime_table(TableEngine::fast);
        extend_table_to_prime(table, 7919);
        InputState input;
        NumberAnalysis analysis;
        console::use_string_input(row.n + "\n0\n");
        out::start_capture();
        concat_analyse_number(input, table, analysis);
        const std::string printed = out::take_capture();
        EXPECT_EQ(printed.substr(printed.find(std::string(message(M071)))), expected_analysis(row.n, row.beyond));
        if (row.beyond) {
            EXPECT_EQ(table_last_prime(table), 7919);
        }
    }
}

}  // namespace
