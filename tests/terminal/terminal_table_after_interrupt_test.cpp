// Ctrl-C while a list is printed on a terminal: the list stops where the key was pressed,
// and the table of computed primes ends where the screen shows, in both builds. The test
// stops reading the terminal once the list has begun, so that the program is caught in
// the middle of writing it, types Ctrl-C, and then reads the table's last prime in the
// ranked listing's introduction. The expected table comes from the screen alone: the last
// pair listed, or for the primes between two bounds, the last prime listed, whose trial
// division needs the primes up to the first prime above its square root.
#include "support/plain_primes.h"
#include "support/program_run.h"
#include "support/terminal_session.h"

#include <gtest/gtest.h>

#include <cctype>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::string language_prompt = "Your choice ? :";
const std::string menu_prompt = "What is your choice? : ";
const std::string interrupted = "Interrupted: the computation is abandoned.";

struct Step {
    std::string wait;
    std::string keys;
};

void play(TerminalSession& term, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        ASSERT_TRUE(term.expect(step.wait, 60000)) << "waiting for \"" << step.wait << "\" in:\n" << term.seen;
        term.type(step.keys);
    }
}

// What the screen shows, without the terminal's echo of the key.
std::string without_echo(std::string text) {
    for (std::size_t at = text.find("^C"); at != std::string::npos; at = text.find("^C", at)) text.erase(at, 2);
    return text;
}

struct Pair {
    std::int64_t rank = 0;
    std::int64_t prime = 0;
};

bool all_digits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The last complete "[ rank : prime ]" of `text`.
Pair last_pair(const std::string& text) {
    for (std::size_t close = text.rfind(" ]"); close != std::string::npos && close > 0;
         close = text.rfind(" ]", close - 1)) {
        const std::size_t open = text.rfind("[ ", close);
        const std::size_t colon = open == std::string::npos ? std::string::npos : text.find(" : ", open);
        if (colon == std::string::npos || colon > close) continue;
        const std::string rank = text.substr(open + 2, colon - open - 2);
        const std::string prime = text.substr(colon + 3, close - colon - 3);
        if (all_digits(rank) && all_digits(prime)) return {std::stoll(rank), std::stoll(prime)};
    }
    return {};
}

// The last complete " prime , " of a list of the primes between two bounds.
std::int64_t last_listed(const std::string& text) {
    for (std::size_t end = text.rfind(" , "); end != std::string::npos && end > 0; end = text.rfind(" , ", end - 1)) {
        const std::size_t space = text.rfind(' ', end - 1);
        if (space == std::string::npos) break;
        const std::string prime = text.substr(space + 1, end - space - 1);
        if (all_digits(prime)) return std::stoll(prime);
    }
    return 0;
}

// Opens the ranked listing, checks that its introduction shows the table ending at
// `expected`, and closes the session, which must end with status 1.
void expect_table_then_close(TerminalSession& term, const Pair& expected) {
    play(term, {{menu_prompt, "2\n"}, {"or [*] or [0] ? : ", ""}});
    const Pair table = last_pair(term.seen.substr(term.seen.rfind("Last computed number : [ ")));
    EXPECT_EQ(table.rank, expected.rank);
    EXPECT_EQ(table.prime, expected.prime);
    play(term, {{"", "0\n"}, {menu_prompt, "0\n"}});
    const int status = term.wait_status();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

enum class ListKind { rank_pairs, bounds, search };

struct StoppedList {
    const char* name;
    std::vector<Step> steps;  // from the main menu to the answer that starts the list
    std::string list_begins;  // shown once the list is being printed
    ListKind kind;
};

// The last value of a search's list ("value[count]  " items), "" when there is none.
std::string last_searched(const std::string& text) {
    const std::size_t bracket = text.rfind('[');
    if (bracket == std::string::npos) return "";
    std::size_t first = bracket;
    while (first > 0 && std::isdigit(static_cast<unsigned char>(text[first - 1])) != 0) --first;
    return text.substr(first, bracket - first);
}

// The table that the same program leaves after an uninterrupted search, count only, from 1
// to `last`: read from the listing's introduction.
Pair table_after_search(const char* program, const std::string& last) {
    const ProgramRun run = run_program(program, "2\n4\n2\n1\n" + last + "\n1\n0\n2\n0\n0\n");
    const std::size_t at = run.output.rfind("Last computed number : [ ");
    if (at == std::string::npos) return {};
    return last_pair(run.output.substr(at, 200));
}

struct Case {
    StoppedList list;
    const char* program;
    const char* build;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.list.name << "_" << c.build; }

class StoppedListOnTerminal : public testing::TestWithParam<Case> {};

TEST_P(StoppedListOnTerminal, LeavesTheTableWhereTheScreenShowsIt) {
    const Case& c = GetParam();
    TerminalSession term;
    if (!term.start(c.program)) GTEST_SKIP() << "no pseudo-terminal available here";
    play(term, {{language_prompt, "2\n"}});
    play(term, c.list.steps);
    ASSERT_TRUE(term.expect(c.list.list_begins, 60000)) << term.seen.substr(0, 4000);
    const std::size_t list_at = term.expected_end;
    std::this_thread::sleep_for(500ms);  // nobody reads: the program waits on its write
    term.type("\x03");
    ASSERT_TRUE(term.expect(interrupted, 20000)) << term.seen.substr(term.seen.size() - std::min<std::size_t>(term.seen.size(), 2000));
    const std::string screen = without_echo(term.seen.substr(list_at, term.expected_end - list_at));

    Pair expected;
    if (c.list.kind == ListKind::search) {
        // As the walk through the values up to the last one shown leaves it.
        const std::string last = last_searched(without_echo(term.seen.substr(0, term.expected_end)));
        ASSERT_FALSE(last.empty()) << screen.substr(0, 400);
        expected = table_after_search(c.program, last);
        ASSERT_GT(expected.rank, 2);
    } else if (c.list.kind == ListKind::bounds) {
        const std::int64_t last = last_listed(screen);
        ASSERT_GT(last, 1000);
        // The first prime above the square root of the last prime listed.
        const auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(last))) + 2;
        const std::vector<std::int64_t> primes = plain_primes(root + 1000);
        const auto above = std::upper_bound(primes.begin(), primes.end(), static_cast<std::int64_t>(std::sqrt(static_cast<double>(last))));
        ASSERT_NE(above, primes.end());
        expected = {static_cast<std::int64_t>(above - primes.begin()) + 1, *above};
    } else {
        expected = last_pair(screen);
        ASSERT_GT(expected.rank, 2);
    }

    expect_table_then_close(term, expected);
}

const StoppedList ranked_k{"K", {{menu_prompt, "2\n"}, {"or [0] ? : ", "1000000\n"}}, "[ 101 : 547 ]",
                           ListKind::rank_pairs};
const StoppedList ranked_minus_k{"minus_K", {{menu_prompt, "2\n"}, {"or [0] ? : ", "-16000000\n"}}, "[ 101 : 547 ]",
                                 ListKind::rank_pairs};
const StoppedList bounds_list{"bounds",
                              {{menu_prompt, "3\n"},
                               {"Lower bound? : ", "1\n"},
                               {"Upper bound? : ", "100000000\n"},
                               {"Full list : ? ", "0\n"}},
                              " 7919 , ",
                              ListKind::bounds};
const StoppedList search_list{"search",
                              {{menu_prompt, "4\n"},
                               {"choice? : ", "2\n"},
                               {"Lower bound? : ", "1\n"},
                               {"Upper bound? : ", "100000000\n"},
                               {"Full list : ? ", "0\n"}},
                              "1009[1]  ",
                              ListKind::search};

INSTANTIATE_TEST_SUITE_P(
    BothBuilds, StoppedListOnTerminal,
    testing::Values(Case{ranked_k, PRIMECALC_BINARY, "fast"}, Case{ranked_k, PRIMECALC_LITERAL_BINARY, "literal"},
                    Case{ranked_minus_k, PRIMECALC_BINARY, "fast"},
                    Case{ranked_minus_k, PRIMECALC_LITERAL_BINARY, "literal"},
                    Case{bounds_list, PRIMECALC_BINARY, "fast"}, Case{bounds_list, PRIMECALC_LITERAL_BINARY, "literal"},
                    Case{search_list, PRIMECALC_BINARY, "fast"}, Case{search_list, PRIMECALC_LITERAL_BINARY, "literal"}),
    [](const testing::TestParamInfo<Case>& c) { return std::string(c.param.list.name) + "_" + c.param.build; });

// The bytes dropped at the first stop must not shift where the second stop finds the screen:
// each stopped list leaves the table at its own last pair on the screen.
TEST(StoppedListOnTerminal, TwoStopsInOneSessionEachLeaveTheTableWhereTheScreenShowsIt) {
    for (const char* program : {PRIMECALC_BINARY, PRIMECALC_LITERAL_BINARY}) {
        SCOPED_TRACE(program);
        TerminalSession term;
        if (!term.start(program)) GTEST_SKIP() << "no pseudo-terminal available here";
        play(term, {{language_prompt, "2\n"}, {menu_prompt, "2\n"}, {"or [0] ? : ", ""}});
        for (int stop = 1; stop <= 2; ++stop) {
            SCOPED_TRACE(stop);
            term.type("1000000\n");
            ASSERT_TRUE(term.expect(" ]    [ ", 60000)) << term.seen.substr(0, 4000);  // the pairs are being written
            const std::size_t list_at = term.expected_end;
            std::this_thread::sleep_for(500ms);
            term.type("\x03");
            ASSERT_TRUE(term.expect(interrupted, 20000));
            const Pair expected = last_pair(without_echo(term.seen.substr(list_at, term.expected_end - list_at)));
            ASSERT_GT(expected.rank, 2);
            play(term, {{menu_prompt, "2\n"}, {"or [*] or [0] ? : ", ""}});
            const Pair table = last_pair(term.seen.substr(term.seen.rfind("Last computed number : [ ")));
            EXPECT_EQ(table.rank, expected.rank);
            EXPECT_EQ(table.prime, expected.prime);
        }
        term.type("0\n");
        play(term, {{menu_prompt, "0\n"}});
        const int status = term.wait_status();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
    }
}

// -K far from every count the table knows: Ctrl-C stops the count of the new frontier's
// rank before any pair is printed, and the table goes back to where the command found it.
TEST(StoppedRankCount, LeavesTheTableWhereTheCommandFoundIt) {
    TerminalSession term;
    if (!term.start(PRIMECALC_BINARY)) GTEST_SKIP() << "no pseudo-terminal available here";
    play(term, {{language_prompt, "2\n"}, {menu_prompt, "2\n"}, {"or [0] ? : ", "100\n"}});
    ASSERT_TRUE(term.expect("or [*] or [0] ? : ", 60000)) << term.seen.substr(0, 4000);
    const Pair found = last_pair(term.seen.substr(0, term.seen.rfind("Last computed number")));
    ASSERT_EQ(found.rank, 102);
    term.type("-300000000000000000\n");
    std::this_thread::sleep_for(1s);  // a minute of counting has begun
    term.type("\x03");
    ASSERT_TRUE(term.expect(interrupted, 20000)) << term.seen.substr(term.seen.size() - std::min<std::size_t>(term.seen.size(), 2000));

    expect_table_then_close(term, found);
}

// Lists that the table does not follow: Ctrl-C stops them within a second of the key, with
// the program caught writing, and the session goes on.
TEST(CtrlC, StopsADecompositionListAndASearchAtOnce) {
    const std::vector<std::vector<Step>> lists = {
        // 60 digits: billions of decompositions, printed for minutes.
        {{menu_prompt, "4\n"}, {"choice? : ", "1\n"}, {"N ? : ", "232323232323232323232323232323232323232323232323232323232323\n"}},
        {{menu_prompt, "4\n"}, {"choice? : ", "2\n"}, {"Lower bound? : ", "1\n"}, {"Upper bound? : ", "100000000\n"},
         {"Full list : ? ", "0\n"}},
    };
    for (const char* program : {PRIMECALC_BINARY, PRIMECALC_LITERAL_BINARY}) {
        for (std::size_t i = 0; i < lists.size(); ++i) {
            if (i == 0 && program == std::string(PRIMECALC_LITERAL_BINARY)) continue;  // its 60-digit pieces take hours
            SCOPED_TRACE(std::string(program) + " list " + std::to_string(i));
            TerminalSession term;
            if (!term.start(program)) GTEST_SKIP() << "no pseudo-terminal available here";
            play(term, {{language_prompt, "2\n"}});
            play(term, lists[i]);
            ASSERT_TRUE(term.expect(i == 0 ? " ( 2 3 2 3 " : "[1]  ", 60000)) << term.seen.substr(0, 4000);
            std::this_thread::sleep_for(500ms);
            const auto typed = std::chrono::steady_clock::now();
            term.type("\x03");
            ASSERT_TRUE(term.expect(interrupted, 20000));
            EXPECT_LT(std::chrono::steady_clock::now() - typed, 3s);
            play(term, {{menu_prompt, "0\n"}});
            const int status = term.wait_status();
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 1);
        }
    }
}

// Ctrl-Z stops a -K list, the shell takes the terminal back with its own modes (no
// NOFLSH), and `fg` continues it: Ctrl-C typed then still leaves the table where the
// screen shows it, since the program sets its terminal flags again when it is continued.
TEST(StoppedAndContinuedList, CtrlCLeavesTheTableWhereTheScreenShowsIt) {
    for (const char* program : {PRIMECALC_BINARY, PRIMECALC_LITERAL_BINARY}) {
        SCOPED_TRACE(program);
        TerminalSession term;
        if (!term.start_under_job_control(program)) GTEST_SKIP() << "no pseudo-terminal available here";
        play(term, {{language_prompt, "2\n"}});
        play(term, ranked_minus_k.steps);
        ASSERT_TRUE(term.expect(ranked_minus_k.list_begins, 60000)) << term.seen.substr(0, 4000);
        const std::size_t list_at = term.expected_end;
        term.type("\x1a");
        ASSERT_TRUE(term.expect("[stopped]", 20000)) << term.seen.substr(term.seen.size() - std::min<std::size_t>(term.seen.size(), 2000));
        term.type("fg\n");
        std::this_thread::sleep_for(500ms);  // nobody reads: the program waits on its write
        term.type("\x03");
        ASSERT_TRUE(term.expect(interrupted, 20000)) << term.seen.substr(term.seen.size() - std::min<std::size_t>(term.seen.size(), 2000));
        const Pair shown = last_pair(without_echo(term.seen.substr(list_at, term.expected_end - list_at)));
        ASSERT_GT(shown.rank, 2);

        expect_table_then_close(term, shown);
    }
}

}  // namespace
