#include "input/read_input.h"

#include "input/console_input.h"
#include "runtime/interrupt.h"
#include "runtime/progress.h"
#include "output/output.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

int input_choice = 0;
std::int64_t input_value = 0;
NTL::ZZ input_big;
int star_requested = 0;
int equals_requested = 0;
int reject_zero = 0;
bool star_allowed = false;
char prompt_buffer[288] = {};
char input_buffer[224] = {};

namespace {

// Ctrl-D on a terminal: the line feed lets the shell's prompt start on its own line.
[[noreturn]] void close_at_end_of_input() {
    if (console::input_is_terminal() && ::isatty(STDOUT_FILENO) == 1) out::text("\n");
    out::exit_program(1);
}

// An accepted answer starts a command: from here until the next prompt, Ctrl-C stops it.
int start_command() {
    ++command_serial;
    at_prompt = 0;
    progress::command_started();
    return 0;
}

}  // namespace

void (*on_end_of_input)() = close_at_end_of_input;

void set_prompt(std::string_view text) {
    std::size_t n = std::min(text.size(), sizeof prompt_buffer - 1);
    std::memcpy(prompt_buffer, text.data(), n);
    prompt_buffer[n] = '\0';
}

int read_nonzero_input(int kind, std::string_view prompt_text) {
    set_prompt(prompt_text);
    struct ZeroRefused {
        ZeroRefused() { reject_zero = 1; }
        ~ZeroRefused() { reject_zero = 0; }  // also when the dialogue is abandoned at the prompt
    } refused;
    return read_input(kind, prompt_buffer);
}

int read_input(int kind, const char* prompt) {
    // Reserved once, so that taking an answer never allocates afterwards.
    static std::string token = [] {
        std::string reserved;
        reserved.reserve(console::max_token_length);
        return reserved;
    }();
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
    console::discard_pending();
    star_requested = 0;
    const std::string_view prompt_text(prompt);
    for (;;) {
        out::text(prompt_text);
        console::TokenStatus status = console::read_token(token);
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
            on_end_of_input();
            return 0;
        }
        if (status == console::TokenStatus::too_long) continue;

        std::memcpy(input_buffer, token.data(), token.size());
        input_buffer[token.size()] = '\0';
        std::string_view answer(input_buffer, token.size());

        if (kind == kind_listing_command) {
            if (answer == "*" && star_allowed) {
                star_requested = 1;
                return start_command();
            }
            if (!answer.empty() && answer.front() == '=') {
                equals_requested = 1;
                std::memmove(input_buffer, input_buffer + 1, answer.size());
                answer = std::string_view(input_buffer, answer.size() - 1);
            }
        }
        if (answer.empty()) continue;

        bool accepted;
        if (is_choice_kind(kind))
            accepted = scan_choice(kind, answer, input_choice);
        else if (kind == kind_big_number)
            accepted = scan_big(answer, reject_zero == 1, input_big);
        else
            accepted = scan_int64(kind, answer, reject_zero == 1, input_value);
        if (accepted) return start_command();
    }
}
