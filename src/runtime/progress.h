// The status line of a long command. When standard error is a terminal, a command that has
// been computing for more than a second shows what it does and how far on one line of
// standard error, redrawn in place at most four times a second and erased before standard
// output is written again or a prompt is shown: the words in the session's language, then
// numbers and seconds ("computing primes 12.3% 4.1 s", "counting primes ≤ 10^18 7.0 s /
// ~110 s"). When standard error is not a terminal nothing is drawn, and standard output
// never receives a byte of it.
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
// in a child process ("factorising").
inline constexpr const char* status_keys[] = {"listing", "primes",    "searching", "factoring",
                                              "testing", "counting",  "gaps",      "working",
                                              "primality", "decompositions", "sieving", "factorising"};
inline constexpr int status_key_count = sizeof status_keys / sizeof status_keys[0];

// The words drawn for status_keys, in their order (status_key_count of them).
void use_words(const char* const* words);

// While one lives, a wait for prime counting says what it counts and how long it should
// take: π(x) for x = `value`, or the prime of rank `value` when `rank` is set.
struct ExpectedCount {
    ExpectedCount(double value, bool rank, double seconds);
    ~ExpectedCount();
    ExpectedCount(const ExpectedCount&) = delete;
    ExpectedCount& operator=(const ExpectedCount&) = delete;
};

// While one lives, a wait for a factorisation says what is factored and how: FLINT's
// elliptic curves and quadratic sieve on the integer `value`.
struct ExpectedFactoring {
    explicit ExpectedFactoring(double value);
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

// Called after a line typed on the terminal was read, with its last byte: the echo of
// a line feed leaves the cursor at the start of a line.
void after_input(char last_byte);

}  // namespace progress
