// The status line on a terminal 30 columns wide, as in a split pane: every line drawn fits
// the width (and a smaller one after the terminal is resized), so that erasing it leaves
// nothing behind; its fraction is the whole command's and only goes up, in the language's
// words and writing of numbers.
#include "runtime/progress.h"
#include "support/terminal_session.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The texts between "\r" and "\x1b[J" that are not erasures: the lines drawn, each with
// where it ends in the collected output.
struct Drawn {
    std::string text;
    std::size_t end;
};

std::vector<Drawn> drawn_lines(const std::string& seen) {
    std::vector<Drawn> lines;
    for (std::size_t at = seen.find("\x1b[J"); at != std::string::npos; at = seen.find("\x1b[J", at + 1)) {
        const std::size_t start = seen.rfind('\r', at);
        if (start == std::string::npos || start + 1 == at) continue;
        const std::string text = seen.substr(start + 1, at - start - 1);
        if (text.find('\n') == std::string::npos) lines.push_back({text, at + 3});
    }
    return lines;
}

// The number just before `sign` in `text` ("12,3" of "... 12,3 % ..."), "" when none.
std::string number_before(const std::string& text, const std::string& sign) {
    const std::size_t at = text.find(sign);
    if (at == std::string::npos) return "";
    std::size_t first = at;
    while (first > 0 && (std::isdigit(static_cast<unsigned char>(text[first - 1])) != 0 || text[first - 1] == '.' ||
                         text[first - 1] == ','))
        --first;
    std::string number = text.substr(first, at - first);
    std::replace(number.begin(), number.end(), ',', '.');
    return number;
}

// Whether `text` starts with one of `words` or with its first words, whole: a narrow line
// shortens its words at a blank, or leaves them out for its numbers.
bool starts_with_whole_words(const std::string& text, const std::vector<std::string>& words) {
    if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) != 0) return true;
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) {
        for (std::size_t end = w.find(' '); ; end = w.find(' ', end + 1)) {
            const std::string start = w.substr(0, end);
            if (text.starts_with(start + " ")) return true;
            if (end == std::string::npos) return false;
        }
    });
}

struct Language {
    const char* answer;  // at the language prompt
    const char* menu_prompt;
    const char* interrupted;
    char decimal_mark;
    const char* percent;
};

const Language english{"2", "What is your choice? : ", "Interrupted: the computation is abandoned.", '.', "%"};
const Language french{"1", "Quel est votre choix ? : ", "Interrompu : le calcul est abandonné.", ',', " %"};

// A long command, Ctrl-C once the line has been redrawn for a while (the terminal
// narrowed half-way): counts between two bounds at 10^18 and 10^16, run on every core in a
// child process that shows its bound and estimate, and the table of the reference build
// extended to a rank, with its fraction. Every line shows its seconds: a narrow one
// shortens its words, whole, to keep its numbers.
struct Case {
    const char* name;
    const Language* language;
    std::vector<std::pair<std::string, std::string>> steps;  // from the main menu on: a prompt, the answer
    std::vector<std::string> words;    // how the lines begin
    int fractions;                   // at least this many lines show one
    int estimates;                   // and an estimate
    const char* program = PRIMECALC_BINARY;
    unsigned short columns = 30;  // narrowed by 4 half-way
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class NarrowTerminal : public testing::TestWithParam<Case> {};

TEST_P(NarrowTerminal, LineFitsItsFractionOnlyGoesUpAndItsEstimateStaysAhead) {
    const Case& c = GetParam();
    const Language& language = *c.language;
    TerminalSession term;
    if (!term.start(c.program, c.columns)) GTEST_SKIP() << "no pseudo-terminal available here";
    ASSERT_TRUE(term.expect("? :")) << term.seen;
    term.type(std::string(language.answer) + "\n");
    for (const auto& [prompt, answer] : c.steps) {
        ASSERT_TRUE(term.expect(prompt)) << term.seen;
        term.type(answer + "\n");
    }
    const std::size_t command_at = term.seen.size();
    ASSERT_TRUE(term.expect("\x1b[J", 20000)) << term.seen;
    term.wait_for(language.menu_prompt, 2, 3000);  // the line at its first width
    const std::size_t resized_at = term.seen.size();
    term.resize(static_cast<unsigned short>(c.columns - 4));
    if (!term.wait_for(language.menu_prompt, 2, 3000)) {
        term.type("\x03");
        ASSERT_TRUE(term.expect(language.interrupted, 20000)) << term.seen.substr(command_at);
    }

    const std::vector<Drawn> lines = drawn_lines(term.seen.substr(command_at));
    double highest = 0;
    bool after_resize = false;
    int fractions = 0;
    int estimates = 0;
    for (const Drawn& line : lines) {
        SCOPED_TRACE(line.text);
        // A line being drawn when the terminal narrowed may still be as wide as before.
        const int columns = after_resize ? c.columns - 5 : c.columns - 1;
        if (command_at + line.end > resized_at) after_resize = true;
        EXPECT_LE(progress::layout::display_columns(line.text.c_str()), columns);
        EXPECT_TRUE(starts_with_whole_words(line.text, c.words));
        EXPECT_NE(line.text.find(" s"), std::string::npos) << "no seconds";
        if (const std::string number = number_before(line.text, language.percent); !number.empty()) {
            const double value = std::stod(number);
            EXPECT_GE(value, highest) << "the fraction went back";
            EXPECT_LE(value, 100);
            highest = std::max(highest, value);
            ++fractions;
        }
        if (const std::size_t slash = line.text.find(" s / ~"); slash != std::string::npos) {
            const std::string elapsed = number_before(line.text, " s / ~");
            const std::string rest = line.text.substr(slash + 6);
            const double ahead = std::stod(rest) * (rest.find(" min") != std::string::npos ? 60 : 1);
            EXPECT_LE(std::stod(elapsed), ahead) << "more seconds than the estimate";
            ++estimates;
        }
    }
    EXPECT_GE(fractions, c.fractions) << term.seen.substr(command_at);
    EXPECT_GE(estimates, c.estimates) << term.seen.substr(command_at);
    term.type("0\n");
    const int status = term.wait_status();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

INSTANTIATE_TEST_SUITE_P(
    LongCommands, NarrowTerminal,
    testing::Values(Case{"sieved_en",
                         &english,
                         {{english.menu_prompt, "3"},
                          {"Lower bound? : ", "1000000000000000000"},
                          {"Upper bound? : ", "1000000001000000000"},
                          {"Full list : ? ", "1"}},
                         {"preparing the sieve", "counting primes"},
                         0,
                         3},
                    Case{"counted_en",
                         &english,
                         {{english.menu_prompt, "3"},
                          {"Lower bound? : ", "10000000000000000"},
                          {"Upper bound? : ", "10000010000000000"},
                          {"Full list : ? ", "1"}},
                         {"counting primes"},
                         0,
                         3},
                    Case{"literal_table_fr",
                         &french,
                         {{french.menu_prompt, "2"}, {"[0]   ? : ", "=100000000"}},
                         {"calcul des nombres premiers"},
                         3,
                         0,
                         PRIMECALC_LITERAL_BINARY,
                         30}),
    [](const testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

}  // namespace
