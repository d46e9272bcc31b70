// The command line: --help (-h), --version (-V), and in primecalc the one-shot commands
// (shell/commands/one_shot.h); without arguments the session starts with its questions.
#pragma once

#include <optional>
#include <string_view>

// The status for an argument the program does not know: distinct from 1 (closed) and 2
// (standard output failed), as sysexits.h has it for a usage error.
inline constexpr int usage_error_status = 64;

// Answers the arguments and returns the process's status, its output flushed: 0 for
// --help and --version, the command's status for a one-shot command when
// `with_commands`. Anything else ends the process at once with usage_error_status. Returns
// nothing when there are no arguments: the session starts.
std::optional<int> answer_command_line(int argc, char** argv, std::string_view program, bool with_commands);
