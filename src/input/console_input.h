// The byte source behind the reader: standard input, read in large blocks.
//
// Tokens are separated by the C locale's white space. Before each prompt the pending
// input is discarded: on a terminal everything typed ahead (our buffer and the
// terminal's queue); on a pipe or a file only the rest of the line of the last token
// taken, so that a script with one answer per line stays in step with the prompts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// Longest token that the reader keeps; a longer one is reported as too long, whole.
inline constexpr std::size_t max_token_length = 223;

// `interrupted`: Ctrl-C on the terminal while the reader waited (interrupt.h).
enum class TokenStatus { ok, too_long, end_of_input, interrupted };

void discard_pending();

// Shows the question whose answer the next token gives: written to standard output, but on
// a terminal with the line editor its last line, which the editor draws.
void show_prompt(std::string_view prompt);

// Whether the input comes from a terminal (never when it comes from a string).
bool input_is_terminal();

// Reads the next token into `token`: its text up to its first NUL byte, if any (a token
// that begins with NUL is empty). Output is flushed before any blocking read.
TokenStatus read_token(std::string& token);

// Test support: take input from a string instead of standard input (never a terminal).
void use_string_input(std::string text);
void use_standard_input();

}  // namespace console
