// One-shot commands on a terminal: a search for primes far up, which proves each one,
// shows the status line on standard error after a second and ends at once on Ctrl-C,
// as SIGINT ends it; and the answer of a short one is not disturbed by any line.
#include "support/terminal_session.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(CommandOnTerminal, LongSearchesShowTheStatusLineAndStopOnCtrlC) {
    const std::vector<std::vector<std::string>> commands = {
        {"count", "1e40", "1e40+1e9"},          // a window of proofs: its fraction
        {"next", "10^3000"},                     // wide tests of unknown number: the seconds
        {"count", "--twins", "2^64", "2^64+1e12"}};  // tuples found through a window
    for (const auto& command : commands) {
        TerminalSession term;
        if (!term.start_with(PRIMECALC_BINARY, command)) GTEST_SKIP() << "no pseudo-terminal available here";
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(term.expect("primality test", 30000)) << command[1] << ": no status line in\n" << term.seen;
        EXPECT_GE(std::chrono::steady_clock::now() - started, 1s);
        term.type("\x03");
        const int status = term.wait_status(10000);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << command[1] << " " << status;
    }
}

TEST(CommandOnTerminal, AShortAnswerIsAllThatShows) {
    TerminalSession term;
    if (!term.start_with(PRIMECALC_BINARY, {"isprime", "2^127-1"})) GTEST_SKIP() << "no pseudo-terminal available here";
    term.read_to_end(20000);
    EXPECT_EQ(term.wait_status(), 0);
    EXPECT_EQ(term.seen, "170141183460469231731687303715884105727: prime\r\n");
}

}  // namespace
