// Long commands on a terminal: a status line on standard error after a second, in the
// session's language, Ctrl-C that abandons the command and brings back the main menu with
// every earlier prime kept, Ctrl-C at a prompt that leaves the dialogue for the main menu,
// and Ctrl-D that ends the line before the program ends. From pipes nothing of this
// exists (shell/sigint_from_pipes_test.cpp).
#include "support/terminal_session.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string language_prompt = "Your choice ? :";
const std::string menu_prompt = "What is your choice? : ";
const std::string interrupted = " \r\n \r\n \t Interrupted: the computation is abandoned. ";
const std::string erase_line = "\r\x1b[J";

struct Step {
    std::string wait;  // what the program shows before the answer is typed
    std::string keys;
};

struct LongCommand {
    const char* name;
    const char* program;
    std::vector<Step> steps;  // from the language prompt to the answer that starts the command
    std::string status;       // how the command's status line begins
    std::string said = interrupted;  // the message after Ctrl-C, and the main menu's prompt
    std::string menu = menu_prompt;
};

void PrintTo(const LongCommand& c, std::ostream* os) { *os << c.name; }

// Types the steps, each after its prompt has appeared; returns the moment just before the
// last was typed (the program cannot have read it earlier).
Clock::time_point play(TerminalSession& term, const std::vector<Step>& steps) {
    Clock::time_point last_typed;
    for (const Step& step : steps) {
        EXPECT_TRUE(term.expect(step.wait)) << "waiting for \"" << step.wait << "\" in:\n" << term.seen;
        last_typed = Clock::now();
        term.type(step.keys);
    }
    return last_typed;
}

// Ctrl-C during the command: the status line is erased and the message follows (then
// the main menu, which the caller expects).
void interrupt(TerminalSession& term, const std::string& said = interrupted) {
    const Clock::time_point typed = Clock::now();
    term.type("\x03");
    ASSERT_TRUE(term.expect(said)) << term.seen;
    EXPECT_LT(Clock::now() - typed, 3s) << "the command went on after Ctrl-C";
    // The status line is erased before anything more is written (the list's heading, when
    // the command was still preparing its list, then the message), and not drawn again.
    const std::size_t said_at = term.expected_end - said.size();
    const std::size_t erased_at = term.seen.rfind(erase_line, said_at);
    ASSERT_NE(erased_at, std::string::npos) << "the status line was not erased";
    const std::string between = term.seen.substr(erased_at + erase_line.size(), said_at - erased_at - erase_line.size());
    EXPECT_EQ(between.find('\x1b'), std::string::npos) << "between the erasing and the message: " << between;
}

class LongCommandOnTerminal : public testing::TestWithParam<LongCommand> {};

TEST_P(LongCommandOnTerminal, ShowsItsStatusAfterASecondAndCtrlCBringsBackTheMenu) {
    const LongCommand& command = GetParam();
    TerminalSession term;
    if (!term.start(command.program)) GTEST_SKIP() << "no pseudo-terminal available here";
    const Clock::time_point started = play(term, command.steps);
    ASSERT_TRUE(term.expect(command.status, 15000)) << term.seen;
    EXPECT_GE(Clock::now() - started, 1s) << "the status line came before the command had run a second";
    EXPECT_TRUE(term.expect(" s\x1b[J")) << term.seen;

    interrupt(term, command.said);
    play(term, {{command.menu, "0\n"}});
    const int status = term.wait_status();
    ASSERT_TRUE(WIFEXITED(status)) << term.seen;
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LongCommandOnTerminal,
    testing::Values(
        // The reference build's generator extending the table to a rank, a percentage.
        LongCommand{"literal_listing",
                    PRIMECALC_LITERAL_BINARY,
                    {{language_prompt, "2\n"}, {menu_prompt, "2\n"}, {"or [0] ? : ", "=100000000\n"}},
                    "\rcomputing primes "},
        // The concatenation search over a range, a percentage.
        LongCommand{"concat_search",
                    PRIMECALC_BINARY,
                    {{language_prompt, "2\n"},
                     {menu_prompt, "4\n"},
                     {menu_prompt, "2\n"},
                     {"Lower bound? : ", "1\n"},
                     {"Upper bound? : ", "1000000000000\n"},
                     {"Full list : ? ", "1\n"}},
                    "\rsearching "},
        // The same search in French.
        LongCommand{"concat_search_fr",
                    PRIMECALC_BINARY,
                    {{language_prompt, "1\n"},
                     {"Quel est votre choix ? : ", "4\n"},
                     {"Quel est votre choix ? : ", "2\n"},
                     {"? : ", "1\n"},
                     {"? : ", "1000000000000\n"},
                     {"? ", "1\n"}},
                    "\rrecherche ",
                    " \r\n \r\n \t Interrompu : le calcul est abandonné. ",
                    "Quel est votre choix ? : "},
        // Before the first prime of a list far out, the sieve is prepared for seconds.
        LongCommand{"bounds_preparation",
                    PRIMECALC_BINARY,
                    {{language_prompt, "2\n"},
                     {menu_prompt, "3\n"},
                     {"Lower bound? : ", "1000000000000000000\n"},
                     {"Upper bound? : ", "1000000001000000000\n"},
                     {"Full list : ? ", "0\n"}},
                    "\rpreparing the sieve "},
        // A count between bounds far out, on every core in a child process that Ctrl-C stops.
        LongCommand{"bounds_count",
                    PRIMECALC_BINARY,
                    {{language_prompt, "2\n"},
                     {menu_prompt, "3\n"},
                     {"Lower bound? : ", "1000000000000000000\n"},
                     {"Upper bound? : ", "1000000100000000000\n"},
                     {"Full list : ? ", "1\n"}},
                    "\rcounting primes [10^18, 10^18 + 10^11] "},
        // A product of two 30-digit primes, factored by FLINT in a child process for seconds:
        // the number's digits and the methods.
        LongCommand{"wide_factorisation",
                    PRIMECALC_BINARY,
                    {{language_prompt, "2\n"},
                     {menu_prompt, "1\n"},
                     {"N ? : ", "85397342226735670654635508790584112503020721253533098926191\n"}},
                    "\rfactorising a 59-digit number (ECM, QS)... "},
        // The trial division walk of the reference build, the divisor reached.
        LongCommand{"literal_factorisation",
                    PRIMECALC_LITERAL_BINARY,
                    {{language_prompt, "2\n"}, {menu_prompt, "1\n"}, {"N ? : ", "1000000000000000003\n"}},
                    "\rdividing by "}),
    [](const testing::TestParamInfo<LongCommand>& command) { return std::string(command.param.name); });

// π(3 × 10^17), far from every published count, takes a minute in a child process; its
// status line says what it counts and how long it should take. Interrupted, it leaves the
// table as the command found it, and the next commands answer exactly and without a
// status line.
TEST(CtrlC, AbandonsACountInAChildProcessAndKeepsTheTable) {
    TerminalSession term;
    if (!term.start(PRIMECALC_BINARY)) GTEST_SKIP() << "no pseudo-terminal available here";
    play(term, {{language_prompt, "2\n"}, {menu_prompt, "2\n"}, {"or [0] ? : ", "=-300000000000000000\n"}});
    ASSERT_TRUE(term.expect("\rcounting primes \u2264 3e17 ", 15000)) << term.seen;
    ASSERT_TRUE(term.expect(" s / ~")) << term.seen;
    interrupt(term);
    const std::size_t after_interrupt = term.expected_end;

    play(term, {{menu_prompt, "2\n"}, {"or [0] ? : ", "=1000\n"}});
    ASSERT_TRUE(term.expect("[ 1000 : 7919 ]")) << term.seen;
    const std::string later = term.seen.substr(after_interrupt);
    EXPECT_NE(later.find("[ 2 : 3 ]"), std::string::npos) << later;
    // (The line editor may move the cursor with escapes of its own; the status line erases.)
    EXPECT_EQ(later.find(erase_line), std::string::npos) << "a status line after the interrupt:\n" << later;

    play(term, {{"or [*] or [0] ? : ", "0\n"}, {menu_prompt, "0\n"}});
    const int status = term.wait_status();
    ASSERT_TRUE(WIFEXITED(status)) << term.seen;
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

// At a prompt Ctrl-C never ends the session: it leaves the dialogue for the main menu (the
// language question and the main menu ask again), says nothing, and the session then
// answers exactly; a half-typed answer goes with it.
TEST(CtrlC, AtAPromptBringsBackTheMainMenu) {
    // The question's last line is drawn by the line editor, its tab as the blanks it shows.
    const std::string main_menu = "[0] - Close the program? \r\n \r\n \r\n" + std::string(9, ' ') + menu_prompt;
    const std::vector<Step> to_main_menu = {{language_prompt, "2\n"}};
    const std::vector<Step> at_language = {{language_prompt, ""}};
    struct Prompt {
        const char* name;
        std::vector<Step> steps;  // after the language, up to the prompt where Ctrl-C is typed
    };
    const std::vector<Prompt> prompts = {
        {"language", {}},
        {"main menu", {{menu_prompt, "12"}}},
        {"factorisation N", {{menu_prompt, "1\n"}, {"N ? : ", "36"}}},
        {"factorisation again", {{menu_prompt, "1\n"}, {"N ? : ", "360\n"}, {"No [0] : ", ""}}},
        {"listing command", {{menu_prompt, "2\n"}, {"or [0] ? : ", ""}}},
        {"listing after a list", {{menu_prompt, "2\n"}, {"or [0] ? : ", "10\n"}, {"or [*] or [0] ? : ", ""}}},
        {"consultation menu",
         {{menu_prompt, "2\n"}, {"or [0] ? : ", "10\n"}, {"or [*] or [0] ? : ", "*\n"}, {"choice? : ", ""}}},
        {"consultation number",
         {{menu_prompt, "2\n"}, {"or [0] ? : ", "10\n"}, {"or [*] or [0] ? : ", "*\n"}, {"choice? : ", "1\n"},
          {"Index of the number? : ", "4"}}},
        {"lower bound", {{menu_prompt, "3\n"}, {"Lower bound? : ", ""}}},
        {"upper bound", {{menu_prompt, "3\n"}, {"Lower bound? : ", "5\n"}, {"Upper bound? : ", ""}}},
        {"list or count",
         {{menu_prompt, "3\n"}, {"Lower bound? : ", "5\n"}, {"Upper bound? : ", "9\n"}, {"Full list : ? ", ""}}},
        {"concatenation menu", {{menu_prompt, "4\n"}, {"choice? : ", ""}}},
        {"concatenation N", {{menu_prompt, "4\n"}, {"choice? : ", "1\n"}, {"N ? : ", ""}}},
        {"concatenation again", {{menu_prompt, "4\n"}, {"choice? : ", "1\n"}, {"N ? : ", "2357\n"}, {"No [0] : ", ""}}},
        {"search bound", {{menu_prompt, "4\n"}, {"choice? : ", "2\n"}, {"Lower bound? : ", ""}}},
        {"search list or count",
         {{menu_prompt, "4\n"}, {"choice? : ", "3\n"}, {"Lower bound? : ", "1\n"}, {"Upper bound? : ", "99\n"},
          {"Full list : ? ", ""}}},
    };
    for (const Prompt& prompt : prompts) {
        SCOPED_TRACE(prompt.name);
        TerminalSession term;
        if (!term.start(PRIMECALC_BINARY)) GTEST_SKIP() << "no pseudo-terminal available here";
        std::vector<Step> steps = prompt.steps.empty() ? at_language : to_main_menu;
        steps.insert(steps.end(), prompt.steps.begin(), prompt.steps.end());
        play(term, steps);
        term.type("\x03");
        const std::size_t typed_at = term.expected_end;
        if (prompt.steps.empty()) {
            ASSERT_TRUE(term.expect(language_prompt)) << term.seen;
            play(term, {{"", "2\n"}});
        }
        ASSERT_TRUE(term.expect(prompt.name == std::string("main menu") ? menu_prompt : main_menu)) << term.seen;
        EXPECT_EQ(term.seen.find("Interrupted", typed_at), std::string::npos) << term.seen.substr(typed_at);
        play(term, {{"", "3\n"}, {"Lower bound? : ", "1\n"}, {"Upper bound? : ", "20\n"}, {"Full list : ? ", "0\n"}});
        ASSERT_TRUE(term.expect(" 2 ,  3 ,  5 ,  7 ,  11 ,  13 ,  17 ,  19 ,  \r\n \r\n \t There are 8 ")) << term.seen;
        play(term, {{menu_prompt, "0\n"}});
        const int status = term.wait_status();
        ASSERT_TRUE(WIFEXITED(status)) << term.seen;
        EXPECT_EQ(WEXITSTATUS(status), 1);
    }
}

// Ctrl-D at a prompt: the program ends with status 1 and leaves the cursor on a new line.
TEST(CtrlD, OnATerminalEndsTheLineBeforeClosing) {
    TerminalSession term;
    if (!term.start(PRIMECALC_BINARY)) GTEST_SKIP() << "no pseudo-terminal available here";
    play(term, {{language_prompt, "2\n"}, {menu_prompt, "\x04"}});
    term.read_to_end(10000);
    const int status = term.wait_status();
    ASSERT_TRUE(WIFEXITED(status)) << term.seen;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string ending = menu_prompt + "\r\n";
    ASSERT_GE(term.seen.size(), ending.size());
    EXPECT_EQ(term.seen.substr(term.seen.size() - ending.size()), ending);
}

}  // namespace
