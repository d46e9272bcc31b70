#include "input/console_input.h"

#include "input/line_editor.h"
#include "runtime/interrupt.h"
#include "runtime/progress.h"
#include "output/output.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace console {

namespace {

constexpr std::size_t block_size = 1 << 16;

// Standard input is read a block at a time into static storage, so that reading an answer
// never allocates: under a memory limit the prompt still takes input.
char block[block_size];

struct Source {
    std::string text;          // the whole input, when it is a string (tests, fuzzing)
    std::string_view pending;  // bytes read but not yet consumed: in `block` or `text`
    std::size_t position = 0;  // first unconsumed byte of `pending`
    bool from_string = false;
    bool at_end = false;
    bool interrupted = false;  // the last fill() gave up because of Ctrl-C
    bool token_taken = false;  // a token was taken since the last discard
    int terminal = -1;         // -1 unknown, 0 no, 1 yes
};

// The one reader of standard input, process-wide as the stream is: bytes read ahead of a
// token belong to the stream, not to a session.
Source source;

bool is_terminal() {
    if (source.from_string) return false;
    if (source.terminal < 0) source.terminal = ::isatty(STDIN_FILENO) ? 1 : 0;
    return source.terminal == 1;
}

bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Makes at least one unconsumed byte available; false at end of input or on a read error.
bool fill() {
    if (source.position < source.pending.size()) return true;
    if (source.at_end || source.from_string) return false;
    source.pending = {};
    source.position = 0;
    // The line editor shows what is written (the question) once the terminal is in its mode.
    if (is_terminal() && interrupt_requested == 0) {
        std::size_t length = 0;
        switch (line_editor::read_line(block, block_size, length)) {
            case line_editor::LineStatus::line:
                source.pending = std::string_view(block, length);
                progress::after_input('\n');
                return true;
            case line_editor::LineStatus::interrupted:
                source.interrupted = true;
                return false;
            case line_editor::LineStatus::end_of_input:
                source.at_end = true;
                return false;
            case line_editor::LineStatus::unavailable:
                break;  // read as the terminal's own line discipline gives it
        }
    }
    out::flush();
    for (;;) {
        if (interrupt_requested != 0 && is_terminal()) {
            source.interrupted = true;
            return false;
        }
        ssize_t got = ::read(STDIN_FILENO, block, block_size);
        if (got > 0) {
            source.pending = std::string_view(block, static_cast<std::size_t>(got));
            if (is_terminal()) progress::after_input(source.pending.back());
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        source.at_end = true;
        return false;
    }
}

}  // namespace

void show_prompt(std::string_view prompt) {
    if (is_terminal() && line_editor::draws_prompts()) {
        const std::size_t last_line = prompt.rfind('\n') + 1;  // 0 when there is one line
        out::text(prompt.substr(0, last_line));
        line_editor::set_prompt(prompt.substr(last_line));
        return;
    }
    out::text(prompt);
}

void discard_pending() {
    if (is_terminal()) {
        source.pending = {};
        source.position = 0;
        ::tcflush(STDIN_FILENO, TCIFLUSH);
    } else if (source.token_taken) {
        while (fill()) {
            char c = source.pending[source.position++];
            if (c == '\n') break;
        }
    }
    source.token_taken = false;
}

TokenStatus read_token(std::string& token) {
    token.clear();
    source.interrupted = false;
    for (;;) {
        if (!fill()) return source.interrupted ? TokenStatus::interrupted : TokenStatus::end_of_input;
        if (!is_space(static_cast<unsigned char>(source.pending[source.position]))) break;
        ++source.position;
    }
    // The answer is the token's text up to its first NUL byte, as a C string copy of it
    // would be: what follows a NUL is dropped, and only a text of more than
    // max_token_length bytes is too long.
    bool ended = false;
    bool too_long = false;
    while (fill()) {
        char c = source.pending[source.position];
        if (is_space(static_cast<unsigned char>(c))) break;
        ++source.position;
        if (ended) continue;
        if (c == '\0')
            ended = true;
        else if (token.size() < max_token_length)
            token.push_back(c);
        else
            too_long = true;
    }
    if (source.interrupted) return TokenStatus::interrupted;
    source.token_taken = true;
    return too_long ? TokenStatus::too_long : TokenStatus::ok;
}

bool input_is_terminal() { return is_terminal(); }

void use_string_input(std::string text) {
    source = Source{};
    source.text = std::move(text);
    source.pending = source.text;
    source.from_string = true;
}

void use_standard_input() { source = Source{}; }

}  // namespace console
