#include "input/read_input.h"

#include "input/console_input.h"
#include "input/refusal_reason.h"
#include "runtime/interrupt.h"
#include "runtime/progress.h"
#include "output/output.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>

namespace {

// Ctrl-D on a terminal: the line feed lets the shell's prompt start on its own line.
[[noreturn]] void close_at_end_of_input() {
    if (console::input_is_terminal() && ::isatty(STDOUT_FILENO) == 1) out::text("\n");
    out::exit_program(1);
}

// An accepted answer starts a command: from here until the next prompt, Ctrl-C stops it.
void start_command() {
    at_prompt = 0;
    if (console::input_is_terminal()) hide_typed_keys();
    progress::command_started();
}

// The hint's line on standard error: only for a user at a terminal, whose typed line has
// just ended, so the line stands between it and the question asked again.
void write_refusal_hint(const InputState& input, const Refusal& refusal) {
    if (input.refusal_hints == nullptr || !console::input_is_terminal() || ::isatty(STDERR_FILENO) != 1) return;
    const HintParts parts = hint_parts(input.refusal_hints, refusal);
    char number[24];
    const std::size_t number_length =
        parts.with_number ? static_cast<std::size_t>(std::to_chars(number, number + sizeof number, parts.number).ptr - number)
                          : 0;
    char line_end[] = "\n";
    iovec pieces[] = {{const_cast<char*>(parts.reason.data()), parts.reason.size()},
                      {const_cast<char*>(parts.before.data()), parts.before.size()},
                      {number, number_length},
                      {const_cast<char*>(parts.after.data()), parts.after.size()},
                      {line_end, 1}};
    while (::writev(STDERR_FILENO, pieces, 5) < 0 && errno == EINTR) {
    }
}

void copy_prompt(InputState& input, std::string_view text) {
    const std::size_t n = std::min(text.size(), sizeof input.prompt_buffer - 1);
    std::memcpy(input.prompt_buffer, text.data(), n);
    input.prompt_buffer[n] = '\0';
}

}  // namespace

void show_refusal_hint(const InputState& input, const Refusal& refusal) { write_refusal_hint(input, refusal); }

Answer read_nonzero_input(InputState& input, int kind, std::string_view prompt) {
    return read_nonzero_input(input, kind, prompt, question_of_kind(kind, input.star_allowed));
}

Answer read_nonzero_input(InputState& input, int kind, std::string_view prompt, QuestionHint takes) {
    struct ZeroRefused {
        int& reject_zero;
        explicit ZeroRefused(int& flag) : reject_zero(flag) { reject_zero = 1; }
        ~ZeroRefused() { reject_zero = 0; }  // also when the dialogue is abandoned at the prompt
    } refused(input.reject_zero);
    return read_input(input, kind, prompt, takes);
}

Answer read_input(InputState& input, int kind, std::string_view prompt) {
    return read_input(input, kind, prompt, question_of_kind(kind, input.star_allowed));
}

Answer read_input(InputState& input, int kind, std::string_view prompt, QuestionHint takes) {
    if (input.token.capacity() < console::max_token_length) input.token.reserve(console::max_token_length);
    copy_prompt(input, prompt);
    const std::string_view prompt_text(input.prompt_buffer);
    at_prompt = 1;
    // A Ctrl-C during the last command that no loop saw (the command ended first) abandons
    // the dialogue here; at the main menu nothing is left to abandon.
    if (interrupt_requested != 0) {
        if (kind != kind_main_menu) {
            at_prompt = 0;
            throw CommandInterrupted{};
        }
        interrupt_requested = 0;
        out::settle_interrupted_command();
    }
    show_typed_keys();
    console::discard_pending();
    Answer answer;
    for (;;) {
        console::show_prompt(prompt_text);
        console::TokenStatus status = console::read_token(input.token);
        if (status == console::TokenStatus::interrupted) {
            // Ctrl-C at the prompt: the line it ended goes, and so does the dialogue,
            // but for the questions that nothing lies before.
            interrupt_requested = 0;
            console::discard_pending();
            out::text("\n");
            if (kind == kind_main_menu || kind == kind_language) continue;
            throw DialogueAbandoned{};
        }
        if (status == console::TokenStatus::end_of_input) {
            close_at_end_of_input();
        }
        if (status == console::TokenStatus::too_long) {
            write_refusal_hint(input, reader_refusal(kind, takes, {}, true));
            continue;
        }

        std::memcpy(input.input_buffer, input.token.data(), input.token.size());
        input.input_buffer[input.token.size()] = '\0';
        std::string_view token(input.input_buffer, input.token.size());

        if (kind == kind_listing_command) {
            if (token == "*" && input.star_allowed) {
                answer.star_requested = 1;
                start_command();
                return answer;
            }
            if (!token.empty() && token.front() == '=') {
                answer.equals_requested = 1;
                std::memmove(input.input_buffer, input.input_buffer + 1, token.size());
                token = std::string_view(input.input_buffer, token.size() - 1);
            }
        }
        if (token.empty()) continue;  // a lone '=': the number that follows it is the command

        bool accepted;
        if (is_choice_kind(kind))
            accepted = scan_choice(kind, token, answer.input_choice);
        else if (kind == kind_big_number)
            accepted = scan_big(token, input.reject_zero == 1, answer.input_big);
        else
            accepted = scan_int64(kind, token, input.reject_zero == 1, answer.input_value);
        if (accepted) {
            start_command();
            return answer;
        }
        write_refusal_hint(input, reader_refusal(kind, takes, token, false));
    }
}
