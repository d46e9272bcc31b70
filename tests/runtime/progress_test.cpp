// The status line's pieces: what fits a narrow terminal, the numbers in each language's
// writing, the estimate that stays ahead of the seconds, and the command's fraction that
// only goes up.
#include "runtime/progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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

TEST(StatusLine, KeepsTheNumbersAndAsManyWholeWordsAsFit) {
    // A fraction 9, seconds 8, an estimate 7, the words 5 (shortened), an amount 3, methods 1.
    const std::vector<Field> count = {
        {"counting primes", 5, true}, {"\u2264 1.23e17", 3}, {"63.2 s", 8}, {"/ ~95 s", 7}};
    const std::vector<Field> count_fr = {
        {"comptage des nombres premiers", 5, true}, {"[10^18; 10^18 + 10^10]", 3}, {"1,0 s", 8}, {"/ ~7 s", 7}};
    const std::vector<Field> percent_it = {{"preparazione del crivello", 5, true}, {"12,3 %", 9}, {"4,1 s", 8}};
    const std::vector<Field> percent_zh = {{"素数计数", 5, true}, {"12.3%", 9}, {"4.1 s", 8}};
    const std::vector<Field> factoring = {
        {"factorising a 60-digit number", 5, true}, {"(ECM, QS)...", 1}, {"4.1 s", 8}};
    const struct {
        const std::vector<Field>* fields;
        int columns;
        std::string line;
    } cases[] = {
        {&count, 79, "counting primes \u2264 1.23e17 63.2 s / ~95 s"},
        {&count, 30, "counting primes 63.2 s / ~95 s"},  // exactly as wide as allowed
        {&count, 29, "counting 63.2 s / ~95 s"},         // a word goes before a number
        {&count, 14, "63.2 s / ~95 s"},                  // no room for a whole word
        {&count, 10, "63.2 s"},
        {&count, 5, ""},
        {&count_fr, 79, "comptage des nombres premiers [10^18; 10^18 + 10^10] 1,0 s / ~7 s"},
        {&count_fr, 29, "comptage 1,0 s / ~7 s"},  // never "comptage des nombres premier" nor "comptage des"
        {&count_fr, 34, "comptage des nombres 1,0 s / ~7 s"},
        {&percent_it, 29, "preparazione 12,3 % 4,1 s"},
        {&percent_zh, 20, "素数计数 12.3% 4.1 s"},  // each character takes two columns
        {&percent_zh, 16, "素数 12.3% 4.1 s"},      // and the words break between any two
        {&percent_zh, 15, "素 12.3% 4.1 s"},
        {&factoring, 48, "factorising a 60-digit number (ECM, QS)... 4.1 s"},
        {&factoring, 29, "factorising a 60-digit 4.1 s"},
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

// A count between two bounds names both, so that it never reads as a count from 1; a
// bound close to the other is written as the other and the difference.
TEST(StatusLine, NamesBothBoundsOfACount) {
    char text[80];
    const struct {
        std::int64_t low, high;
        const NumberStyle* style;
        const char* written;
    } cases[] = {
        {1, 10'000'000'000'000'000, &english, "\u2264 10^16"},
        {2, 1000, &english, "\u2264 1000"},
        {3, 1'000'000'000'000'000'000, &english, "[3, 10^18]"},
        {1'000'000'000'000'000'000, 1'000'000'010'000'000'000, &english, "[10^18, 10^18 + 10^10]"},
        {1'000'000'000'000'000'000, 1'000'000'010'000'000'000, &french, "[10^18; 10^18 + 10^10]"},
        {150'000'000'000'000'000, 2'000'000'000'000'000'000, &french, "[1,5e17; 2e18]"},
        {1000, 5000, &english, "[1000, 5000]"},
        {1'000'000'000'000'000'000, 1'000'000'100'000'000'000, &english, "[10^18, 10^18 + 10^11]"},  // log10 below 11
        {1, 99'999'999'999, &english, "\u2264 10^11"},  // the mantissa rounds up to 10
    };
    for (const auto& c : cases) {
        progress::layout::format_count_bounds(text, sizeof text, c.low, c.high, *c.style);
        EXPECT_STREQ(text, c.written);
    }
}

TEST(StatusLine, WritesNumbersAsTheLanguageDoes) {
    char text[32];
    const struct {
        double percent;
        const NumberStyle* style;
        const char* written;
    } percents[] = {{12.34, &english, "12.3%"},  {12.34, &french, "12,3 %"},  {0.028, &english, "0.02%"},
                    {0.82, &french, "0,82 %"},   {0.9, &french, "0,90 %"},    {0.999, &english, "0.99%"},
                    {0.0028, &french, "<0,01 %"}, {0, &french, "0,0 %"},      {100, &english, "100.0%"}};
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
