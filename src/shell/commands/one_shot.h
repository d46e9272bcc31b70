// One-shot commands: `primecalc factor|pi|nth|count|primes|concat ARGUMENT...` answers on
// standard output, one line per answer, and ends; no menu, no language question. Each
// argument is an integer expression (input/expression.h). An argument that cannot be
// answered gets one line on standard error and the others are still answered.
#pragma once

#include <string_view>

// The status when every argument was answered, and when one was refused.
inline constexpr int command_answered_status = 0;
inline constexpr int command_refused_status = 1;

// Whether `name` is a command's name.
bool is_one_shot_command(std::string_view name);

// Runs the command argv[1] with the arguments after it and returns the process's status,
// its output flushed: 0, or 1 when an argument was refused. When the arguments do not fit
// the command (how many there are) the process ends at once with usage_error_status.
int run_one_shot_command(int argc, char** argv, std::string_view program);
