// The command line: the program is driven by its questions, so it takes no arguments but
// the two that every command answers, --help (-h) and --version (-V).
#pragma once

#include <string_view>

// The status for an argument the program does not know: distinct from 1 (closed) and 2
// (standard output failed), as sysexits.h has it for a usage error.
inline constexpr int usage_error_status = 64;

// Answers the arguments and ends the process (status 0 for --help and --version,
// usage_error_status for anything else); returns only when there are none.
void answer_command_line(int argc, char** argv, std::string_view program);
