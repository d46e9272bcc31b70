// The status line's pieces: what fits a narrow terminal, the numbers in each language's
// writing, the estimate that stays ahead of the seconds, and the command's fraction that
// only goes up.
#include "runtime/progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using progress::NumberStyle;
using progress::layout::Field;

const NumberStyle english{'.', "%"};
const NumberStyle french{',', " %"};

std::string fit(const std::vector<Field>& fields, int columns) {
    char line[256];
    progress::layout::fit_fields(line, sizeof line, fields.data(), static_cast<int>(fields.size()), columns);
    return line;
}

TEST(StatusLine, KeepsWhatMattersMostThatFitsTheTerminal) {
    // Words 9, a fraction 3, seconds 2, an amount 1, methods 0.
    const std::vector<Field> count = {{"counting primes", 9}, {"\u2264 1.23e17", 1}, {"63.2 s / ~95 s", 2}};
    const std::vector<Field> count_fr = {{"comptage des premiers", 9}, {"\u2264 3e17", 1}, {"4,1 s / ~60 s", 2}};
    const std::vector<Field> percent_it = {{"preparazione del crivello", 9}, {"12,3 %", 3}, {"4,1 s", 2}};
    const std::vector<Field> percent_zh = {{"素数计数", 9}, {"12.3%", 3}, {"4.1 s", 2}};
    const std::vector<Field> factoring = {
        {"factorising", 9}, {"8.54e58", 1}, {"(ECM, QS)...", 0}, {"4.1 s", 2}};
    const struct {
        const std::vector<Field>* fields;
        int columns;
        std::string line;
    } cases[] = {
        {&count, 79, "counting primes \u2264 1.23e17 63.2 s / ~95 s"},
        {&count, 30, "counting primes 63.2 s / ~95 s"},  // exactly as wide as allowed
        {&count, 29, "counting primes \u2264 1.23e17"},    // the seconds do not fit, the amount does
        {&count, 20, "counting primes"},
        {&count, 10, "counting p"},  // the words alone, cut
        {&count_fr, 29, "comptage des premiers \u2264 3e17"},
        {&percent_it, 29, "preparazione del crivello"},
        {&percent_it, 32, "preparazione del crivello 12,3 %"},
        {&percent_zh, 14, "素数计数 12.3%"},  // each character takes two columns
        {&percent_zh, 13, "素数计数"},
        {&percent_zh, 5, "素数"},  // never half a character
        {&factoring, 29, "factorising 8.54e58 4.1 s"},
        {&factoring, 0, ""},
    };
    for (const auto& c : cases) {
        const std::string line = fit(*c.fields, c.columns);
        EXPECT_EQ(line, c.line) << c.columns << " columns";
        EXPECT_LE(progress::layout::display_columns(line.c_str()), std::max(c.columns, 0)) << line;
    }
    // Accented letters and symbols take one column, East Asian characters two.
    EXPECT_EQ(progress::layout::display_columns("\u2264 é素"), 5);
}

TEST(StatusLine, WritesNumbersAsTheLanguageDoes) {
    char text[32];
    const struct {
        double percent;
        const NumberStyle* style;
        const char* written;
    } percents[] = {{12.34, &english, "12.3%"}, {12.34, &french, "12,3 %"}, {0.028, &english, "0.028%"},
                    {0.028, &french, "0,028 %"},    {0.0028, &french, "<0,01 %"}, {0, &french, "0,0 %"},  {100, &english, "100.0%"}};
    for (const auto& p : percents) {
        progress::layout::format_percent(text, sizeof text, p.percent, *p.style);
        EXPECT_STREQ(text, p.written);
    }
    progress::layout::format_elapsed(text, sizeof text, 1.04, french);
    EXPECT_STREQ(text, "1,0 s");
    progress::layout::format_elapsed(text, sizeof text, 63.25, english);
    EXPECT_STREQ(text, "63.2 s");
}

// The estimate is rounded up and revised before the seconds reach it: the line never
// shows more seconds than it announces, however wrong the first estimate was.
TEST(StatusLine, EstimateStaysAheadOfTheElapsedSeconds) {
    char text[32];
    const struct {
        double seconds;
        const char* written;
    } estimates[] = {{0.2, "~1 s"}, {30.2, "~31 s"}, {119.5, "~120 s"}, {150, "~3 min"}, {3600, "~60 min"}};
    for (const auto& e : estimates) {
        progress::layout::format_estimate(text, sizeof text, e.seconds);
        EXPECT_STREQ(text, e.written);
    }

    double estimate = 31;
    for (double elapsed = 1; elapsed < 2000; elapsed += 0.25) {
        const double revised = progress::layout::revised_estimate(estimate, elapsed);
        EXPECT_GE(revised, estimate);
        if (elapsed < 28) {
            EXPECT_EQ(revised, 31) << "revised while the first estimate still held, at " << elapsed;
        }
        estimate = revised;
        // As drawn: the seconds to a tenth, the estimate in whole seconds or minutes.
        progress::layout::format_estimate(text, sizeof text, estimate);
        const double shown = std::atof(text + 1) * (std::string(text).ends_with("min") ? 60 : 1);
        ASSERT_GE(shown, std::round(elapsed * 10) / 10) << text << " at " << elapsed;
    }
}

TEST(StatusLine, CommandFractionOnlyGoesUp) {
    progress::layout::CommandFraction fraction;
    EXPECT_DOUBLE_EQ(fraction.next("primes", 0.5, false), 0.5);
    EXPECT_DOUBLE_EQ(fraction.next("primes", 0.9, false), 0.9);
    // A second stage under another key fills what is left.
    EXPECT_DOUBLE_EQ(fraction.next("listing", 0.1, false), 0.91);
    EXPECT_DOUBLE_EQ(fraction.next("listing", 0.5, false), 0.95);
    // A loop that goes back under the same key never moves the line back.
    EXPECT_DOUBLE_EQ(fraction.next("listing", 0.2, false), 0.95);

    // A part's fraction is the command's already: no new stage inside it.
    progress::layout::CommandFraction counted;
    EXPECT_DOUBLE_EQ(counted.next("counting", 0.5, false), 0.5);
    EXPECT_DOUBLE_EQ(counted.next("sieving", 0.6, true), 0.6);
    EXPECT_DOUBLE_EQ(counted.next("sieving", 0.4, true), 0.6);
    EXPECT_DOUBLE_EQ(counted.next("counting", 0.6, false), 0.6);
}

// A segment's own fraction becomes the command's across the segment's part, nested parts
// within their parts, and the command's own fraction comes back after them.
TEST(StatusLine, WorkPartsMapTheirFractionsIntoTheCommand) {
    EXPECT_DOUBLE_EQ(progress::layout::fraction_in_command(1, 4), 0.25);
    {
        const progress::WorkPart segment(2, 4, 10);
        EXPECT_DOUBLE_EQ(progress::layout::fraction_in_command(0, 7), 0.2);
        EXPECT_DOUBLE_EQ(progress::layout::fraction_in_command(7, 7), 0.4);
        {
            const progress::WorkPart half(0, 5, 10);
            EXPECT_DOUBLE_EQ(progress::layout::fraction_in_command(1, 2), 0.25);
        }
        EXPECT_DOUBLE_EQ(progress::layout::fraction_in_command(1, 2), 0.3);
        const progress::WorkPart beyond(5, 20, 10);  // a run past its hint stays in its part
        EXPECT_DOUBLE_EQ(progress::layout::fraction_in_command(1, 1), 0.4);
    }
    EXPECT_DOUBLE_EQ(progress::layout::fraction_in_command(1, 2), 0.5);
}

}  // namespace
