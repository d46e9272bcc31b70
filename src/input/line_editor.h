// Line editing and history at the prompts, for a user at a terminal (standard input and
// output both terminals): GNU readline, opened by its soname the first time a terminal
// prompt waits for a line, so that a piped run never maps it nor touches its state. The
// prompt's bytes are the program's own, written before; the editor only redraws the line
// being typed.
#pragma once

#include <cstddef>
#include <string_view>

namespace line_editor {

enum class LineStatus { line, end_of_input, interrupted, unavailable };

// The text of the question that the next line answers, as already written to the screen
// (only its last line is used, for the redisplay). Copied; a later wait on the same
// question, after an empty line, shows no prompt.
void set_prompt(std::string_view prompt);

// Reads one edited line into buffer[0..size) and ends it with '\n'; `length` is the number
// of bytes written (a longer line is cut, its end kept as '\n'). `interrupted` when Ctrl-C
// (interrupt.h) came while waiting, `end_of_input` for Ctrl-D on an empty line, and
// `unavailable` when the library cannot be opened: the caller then reads as before.
LineStatus read_line(char* buffer, std::size_t size, std::size_t& length);

}  // namespace line_editor
