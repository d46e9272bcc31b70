// The session as a user's terminal shows it, rendered by a screen of the xterm family
// (support/terminal_screen.h) at 30, 50 and 80 columns, resized while a question waits:
// every question stands whole before the cursor, in all seven languages, whether the
// editor counts the locale's columns (UTF-8) or bytes (the C locale); keys typed while a
// command runs never show; the status line keeps its seconds at 30 columns and leaves
// nothing behind. What a question says is taken from a piped run of the same answers,
// whose bytes the end-to-end cases check.
#include "support/program_run.h"
#include "support/terminal_screen.h"
#include "support/terminal_session.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string squeezed(const std::string& text) {
    std::string kept;
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n') kept += c;
    return kept;
}

// The output of a piped run that answers `answers` and then meets the end of its input:
// it ends with the question that the next answer would take.
std::string piped_output(const std::vector<std::string>& answers) {
    std::string input;
    for (const std::string& answer : answers) input += answer + "\n";
    return run_program(PRIMECALC_BINARY, input, {}).output;
}

// The last line of the question that a piped run of `answers` ends with, without blanks.
std::string last_question_line(const std::vector<std::string>& answers) {
    const std::string output = piped_output(answers);
    return squeezed(output.substr(output.rfind('\n') + 1));
}

struct Screen {
    TerminalSession term;
    TerminalScreen screen;
    std::size_t fed = 0;

    explicit Screen(int columns) : screen(24, columns) {}

    void feed() {
        screen.feed(term.seen.substr(fed));
        fed = term.seen.size();
    }

    // Takes what the program writes for `ms`.
    void pump(int ms) {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) term.collect(20);
        feed();
    }

    // Takes what the program writes until it has been quiet for `quiet_ms`.
    void settle(int quiet_ms = 300) {
        for (std::size_t before = term.seen.size();; before = term.seen.size()) {
            const auto waited = Clock::now();
            while (term.seen.size() == before && Clock::now() - waited < std::chrono::milliseconds(quiet_ms))
                if (!term.collect(quiet_ms / 3)) break;
            if (term.seen.size() == before) break;
        }
        feed();
    }

    // The rows that end at the cursor hold exactly `line` (blanks aside): the question's
    // last line drawn whole from the start of a row, with what was typed after it.
    bool shows_at_cursor(const std::string& line) const {
        std::string rows;
        for (int r = screen.cursor_row(); r >= 0; --r) {
            rows = squeezed(screen.row(r)) + rows;
            if (rows == line) return true;
            if (rows.size() > line.size()) return false;
        }
        return false;
    }

    // Waits until the cursor stands after `line`.
    bool wait_for_question(const std::string& line, int timeout_ms = 20000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
        while (Clock::now() < deadline) {
            term.collect(50);
            feed();
            if (shows_at_cursor(line)) {
                settle(100);
                return shows_at_cursor(line);
            }
        }
        return false;
    }

    void resize(int columns) {
        settle(100);
        screen.resize(columns);
        term.resize(static_cast<unsigned short>(columns));
        settle();
    }
};

// Whether `text` shows seconds as the status line writes them: "1.8 s" or "1,8 s".
bool shows_seconds(const std::string& text) {
    for (std::size_t at = text.find(" s"); at != std::string::npos; at = text.find(" s", at + 1))
        if (at >= 3 && std::isdigit(static_cast<unsigned char>(text[at - 1])) != 0 &&
            (text[at - 2] == '.' || text[at - 2] == ',') && std::isdigit(static_cast<unsigned char>(text[at - 3])) != 0)
            return true;
    return false;
}

struct Language {
    const char* code;
    const char* answer;
};

void PrintTo(const Language& language, std::ostream* os) { *os << language.code; }

const Language languages[] = {{"fr", "1"}, {"en", "2"}, {"es", "3"}, {"de", "4"},
                              {"pt", "5"}, {"zh", "6"}, {"it", "7"}};

class QuestionsOnScreen : public testing::TestWithParam<std::tuple<Language, const char*>> {};

TEST_P(QuestionsOnScreen, StandWholeAtEveryWidthAndAfterEveryResize) {
    const auto& [language, locale] = GetParam();
    const std::vector<std::string> answers = {language.answer, "3", "1", "100", "1"};
    std::vector<std::string> questions;  // the last line of the question before each answer, and the menu after
    std::vector<std::string> so_far;
    for (std::size_t k = 0; k <= answers.size(); ++k) {
        questions.push_back(last_question_line(so_far));
        if (k < answers.size()) so_far.push_back(answers[k]);
    }
    Screen s(30);
    if (!s.term.start_with(PRIMECALC_BINARY, {}, 30, {"TERM=xterm", std::string("LANG=") + locale, "LC_ALL="}))
        GTEST_SKIP() << "no pseudo-terminal available here";
    // Each question in turn; at the bounds the terminal is resized while the question waits,
    // and again while an answer is half typed.
    auto ask = [&s](const std::string& question, const std::string& typed = "") {
        EXPECT_TRUE(s.shows_at_cursor(question + typed)) << "expected at the cursor: " << question + typed
                                                         << "\nscreen:\n" << s.screen.text();
    };
    ASSERT_TRUE(s.wait_for_question(questions[0])) << s.screen.text();
    s.term.type(std::string(language.answer) + "\r");
    ASSERT_TRUE(s.wait_for_question(questions[1])) << s.screen.text();
    s.term.type("3\r");
    ASSERT_TRUE(s.wait_for_question(questions[2])) << s.screen.text();
    s.resize(80);
    ask(questions[2]);
    s.term.type("1\r");
    ASSERT_TRUE(s.wait_for_question(questions[3])) << s.screen.text();
    s.resize(50);
    ask(questions[3]);
    s.term.type("10");
    s.resize(30);
    ask(questions[3], "10");
    s.term.type("0\r");
    ASSERT_TRUE(s.wait_for_question(questions[4])) << s.screen.text();
    s.resize(80);
    ask(questions[4]);
    s.term.type("1\r");
    ASSERT_TRUE(s.wait_for_question(questions[5])) << s.screen.text();
    EXPECT_TRUE(s.screen.unknown.empty()) << "sequences the screen cannot show: " << s.screen.unknown.size();
    s.term.type("0\r");
    const int status = s.term.wait_status();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, QuestionsOnScreen,
    testing::Combine(testing::ValuesIn(languages), testing::Values("C", "C.UTF-8")),
    [](const testing::TestParamInfo<std::tuple<Language, const char*>>& p) {
        return std::string(std::get<0>(p.param).code) + (std::string(std::get<1>(p.param)) == "C" ? "_bytes" : "_utf8");
    });

class CommandOnScreen : public testing::TestWithParam<Language> {};

// A count far out, in a child process for about a minute: the status line comes, keys are
// typed, the terminal narrows, and Ctrl-C brings back the main menu.
TEST_P(CommandOnScreen, ShowsItsSecondsAt30ColumnsAndNeitherTypedKeysNorItsOwnRemains) {
    const Language& language = GetParam();
    const std::vector<std::string> answers = {language.answer, "3", "1000000000000000000", "1000000100000000000",
                                              "1"};
    std::vector<std::string> questions;
    for (std::size_t k = 0; k < answers.size(); ++k)
        questions.push_back(last_question_line(std::vector<std::string>(answers.begin(), answers.begin() + k)));
    Screen s(30);
    if (!s.term.start_with(PRIMECALC_BINARY, {}, 30, {"TERM=xterm", "LANG=C.UTF-8", "LC_ALL="}))
        GTEST_SKIP() << "no pseudo-terminal available here";
    for (std::size_t k = 0; k < answers.size(); ++k) {
        ASSERT_TRUE(s.wait_for_question(questions[k])) << s.screen.text();
        s.term.type(answers[k] + "\r");
    }
    // The status line: the seconds, and the estimate, on its row at 30 columns.
    auto status_row = [&s] { return s.screen.row(s.screen.cursor_row()); };
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline && !shows_seconds(status_row())) {
        s.term.collect(50);
        s.feed();
    }
    ASSERT_TRUE(shows_seconds(status_row())) << s.screen.text();
    s.term.type("4242\r");  // echoed, the line feed would leave them above the status line
    s.pump(600);
    EXPECT_TRUE(shows_seconds(status_row())) << s.screen.text();
    EXPECT_EQ(s.screen.text().find("4242"), std::string::npos) << s.screen.text();
    s.pump(0);
    s.screen.resize(24);
    s.term.resize(24);
    s.pump(800);
    EXPECT_TRUE(shows_seconds(status_row())) << s.screen.text();
    int status_rows = 0;  // the line drawn before the terminal narrowed is gone
    for (int r = 0; r < 24; ++r) status_rows += shows_seconds(s.screen.row(r)) ? 1 : 0;
    EXPECT_EQ(status_rows, 1) << s.screen.text();
    s.term.type("\x03");
    ASSERT_TRUE(s.wait_for_question(questions[1])) << s.screen.text();
    const std::string shown = s.screen.text();
    EXPECT_EQ(shown.find("4242"), std::string::npos) << shown;
    EXPECT_FALSE(shows_seconds(shown)) << "the status line left a piece:\n" << shown;
    s.term.type("0\r");
    const int status = s.term.wait_status();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, CommandOnScreen, testing::ValuesIn(languages),
                         [](const testing::TestParamInfo<Language>& p) { return std::string(p.param.code); });

// `factor` reading a terminal answers each line as it is typed, before the input ends.
TEST(FactorOnScreen, AnswersEachTypedLineAtOnce) {
    Screen s(80);
    if (!s.term.start_with(PRIMECALC_BINARY, {"factor"}, 80, {"TERM=xterm"}))
        GTEST_SKIP() << "no pseudo-terminal available here";
    s.term.type("360\r");
    EXPECT_TRUE(s.term.expect("360: 2 2 2 3 3 5\r\n")) << s.term.seen;
    s.term.type("1000000000000000003 12\r");
    EXPECT_TRUE(s.term.expect("1000000000000000003: 1000000000000000003\r\n12: 2 2 3\r\n")) << s.term.seen;
    s.term.type("\x04");
    const int status = s.term.wait_status();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
