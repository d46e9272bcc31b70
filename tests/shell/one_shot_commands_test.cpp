// The one-shot commands run whole: `primecalc factor|pi|nth|count|primes ...`. Expected
// values are published ones (π(10^k), the n-th prime, Fermat number factorisations) or
// small lists written out; refusals leave standard output empty for the refused argument,
// name it on standard error, and end with status 1; a wrong count of arguments with 64.
#include "support/program_run.h"

#include <NTL/ZZ.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One run of a program and everything expected of it. The tables fill it by position, so a field
// added or moved here shifts every row.
struct Case {
    const char* name;
    std::vector<std::string> arguments;
    // Read by the factor rows that give no number as an argument; the other rows leave it empty.
    std::string input;   // standard input
    // Compared byte for byte, so a refused argument must leave no trace here: factor 12 abc 15
    // expects the lines of 12 and 15 and nothing between them.
    std::string output;  // standard output, whole
    std::vector<std::string> errors;  // each names a refused argument, one line each, in order
    // 0 when every argument was answered, 1 when at least one was refused even if the others were
    // answered, 64 when the command was not used as it must be.
    int status;
};

// Standard error is captured as well, since check counts its lines and searches it. The 120
// seconds are for the whole run, however many numbers the row holds.
ProgramRun run_case(const char* program, const Case& c) {
    return run_program(program, c.input, RunOptions{.arguments = c.arguments, .seconds = 120, .capture_error = true});
}

// Runs one row and compares status, output and errors. The expectations do not stop the test, so
// one run can report several differences and the rows after it still run; the row's name goes into
// each message because all rows share the same source lines.
void check(const char* program, const Case& c) {
    const ProgramRun run = run_case(program, c);
    EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.error;
    EXPECT_EQ(run.output, c.output) << c.name;
    // The number of lines must equal the number of expected errors, so an empty list demands a
    // silent standard error, and an extra message fails even when each expected one is found.
    EXPECT_EQ(static_cast<std::size_t>(std::count(run.error.begin(), run.error.end(), '\n')), c.errors.size())
        << c.name << "\n" << run.error;
    // Each search starts where the last match began, so the fragments must appear in the order of
    // the list: in factor_not_positive, '0' comes first, then '-5', then '2-2'.
    std::size_t at = 0;
    for (const std::string& e : c.errors) {
        at = run.error.find(e, at);
        EXPECT_NE(at, std::string::npos) << c.name << ": no '" << e << "' in\n" << run.error;
        // From npos every later search would fail too, so the first missing fragment is the only
        // one reported.
        if (at == std::string::npos) break;
    }
}

// The Fermat number 2^(2^5) + 1 in plain digits, passed next to an argument written as a power, so
// that one run reads both forms.
const std::string f5 = "4294967297";

// 10^100 + 267, the least prime above 10^100.
const std::string next_after_ten_100 =
    "10000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000267";

// (2^521 - 1)(2^607 - 1), the product of two Mersenne primes, in decimal.
std::string mersenne_product() {
    // The product has 1128 bits, about 340 digits, far beyond any built-in integer, so NTL
    // computes it and its stream operator writes the decimal digits. The isprime row passes the
    // expression and expects this expansion before the verdict.
    std::ostringstream text;
    text << (NTL::power2_ZZ(521) - 1) * (NTL::power2_ZZ(607) - 1);
    return text.str();
}  // 2^32 + 1 = 641 x 6700417 (Euler)

// Every row here must succeed with nothing on standard error. Some rows support each other: pi of
// 2^63-1 is 216289611853439384, and nth of that rank gives back 9223372036854775783, which is
// 2^63-25. A tuple counts only when all its members lie within the bounds: twins from 4 to 100
// give 7, because the pair 3 5 starts below 4. For concat, --range writes each number with its
// count of ways, so 23 has 2 (2 3 and 23) and 29 has 1; --prime-range leaves 29 out.
TEST(OneShotCommands, AnswersFromMathematics) {
    const Case cases[] = {
        {"factor_360", {"factor", "360"}, "", "360: 2 2 2 3 3 5\n", {}, 0},
        {"factor_several_and_one", {"factor", "1", "97", f5, "2^64-1"}, "",
         "1:\n97: 97\n4294967297: 641 6700417\n18446744073709551615: 3 5 17 257 641 65537 6700417\n", {}, 0},
        {"factor_mersenne_127_is_prime", {"factor", "2^127-1"}, "",
         "170141183460469231731687303715884105727: 170141183460469231731687303715884105727\n", {}, 0},
        {"factor_fermat_8", {"factor", "2^256+1"}, "",
         "115792089237316195423570985008687907853269984665640564039457584007913129639937: 1238926361552897 "
         "93461639715357977769163558199606896584051237541638188580280321\n",
         {}, 0},
        {"factor_square_beyond_64_bits", {"factor", "(2^61-1)^2*3"}, "",
         "15950735949418990461010626668081971203: 3 2305843009213693951 2305843009213693951\n", {}, 0},
        {"factor_standard_input", {"factor"}, "360 12\n\n  \t97\r\n007 2^10\n1e3", 
         "360: 2 2 2 3 3 5\n12: 2 2 3\n97: 97\n7: 7\n1024: 2 2 2 2 2 2 2 2 2 2\n1000: 2 2 2 5 5 5\n", {}, 0},
        // Between 2^64 and 2^128 from standard input: published factorisations, the primes
        // next to 2^64 and their powers, a strong pseudoprime to base 2 (p (2p - 1)),
        // Chernick's Carmichael number (6k+1)(12k+1)(18k+1) for k = 100847429185.
        {"factor_stream_beyond_64_bits", {"factor"},
         "2^128-1\n2^64+1 2^64+13 2^64-59\n(2^32+15)^2 (2^32+15)^3\n(2^64-59)^2 (2^64+13)^2\n2^89-1 2^101-1\n"
         "618970019973476011686910261 605084575111*1210169150221*1815253725331\n",
         "340282366920938463463374607431768211455: 3 5 17 257 641 65537 274177 6700417 67280421310721\n"
         "18446744073709551617: 274177 67280421310721\n"
         "18446744073709551629: 18446744073709551629\n"
         "18446744073709551557: 18446744073709551557\n"
         "18446744202558570721: 4294967311 4294967311\n"
         "79228163344367823809576701231: 4294967311 4294967311 4294967311\n"
         "340282366920938461286658806734041124249: 18446744073709551557 18446744073709551557\n"
         "340282366920938463942989953348216553641: 18446744073709551629 18446744073709551629\n"
         "618970019642690137449562111: 618970019642690137449562111\n"
         "2535301200456458802993406410751: 7432339208719 341117531003194129\n"
         "618970019973476011686910261: 17592186049117 35184372098233\n"
         "1329228046786753800748646479997069761: 605084575111 1210169150221 1815253725331\n",
         {}, 0},
        {"pi_published", {"pi", "0", "1", "2", "10^6", "10^15", "1e18", "2^63-1"}, "",
         "0\n0\n1\n78498\n29844570422669\n24739954287740860\n216289611853439384\n", {}, 0},
        {"nth_published", {"nth", "1", "1e6", "1e12", "216289611853439384"}, "",
         "2\n15485863\n29996224275833\n9223372036854775783\n", {}, 0},
        {"count_small", {"count", "1", "100"}, "", "25\n", {}, 0},
        {"count_bounds_included", {"count", "7", "7"}, "", "1\n", {}, 0},
        {"count_reversed_is_empty", {"count", "100", "1"}, "", "0\n", {}, 0},
        {"count_one_billion_to_two", {"count", "1e9", "2e9"}, "", "47374753\n", {}, 0},  // π(2e9) - π(1e9)
        {"count_far", {"count", "10^17+1", "10^18"}, "", "22116397130086627\n", {}, 0},
        {"count_whole_range", {"count", "0", "2^63-1"}, "", "216289611853439384\n", {}, 0},  // the top prime's rank
        {"primes_small", {"primes", "90", "130"}, "", "97\n101\n103\n107\n109\n113\n127\n", {}, 0},
        {"primes_low_bounds", {"primes", "0", "10"}, "", "2\n3\n5\n7\n", {}, 0},
        {"primes_top_of_range", {"primes", "2^63-25", "2^63-1"}, "", "9223372036854775783\n", {}, 0},
        {"primes_above_the_top_prime", {"primes", "2^63-24", "2^63-1"}, "", "", {}, 0},
        {"primes_none", {"primes", "24", "28"}, "", "", {}, 0},
        {"factor_exponents", {"factor", "-e", "360", "1", "2^64-1", "(2^61-1)^2*3"}, "",
         "360: 2^3 3^2 5\n1:\n18446744073709551615: 3 5 17 257 641 65537 6700417\n"
         "15950735949418990461010626668081971203: 3 2305843009213693951^2\n", {}, 0},
        {"factor_exponents_standard_input", {"factor", "--exponents"}, "1024 12", "1024: 2^10\n12: 2^2 3\n", {}, 0},
        // 2^64 ± 1 and the published primes next to 2^64 and 10^100; a Carmichael number,
        // a strong pseudoprime to every prime base up to 41, two 150-digit Mersenne primes'
        // product, and 1 (neither prime nor composite).
        {"isprime_table", {"isprime", "1", "2", "561", "2^63-25", "2^64-59", "2^64+1", "2^64+13",
                           "3317044064679887385961981", "(2^521-1)*(2^607-1)", "10^100+267"}, "",
         "1: not prime\n2: prime\n561: composite\n9223372036854775783: prime\n18446744073709551557: prime\n"
         "18446744073709551617: composite\n18446744073709551629: prime\n3317044064679887385961981: composite\n" +
             mersenne_product() + ": composite\n" + next_after_ten_100 + ": prime\n",
         {}, 0},
        {"isprime_probable", {"isprime", "--probable", "2^64-59", "2^64+13", "2^64+1"}, "",
         "18446744073709551557: prime\n18446744073709551629: probable prime\n18446744073709551617: composite\n", {}, 0},
        {"next_and_prev", {"next", "0", "2", "2^64-59", "10^100"}, "",
         "2\n3\n18446744073709551629\n" + next_after_ten_100 + "\n", {}, 0},
        {"prev_published", {"prev", "--probable", "3", "2^64+13", "10^20"}, "",
         "2\n18446744073709551557\n99999999999999999989\n", {}, 0},
        // Twin primes below 10^k (published up to 10^10); the first triplets, quadruplets
        // and sextuplets written out.
        {"count_twins", {"count", "--twins", "0", "10^9"}, "", "3424506\n", {}, 0},
        {"count_twins_bounds_hold_both", {"count", "--twins", "4", "100"}, "", "7\n", {}, 0},
        {"primes_triplets", {"primes", "--triplets", "1", "100"}, "",
         "5 7 11\n7 11 13\n11 13 17\n13 17 19\n17 19 23\n37 41 43\n41 43 47\n67 71 73\n", {}, 0},
        {"primes_quadruplets", {"primes", "--quadruplets", "1", "1000"}, "",
         "5 7 11 13\n11 13 17 19\n101 103 107 109\n191 193 197 199\n821 823 827 829\n", {}, 0},
        {"primes_sextuplets", {"primes", "--sextuplets", "0", "20000"}, "",
         "7 11 13 17 19 23\n97 101 103 107 109 113\n16057 16061 16063 16067 16069 16073\n"
         "19417 19421 19423 19427 19429 19433\n", {}, 0},
        // Beyond 2^63 and 2^64: the primes next to 2^64 (2^64 - 59, - 83, + 13, + 37).
        {"primes_across_2_64", {"primes", "2^64-90", "2^64+40"}, "",
         "18446744073709551533\n18446744073709551557\n18446744073709551629\n18446744073709551653\n", {}, 0},
        {"count_across_2_64", {"count", "2^64-90", "2^64+40"}, "", "4\n", {}, 0},
        {"count_probable_across_2_64", {"count", "--probable", "2^64-90", "2^64+40"}, "", "4\n", {}, 0},
        {"count_at_2_63", {"count", "2^63-25", "2^63+1"}, "", "1\n", {}, 0},
        {"primes_ten_100", {"primes", "10^100", "10^100+300"}, "", next_after_ten_100 + "\n", {}, 0},
        {"concat_cuts", {"concat", "2357", "1113", "4"}, "", "2357: 2 3 5 7\n2357: 23 5 7\n2357: 2357\n1113: 11 13\n", {}, 0},
        {"concat_leading_zero_piece", {"concat", "307"}, "", "307: 3 07\n307: 307\n", {}, 0},
        {"concat_range", {"concat", "--range", "20", "40"}, "",
         "22 1\n23 2\n25 1\n27 1\n29 1\n31 1\n32 1\n33 1\n35 1\n37 2\n", {}, 0},
        {"concat_prime_range", {"concat", "--prime-range", "1", "60"}, "", "23 2\n37 2\n53 2\n", {}, 0},
    };
    // Each row starts a new process, so no row depends on what an earlier one computed, and rows
    // can be added or reordered freely.
    for (const Case& c : cases) check(PRIMECALC_BINARY, c);
}

// A refusal concerns one argument: the others are still answered, in order, and the status becomes
// 1. Positions in the messages count from 1, so the point in 1.5e3 is at position 2. An expression
// is judged by its value: 2-2 can be read, but it is 0 and so not positive. Limits are tried just
// past their edge: 10^223 has 224 digits, one more than concat takes, and 216289611853439385 is
// one past the last rank nth answers. A command that needs two bounds prints nothing when one of
// them is refused.
TEST(OneShotCommands, RefusedArgumentsAreNamedAndTheOthersAnswered) {
    const Case cases[] = {
        {"factor_mixed", {"factor", "12", "abc", "15"}, "", "12: 2 2 3\n15: 3 5\n",
         {"primecalc: factor: 'abc': unexpected 'a' at position 1\n"}, 1},
        {"factor_not_positive", {"factor", "0", "-5", "2-2"}, "", "", {"'0': not a positive", "'-5': not a positive",
                                                                       "'2-2': not a positive"}, 1},
        {"factor_input_refusals", {"factor"}, "1,000 6\n2^-1\n" + std::string(2'000'000, '7') + "\n10", "6: 2 3\n10: 2 5\n",
         {"'1,000': unexpected ','", "'2^-1': negative exponent", "'777777777777777777777777777777777777777777777777777777777777...': too large"}, 1},
        {"factor_huge_power", {"factor", "10^10^10"}, "", "", {"'10^10^10': too large"}, 1},
        {"pi_out_of_range", {"pi", "10^31+1", "-1", "10"}, "", "4\n",
         {"'10^31+1': out of range (0 to 10000000000000000000000000000000)", "'-1': out of range"}, 1},
        {"nth_out_of_range", {"nth", "0", "216289611853439385", "3"}, "", "5\n",
         {"'0': out of range", "'216289611853439385': out of range"}, 1},
        {"count_unreadable", {"count", "1", "1.5e3"}, "", "", {"'1.5e3': unexpected '.' at position 2"}, 1},
        {"primes_out_of_range", {"primes", "-1", "2"}, "", "", {"'-1': out of range (0 or more)"}, 1},
        {"isprime_not_positive", {"isprime", "0", "7", "-7"}, "", "7: prime\n",
         {"'0': not a positive integer", "'-7': not a positive integer"}, 1},
        {"prev_of_two_and_below", {"prev", "2", "3", "1", "0", "x"}, "", "2\n",
         {"'2': no prime below it", "'1': no prime below it", "'0': no prime below it", "'x': unexpected 'x'"}, 1},
        {"next_negative", {"next", "-3", "3"}, "", "5\n", {"'-3': out of range (0 or more)"}, 1},
        {"concat_too_long", {"concat", "10^223", "0"}, "", "", {"'10^223': more than 223 digits", "'0': not a positive"}, 1},
        {"unclosed_parenthesis", {"pi", "(1+2"}, "", "", {"'(1+2': '(' not closed at position 1"}, 1},
    };
    // The expected errors are fragments, so a row may give only the start of a message; one that
    // includes the program's name and the newline, as in factor_mixed, fixes the whole line.
    for (const Case& c : cases) check(PRIMECALC_BINARY, c);
}

// Options do not count as numbers, so count --twins 5 has one bound and is refused before anything
// is printed. The exception is pi -e 5: pi reads -e as a number with a minus sign, so it is a
// refused argument with status 1, and 5 is still answered with 3.
TEST(OneShotCommands, WrongArgumentCountsAreUsageErrors) {
    const Case cases[] = {
        {"pi_alone", {"pi"}, "", "", {"primecalc: pi takes one number or more; try 'primecalc --help'\n"}, 64},
        {"nth_alone", {"nth"}, "", "", {"nth takes"}, 64},
        {"count_one", {"count", "1"}, "", "", {"count takes two numbers"}, 64},
        {"primes_three", {"primes", "1", "2", "3"}, "", "", {"primes takes two numbers"}, 64},
        {"concat_alone", {"concat"}, "", "", {"concat takes"}, 64},
        {"concat_range_one_bound", {"concat", "--range", "5"}, "", "", {"concat takes"}, 64},
        {"isprime_alone", {"isprime", "--probable"}, "", "", {"isprime takes one number or more"}, 64},
        {"count_twins_one_bound", {"count", "--twins", "5"}, "", "", {"count takes two numbers"}, 64},
        {"unknown_option", {"next", "--twins", "5"}, "", "", {"next: unknown or conflicting option '--twins'"}, 64},
        {"two_tuple_sizes", {"primes", "--twins", "--triplets", "1", "9"}, "", "", {"'--triplets'"}, 64},
        {"exponents_only_for_factor", {"pi", "-e", "5"}, "", "3\n", {"'-e': unexpected 'e'"}, 1},
        {"command_in_capitals", {"FACTOR", "12"}, "", "", {"unknown argument 'FACTOR'"}, 64},
    };
    for (const Case& c : cases) check(PRIMECALC_BINARY, c);
    // The reference build answers menus only.
    check(PRIMECALC_LITERAL_BINARY,
          {"literal_has_no_commands", {"factor", "12"}, "", "", {"primecalc-literal: unknown argument 'factor'"}, 64});
}

// What is listed (through the primes, tuple by tuple) and what is counted (libprimesieve's
// counters below 2^64, the primes above) agree, in windows on either side of 2^64; and a
// wide count between 2^63 and 2^64 (libprimesieve's) agrees with the listed primes (the
// sieved window's).
TEST(OneShotCommands, ListedAndCountedAgree) {
    // Each range is an optional tuple option followed by two bounds. The last one has no option,
    // so its r[0] is the lower bound and plain primes are compared.
    const std::vector<std::vector<std::string>> ranges = {
        {"--twins", "10^9", "10^9+10^6"}, {"--triplets", "1", "10^7"}, {"--quintuplets", "1", "10^7"},
        {"--sextuplets", "1", "10^8"},   {"--twins", "2^64-10^5", "2^64+10^5"}, {"2^63", "2^63+12e7"}};
    for (const auto& r : ranges) {
        std::vector<std::string> list_arguments{"primes"}, count_arguments{"count"};
        // Both commands get the same arguments after their name, so a difference can only come
        // from how they find the primes.
        list_arguments.insert(list_arguments.end(), r.begin(), r.end());
        count_arguments.insert(count_arguments.end(), r.begin(), r.end());
        const ProgramRun list = run_program(PRIMECALC_BINARY, "", RunOptions{.arguments = list_arguments, .seconds = 120});
        const ProgramRun count = run_program(PRIMECALC_BINARY, "", RunOptions{.arguments = count_arguments, .seconds = 120});
        // A run that failed or was stopped may have printed part of its list, which would make the
        // comparison below meaningless, so the test stops here.
        ASSERT_EQ(list.status, 0) << r[0];
        ASSERT_EQ(count.status, 0) << r[0];
        // The list has one line for each prime or tuple, so its newlines are the count: eight
        // triplets make eight lines, to match the text 8 and a newline from the other command.
        EXPECT_EQ(std::to_string(std::count(list.output.begin(), list.output.end(), '\n')) + "\n", count.output)
            << r[0] << " " << r[1];
        // Two empty answers would agree as well; each range is known to hold something, so zero
        // means that neither command looked.
        EXPECT_NE(count.output, "0\n") << r[0];
    }
}

// `primecalc primes 1 10^12 | head -3`: the reader goes away, the program ends at once,
// quietly, as SIGPIPE ends it.
TEST(OneShotCommands, ClosedPipeEndsALongListAtOnce) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    // Taken before the fork, so the limit at the end covers starting the program too.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipe_fds[1], STDOUT_FILENO);
        // The child must not keep a read end: while any is open the pipe still has a reader, and
        // the program would block on a full pipe instead of getting SIGPIPE.
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        // An ignored signal stays ignored across exec. If the test runner ignores SIGPIPE, the
        // program would inherit that and see only a failed write, so the default action is put
        // back first.
        signal(SIGPIPE, SIG_DFL);
        // The alarm survives exec. A program that never notices the closed pipe is ended by
        // SIGALRM after a minute, so waitpid returns and the signal check fails instead of the
        // test hanging.
        alarm(60);
        execl(PRIMECALC_BINARY, PRIMECALC_BINARY, "primes", "1", "10^12", static_cast<char*>(nullptr));
        // Reached only when exec fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, and an ordinary exit status cannot pass the signal check.
        _exit(127);
    }
    // With the parent's write end still open, the read below would wait for ever if the child
    // ended without writing; now it would see the end of the data.
    close(pipe_fds[1]);
    // Exactly three lines of two bytes each, with no room for a terminating zero, so the string
    // below is built with an explicit length.
    char first[6] = {};
    // A single read must bring all six bytes, so the program's first write to the pipe has to
    // carry at least the first three lines.
    ASSERT_EQ(read(pipe_fds[0], first, sizeof first), static_cast<ssize_t>(sizeof first));
    EXPECT_EQ(std::string(first, sizeof first), "2\n3\n5\n");
    // This closes the last read end, so the program's next write raises SIGPIPE.
    close(pipe_fds[0]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    // Only death by this very signal passes: a normal exit fails whatever its status, and so does
    // death by the alarm.
    EXPECT_TRUE(WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == SIGPIPE) << wstatus;
    // There are more than 37 billion primes below 10^12, so a program that went on to list them
    // all could not end in this time. The limit also lies well under the alarm's 60 seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

}  // namespace
