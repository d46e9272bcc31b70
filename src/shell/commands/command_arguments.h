// What the one-shot commands share: reading an argument as an integer in a range, and
// saying on standard error why an argument is not answered.
#pragma once

#include <NTL/ZZ.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct CommandRun {
    std::string_view program;
    std::string_view command;
    bool refused = false;  // an argument was not answered
};

// One line on standard error: "PROGRAM: COMMAND: 'ARGUMENT': REASON". Standard output is
// written first, so that on one screen the line stands after the answers before it.
void refuse_argument(CommandRun& run, std::string_view argument, std::string_view reason);

// The value of the expression `argument`, or nothing after refusing it.
std::optional<NTL::ZZ> read_expression(CommandRun& run, std::string_view argument);

// The value of `argument` when it lies in [low, high]; otherwise refuses it, naming the
// range as `range` says it ("0 to 2^63 - 1").
std::optional<std::int64_t> read_in_range(CommandRun& run, std::string_view argument, std::int64_t low,
                                          std::int64_t high, std::string_view range);

// The value of `argument` when it is at least `least` (0 or 1); otherwise refuses it.
std::optional<NTL::ZZ> read_at_least(CommandRun& run, std::string_view argument, long least);

// The options a command was given before its numbers.
struct CommandOptions {
    bool exponents = false;  // factor: p^e once for each prime
    bool probable = false;   // the Baillie-PSW test alone beyond 2^64, no proof
    int tuple_size = 1;      // count, primes: 2 to 6 for twins to sextuplets
};

// Each command: answers the arguments, refusing those it cannot answer (run.refused).
void factor_command(CommandRun& run, const CommandOptions& options, int count, char** arguments);
void pi_command(CommandRun& run, int count, char** arguments);
void nth_command(CommandRun& run, int count, char** arguments);
void count_command(CommandRun& run, const CommandOptions& options, std::string_view low, std::string_view high);
void primes_command(CommandRun& run, const CommandOptions& options, std::string_view low, std::string_view high);
void concat_command(CommandRun& run, int count, char** arguments);
void isprime_command(CommandRun& run, const CommandOptions& options, int count, char** arguments);
void next_command(CommandRun& run, const CommandOptions& options, int count, char** arguments);
void prev_command(CommandRun& run, const CommandOptions& options, int count, char** arguments);

// Whether concat's arguments are N... or one of --range, --prime-range with A and B.
bool concat_usage_fits(int count, char** arguments);
