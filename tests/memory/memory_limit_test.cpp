// Every kind of command under an address-space limit, from tight to roomy: the program
// never aborts and no library writes into its output. Under a roomy limit (64 MiB and
// more) every command answers exactly (the same bytes as without a limit); under a tight
// one a command may instead be abandoned with the memory message and the main menu, and
// a factorisation asked afterwards in the same run answers exactly. The answers are
// published values, counts by an independent primality test, or what the reference
// build prints without a limit.
#include "support/program_run.h"
#include "support/sanitized_build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

constexpr std::string_view memory_text = "Not enough memory";
constexpr std::string_view follow_up_answer = " \n \n \t 360 =  (2)^3 X (3)^2 X (5)";

struct Command {
    const char* name;
    const char* input;   // answers after the language, up to the return to the main menu
    const char* answer;  // a part of the exact answer
    const char* work;    // the answers up to the one that starts the work: after an abandon
                         // the main menu would take the rest as choices
};

const Command commands[] = {
    {"listing_K", "2\n10\n0\n", "   [ 12 : 37 ] ", "2\n10\n"},
    {"listing_equals_K", "2\n=1000000000000\n0\n", "[ 1000000000000 : 29996224275833 ] ", "2\n=1000000000000\n"},
    {"listing_minus_K", "2\n-1000000\n0\n", "   [ 78498 : 999983 ] ", "2\n-1000000\n"},
    {"listing_equals_minus_K", "2\n=-10000000000\n0\n", "[ 455052511 : 9999999967 ] ", "2\n=-10000000000\n"},
    {"consultation_views", "2\n=100000\n*\n1\n5000\n3\n4999\n5000\n0\n0\n", "   [ 4999 : 48593 ]    [ 5000 : 48611 ] ", "2\n=100000\n*\n1\n5000\n3\n4999\n5000\n"},
    {"factor_prime", "1\n1000000007\n0\n", "1000000007 is a prime number. ", "1\n1000000007\n"},
    {"factor_square", "1\n5316911983139663487003542222693990401\n0\n", "=  (2305843009213693951)^2", "1\n5316911983139663487003542222693990401\n"},
    {"factor_two_large_primes", "1\n340282366920938463463374607431768211457\n0\n",
     "=  (59649589127497217) X (5704689200685129054721)", "1\n340282366920938463463374607431768211457\n"},
    // 2^128 - 1, factored in the session, and 2^89 - 1, a prime that FLINT proves (in the
    // session, or in a child process when the limit leaves too little room).
    {"factor_128_bits_in_session", "1\n340282366920938463463374607431768211455\n0\n",
     "=  (3) X (5) X (17) X (257) X (641) X (65537) X (274177) X (6700417) X (67280421310721)",
     "1\n340282366920938463463374607431768211455\n"},
    {"factor_prime_beyond_81_bits", "1\n618970019642690137449562111\n0\n", "618970019642690137449562111 is a prime number. ",
     "1\n618970019642690137449562111\n"},
    // Two 20-digit primes: PARI's sieve with its reserved stack, or FLINT's threads, which
    // waited for ever for a thread whose stack did not fit.
    {"factor_two_20_digit_primes", "1\n853973422267356708801755307227067758023\n0\n",
     "=  (27182818284590452387) X (31415926535897932429)", "1\n853973422267356708801755307227067758023\n"},
    {"bounds_listed_near_1e17", "3\n100000000000000000\n100000000000001000\n0\n", "There are 27 prime numbers", "3\n100000000000000000\n100000000000001000\n0\n"},
    {"bounds_counted_near_4e18", "3\n4000000000000000000\n4000000000000100000\n1\n", "There are 2348 prime numbers", "3\n4000000000000000000\n4000000000000100000\n1\n"},
    {"concat_analysis", "4\n1\n2357\n0\n0\n", "( 2 3 5 7 )", "4\n1\n2357\n"},
    {"concat_search_prime", "4\n3\n1\n2000\n1\n0\n", "There are 94 numbers", "4\n3\n1\n2000\n1\n"},
    {"concat_search_any", "4\n2\n1\n2000\n1\n0\n", "There are 639 numbers", "4\n2\n1\n2000\n1\n"},
};

// The tight limits, where a command may be abandoned, and the roomy ones, where it must answer.
constexpr rlim_t tight_limits_mib[] = {12, 20, 25, 32};
constexpr rlim_t roomy_limits_mib[] = {64, 128, 300};

TEST(MemoryLimit, EveryCommandAnswersWhereThereIsRoomOrIsAbandonedAndTheSessionGoesOn) {
    if (sanitized_build) GTEST_SKIP() << "address-space limits do not apply to a sanitized build";
    // The sessions run in an empty folder, which they must leave empty: a factoring child
    // that runs out of memory must not leave its scratch files behind.
    char folder[] = "/tmp/primecalc_cwd_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    auto run_program = [&folder](const char* program, const std::string& input, unsigned seconds,
                                 rlim_t address_limit = 0) {
        return ::run_program(program, input, seconds, address_limit, folder);
    };
    for (const Command& c : commands) {
        const std::string input = std::string("2\n") + c.input + "1\n360\n0\n0\n";
        const ProgramRun unlimited = run_program(PRIMECALC_BINARY, input, 120);
        ASSERT_NE(unlimited.output.find(c.answer), std::string::npos) << c.name;
        for (const rlim_t mib : roomy_limits_mib) {
            SCOPED_TRACE(std::string(c.name) + " under " + std::to_string(mib) + " MiB");
            const ProgramRun run = run_program(PRIMECALC_BINARY, input, 120, mib << 20);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.output, unlimited.output);
        }
        for (const rlim_t mib : tight_limits_mib) {
            SCOPED_TRACE(std::string(c.name) + " under " + std::to_string(mib) + " MiB");
            ProgramRun run = run_program(PRIMECALC_BINARY, input, 120, mib << 20);
            EXPECT_EQ(run.status, 1);
            if (run.output.find(c.answer) != std::string::npos) {
                // Answered: the same session, byte for byte, as without a limit.
                EXPECT_EQ(run.output, unlimited.output);
                continue;
            }
            // Abandoned: the message, then the main menu, which takes the follow-up. The fast
            // table has no budget of its own, so the note is the work's, never the table's.
            EXPECT_NE(run.output.find(memory_text), std::string::npos);
            EXPECT_EQ(run.output.find("extend the table"), std::string::npos);
            run = run_program(PRIMECALC_BINARY, std::string("2\n") + c.work + "1\n360\n0\n0\n", 120, mib << 20);
            EXPECT_EQ(run.status, 1);
            const std::size_t message = run.output.find(memory_text);
            ASSERT_NE(message, std::string::npos);
            EXPECT_NE(run.output.find("PRIME NUMBER CALCULATION", message), std::string::npos);
            EXPECT_NE(run.output.find(follow_up_answer), std::string::npos);
            // What FLINT and GMP print before they abort on a failed allocation.
            for (const char* report : {"Exception (FLINT", "GNU MP"})
                EXPECT_EQ(run.output.find(report), std::string::npos) << report;
        }
    }
    std::error_code error;
    EXPECT_TRUE(std::filesystem::is_empty(folder, error)) << folder;
    std::filesystem::remove_all(folder, error);
}

}  // namespace
