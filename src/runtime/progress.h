// The status line of a long command. When standard error is a terminal, a command that has
// been computing for more than a second shows what it does and how far on one line of
// standard error, redrawn in place at most four times a second and erased before standard
// output is written again or a prompt is shown: the words in the session's language, then
// numbers and seconds ("computing primes 12.3% 4.1 s", "counting primes ≤ 10^18 7.0 s /
// ~110 s"), the numbers written as the language writes them ("12,3 %", "4,1 s"). When
// standard error is not a terminal nothing is drawn, and standard output never receives a
// byte of it.
//
// The line tells the truth: its fraction is the whole command's and only goes up (a loop
// inside a larger one reports within a WorkPart), an estimate is revised before the
// elapsed time reaches it, and the line is never wider than the terminal (its width is
// read again after SIGWINCH), so that nothing of it stays on the screen when it is erased.
//
// Callers name the kind of wait by one of status_keys; the line shows the word of the
// language chosen (use_words), or the key itself before a language is chosen.
//
// The long loops call a checkpoint every few thousand steps, at points where the prime
// table is consistent: it stops the command when the user asked to (interrupt.h) and reads
// the clock only when the status line is enabled.
#pragma once

#include "runtime/interrupt.h"

#include <cstddef>
#include <cstdint>

namespace progress {

// The kinds of wait, as the callers name them.
// "factoring" with a value is the trial divisor reached; without one, a factorisation
// in a child process ("factorising", or "factorising_digits" when the number's digits are
// known: its words hold '#' where the number of digits goes).
inline constexpr const char* status_keys[] = {"listing", "primes",    "searching", "factoring",
                                              "testing", "counting",  "gaps",      "working",
                                              "primality", "decompositions", "sieving", "factorising",
                                              "factorising_digits"};
inline constexpr int status_key_count = sizeof status_keys / sizeof status_keys[0];

// The words drawn for status_keys, in their order (status_key_count of them).
void use_words(const char* const* words);

// How the line writes its numbers: the decimal mark, and the percent sign with the space
// some languages put before it (" %").
struct NumberStyle {
    char decimal_mark = '.';
    const char* percent = "%";
};
void use_number_style(NumberStyle style);

// While one lives, the fractions reported inside it are those of the part [from, to) of
// `total` units of the work around it: a loop that reports its own fraction (one segment
// of a sieve) moves the command's fraction only across its part.
class WorkPart {
public:
    WorkPart(double from, double to, double total);
    ~WorkPart();
    WorkPart(const WorkPart&) = delete;
    WorkPart& operator=(const WorkPart&) = delete;

private:
    double outer_offset_;
    double outer_scale_;
};

// While one lives, a wait for prime counting says what it counts and how long it should
// take: π(x) for x = `value`, or the prime of rank `value` when `rank` is set; or the
// primes between `low` and `high` (both included).
struct ExpectedCount {
    ExpectedCount(double value, bool rank, double seconds);
    ExpectedCount(std::int64_t low, std::int64_t high, double seconds);
    ~ExpectedCount();
    ExpectedCount(const ExpectedCount&) = delete;
    ExpectedCount& operator=(const ExpectedCount&) = delete;
};

// While one lives, a wait for a factorisation says what is factored and how: the
// libraries' elliptic curves and quadratic sieve on an integer of `digits` digits.
struct ExpectedFactoring {
    explicit ExpectedFactoring(long digits);
    ~ExpectedFactoring();
    ExpectedFactoring(const ExpectedFactoring&) = delete;
    ExpectedFactoring& operator=(const ExpectedFactoring&) = delete;
};

// Enables the status line when standard error is a terminal (once, at start-up).
void enable_on_terminal();

// A command starts now (an answer was accepted): the delay and the seconds count from here.
void command_started();

// Redraw the line when it is due. `done` of `total` as a percentage; the value or rank
// reached; or only the seconds elapsed, for work that cannot say how far it is.
void report_fraction(const char* what, double done, double total);
void report_value(const char* what, std::int64_t value);
void report_elapsed(const char* what);

inline void checkpoint(const char* what, double done, double total) {
    throw_if_interrupted();
    report_fraction(what, done, total);
}

inline void checkpoint_at(const char* what, std::int64_t value) {
    throw_if_interrupted();
    report_value(what, value);
}

// Called by the writer of standard output before it writes `size` bytes: erases the line,
// and notes whether those bytes leave the cursor at the start of a line (the line is only
// drawn there, so that no half-written line of output is overwritten).
void before_output(const char* data, std::size_t size);

// The pieces of the line, exposed for the tests.
namespace layout {

// A piece of the line and what it matters when the terminal is too narrow: the pieces
// join the line by decreasing `keep`, each when it still fits. A `shortened` piece (the
// words) takes as many of its words as fit, whole; the others are whole or left out.
struct Field {
    const char* text;
    int keep;
    bool shortened = false;
};

// The columns `text` (UTF-8) takes on a terminal: two for the wide characters of East
// Asian scripts, one for the others.
int display_columns(const char* text);

// The fields that fit in `columns` columns, in their own order, separated by one space; at
// most `size` - 1 bytes with the terminating zero. Nothing when `columns` < 1.
void fit_fields(char* into, std::size_t size, const Field* fields, int count, int columns);

// "12.3%" or "12,3 %"; below 1% with two decimals (rounded down), so that a long count
// shows it moves, and "<0.01%" below a hundredth.
void format_percent(char* into, std::size_t size, double percent, NumberStyle style);
// What a count between two bounds counts: "≤ 10^18" from the start, "[10^18, 10^18 +
// 10^10]" between two bounds (a bound that would read like the other is written as the
// other plus the difference), with "; " between the bounds where the decimal mark is a
// comma.
void format_count_bounds(char* into, std::size_t size, std::int64_t low, std::int64_t high, NumberStyle style);
// 1234567, 10^18 or 9.15e18: a number short enough for the line.
void format_amount(char* into, std::size_t size, double value, NumberStyle style);
// "4.1 s" or "4,1 s".
void format_elapsed(char* into, std::size_t size, double seconds, NumberStyle style);
// "~31 s" or "~3 min", rounded up: never below the seconds it stands for.
void format_estimate(char* into, std::size_t size, double seconds);

// The fraction of the command's work that `done` of `total` of the current WorkPart (or
// of the whole command outside any) stands for.
double fraction_in_command(double done, double total);

// The command's fraction, from the fractions its loops report in turn: it only goes up.
// A loop that starts again lower under another key, outside any WorkPart, is a new stage
// of the command and fills what is left of the line; a fraction inside a part is already
// the command's.
class CommandFraction {
public:
    double next(const char* what, double fraction, bool in_part);

private:
    double highest_ = 0;
    double stage_start_ = 0;
    const char* last_what_ = nullptr;
};

// The estimate to show after `elapsed` seconds of a wait first estimated at `estimate`:
// the same while the elapsed time is well below it, a later one before it is reached.
double revised_estimate(double estimate, double elapsed);

}  // namespace layout

// Called after a line typed on the terminal was read, with its last byte: the echo of
// a line feed leaves the cursor at the start of a line.
void after_input(char last_byte);

}  // namespace progress
