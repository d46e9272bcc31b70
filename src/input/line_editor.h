// Line editing and history at the prompts, for a user at a terminal (standard input and
// output both terminals): GNU readline, opened by its soname the first time a terminal
// prompt is shown, so that a piped run never maps it nor touches its state. A question's
// lines but the last are written by the program; the editor draws the last one as its
// prompt, measured as the terminal shows it, and draws it again with the typed line when
// the terminal is resized.
#pragma once

#include <cstddef>
#include <string_view>

namespace line_editor {

enum class LineStatus { line, end_of_input, interrupted, unavailable };

// Whether the editor draws the prompts: standard output is a terminal and the library
// could be opened (the first call opens it).
bool draws_prompts();

// The last line of the question that the next line answers (its other lines are written
// already): the editor draws it. Copied; a later wait on the same question, after an
// empty line, shows no prompt.
void set_prompt(std::string_view last_line);

// Reads one edited line into buffer[0..size) and ends it with '\n'; `length` is the number
// of bytes written (a longer line is cut, its end kept as '\n'). `interrupted` when Ctrl-C
// (interrupt.h) came while waiting, `end_of_input` for Ctrl-D on an empty line, and
// `unavailable` when the library cannot be opened: the caller then reads as before.
LineStatus read_line(char* buffer, std::size_t size, std::size_t& length);

}  // namespace line_editor
