// The command line: --help (-h), --version (-V), and in primecalc the one-shot commands
// (shell/commands/one_shot.h); without arguments the session starts with its questions.
#pragma once

#include <string_view>

// The status for an argument the program does not know: distinct from 1 (closed) and 2
// (standard output failed), as sysexits.h has it for a usage error.
inline constexpr int usage_error_status = 64;

// Answers the arguments and ends the process (status 0 for --help and --version, the
// command's status for a one-shot command when `with_commands`, usage_error_status for
// anything else); returns only when there are none.
void answer_command_line(int argc, char** argv, std::string_view program, bool with_commands);
