#include "input/line_editor.h"

#include "output/output.h"
#include "runtime/interrupt.h"
#include "runtime/library_symbols.h"

#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef PRIMECALC_READLINE_SONAME
#error "PRIMECALC_READLINE_SONAME names the readline library to open (set by the build)"
#endif

namespace line_editor {

namespace {

// The few entry points used, with readline's own types.
struct ReadlineCalls {
    void (*callback_handler_install)(const char*, void (*)(char*));
    void (*callback_read_char)();
    void (*callback_handler_remove)();
    void (*callback_sigcleanup)();
    void (*prep_terminal)(int);
    void (*free_line_state)();
    void (*add_history)(const char*);
    void (*free)(void*);
    int (*initialize)();
    int (*variable_bind)(const char*, const char*);
    int* already_prompted;
    int* catch_signals;
    int* catch_sigwinch;
    int* inhibit_completion;
    FILE** outstream;
};

enum class Library { untried, open, missing };
Library library_state = Library::untried;
ReadlineCalls rl{};

bool open_library() {
    if (library_state != Library::untried) return library_state == Library::open;
    library_state = Library::missing;
    void* library = ::dlopen(PRIMECALC_READLINE_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return false;
    ReadlineCalls found{};
    const bool complete = resolve_symbol(library, "rl_callback_handler_install", found.callback_handler_install) &&
                          resolve_symbol(library, "rl_callback_read_char", found.callback_read_char) &&
                          resolve_symbol(library, "rl_callback_handler_remove", found.callback_handler_remove) &&
                          resolve_symbol(library, "rl_callback_sigcleanup", found.callback_sigcleanup) &&
                          resolve_symbol(library, "rl_prep_terminal", found.prep_terminal) &&
                          resolve_symbol(library, "rl_free_line_state", found.free_line_state) &&
                          resolve_symbol(library, "add_history", found.add_history) &&
                          resolve_symbol(library, "rl_free", found.free) &&
                          resolve_symbol(library, "rl_initialize", found.initialize) &&
                          resolve_symbol(library, "rl_variable_bind", found.variable_bind) &&
                          resolve_symbol(library, "rl_already_prompted", found.already_prompted) &&
                          resolve_symbol(library, "rl_catch_signals", found.catch_signals) &&
                          resolve_symbol(library, "rl_catch_sigwinch", found.catch_sigwinch) &&
                          resolve_symbol(library, "rl_inhibit_completion", found.inhibit_completion) &&
                          resolve_symbol(library, "rl_outstream", found.outstream);
    if (!complete) {
        ::dlclose(library);
        return false;
    }
    rl = found;
    // Ctrl-C stays the program's (interrupt.h); Tab inserts itself, no file names.
    *rl.catch_signals = 0;
    *rl.catch_sigwinch = 0;
    *rl.inhibit_completion = 1;
    *rl.outstream = stdout;
    // After the user's inputrc: the terminal receives no mode sequences of the editor's
    // own, so that it shows the program's bytes and the typed line and nothing else.
    rl.initialize();
    rl.variable_bind("enable-bracketed-paste", "off");
    library_state = Library::open;
    return true;
}

// The last line of the question, shown already: a bounded copy, so that waiting for a
// line allocates nothing of ours.
char prompt_line[288];
bool prompt_fresh = false;

// What the line handler received.
char* finished_line = nullptr;
bool line_finished = false;

void on_line(char* line) {
    finished_line = line;
    line_finished = true;
    rl.callback_handler_remove();
}

bool has_text(const char* line) {
    for (; *line != '\0'; ++line)
        if (*line != ' ' && *line != '\t') return true;
    return false;
}

}  // namespace

void set_prompt(std::string_view prompt) {
    const std::size_t line_start = prompt.rfind('\n');
    if (line_start != std::string_view::npos) prompt.remove_prefix(line_start + 1);
    // The editor counts a tab as one column: tabs become the blanks that the terminal
    // shows (stops every 8 columns), so that its idea of the cursor is the screen's.
    std::size_t n = 0;
    for (const char c : prompt) {
        if (c == '\t') {
            do prompt_line[n++] = ' ';
            while (n % 8 != 0 && n < sizeof prompt_line - 1);
        } else {
            prompt_line[n++] = c;
        }
        if (n >= sizeof prompt_line - 1) break;
    }
    prompt_line[n] = '\0';
    prompt_fresh = true;
}

LineStatus read_line(char* buffer, std::size_t size, std::size_t& length) {
    // The editor draws the line on standard output: when that is a file or a pipe, the
    // terminal's own echo keeps the typed bytes out of it.
    if (::isatty(STDOUT_FILENO) != 1 || !open_library()) return LineStatus::unavailable;
    // The editor takes the question as its own prompt (after an empty line the cursor stands
    // at the start of a new line, with no prompt before it). The terminal is put in the
    // editor's mode before the question is shown: keys typed as soon as it appears are then
    // the editor's, not edited and echoed by the terminal's own line discipline. The
    // question is on the screen before the editor starts: the editor then redraws the line
    // it finds there (it may rewrite a part of the prompt in place), and never before it.
    // 8-bit clean (meta 1): typed UTF-8 arrives whole; the handler finds the terminal prepared.
    rl.prep_terminal(1);
    out::flush();
    *rl.already_prompted = prompt_fresh ? 1 : 0;
    rl.callback_handler_install(prompt_fresh ? prompt_line : "", on_line);
    std::fflush(stdout);
    prompt_fresh = false;
    line_finished = false;
    finished_line = nullptr;
    // SIGINT is held while the flag is read, and let through only inside ppoll: a Ctrl-C
    // that came while the editor was being opened or redrawing is seen, not slept through.
    sigset_t held;
    sigset_t waiting;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    pthread_sigmask(SIG_BLOCK, &held, &waiting);
    sigdelset(&waiting, SIGINT);
    struct UnblockOnReturn {
        sigset_t* held;
        ~UnblockOnReturn() { pthread_sigmask(SIG_UNBLOCK, held, nullptr); }
    } unblock{&held};
    while (!line_finished) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        const int ready = interrupt_requested != 0 ? -1 : ::ppoll(&in, 1, nullptr, &waiting);
        if (interrupt_requested != 0) {
            rl.callback_sigcleanup();
            rl.free_line_state();
            rl.callback_handler_remove();  // the terminal as it was
            return LineStatus::interrupted;
        }
        if (ready < 0) {
            if (errno == EINTR) continue;
            rl.callback_handler_remove();
            return LineStatus::end_of_input;
        }
        rl.callback_read_char();
    }
    if (finished_line == nullptr) return LineStatus::end_of_input;  // Ctrl-D on an empty line
    if (has_text(finished_line)) rl.add_history(finished_line);
    length = std::min(std::strlen(finished_line), size - 1);
    std::memcpy(buffer, finished_line, length);
    buffer[length++] = '\n';
    rl.free(finished_line);
    return LineStatus::line;
}

}  // namespace line_editor
