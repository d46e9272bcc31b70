#include "input/line_editor.h"

#include "output/output.h"
#include "runtime/interrupt.h"
#include "runtime/library_symbols.h"
#include "runtime/progress.h"

#include <dlfcn.h>
#include <langinfo.h>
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
    void (*resize_terminal)();
    void (*reset_screen_size)();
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
    ReadlineCalls found{};
    const bool complete = open_runtime_library(PRIMECALC_READLINE_SONAME, RTLD_NOW | RTLD_LOCAL, [&](void* library) {
        return resolve_symbol(library, "rl_callback_handler_install", found.callback_handler_install) &&
               resolve_symbol(library, "rl_callback_read_char", found.callback_read_char) &&
               resolve_symbol(library, "rl_callback_handler_remove", found.callback_handler_remove) &&
               resolve_symbol(library, "rl_callback_sigcleanup", found.callback_sigcleanup) &&
               resolve_symbol(library, "rl_prep_terminal", found.prep_terminal) &&
               resolve_symbol(library, "rl_free_line_state", found.free_line_state) &&
               resolve_symbol(library, "add_history", found.add_history) &&
               resolve_symbol(library, "rl_free", found.free) &&
               resolve_symbol(library, "rl_initialize", found.initialize) &&
               resolve_symbol(library, "rl_variable_bind", found.variable_bind) &&
               resolve_symbol(library, "rl_resize_terminal", found.resize_terminal) &&
               resolve_symbol(library, "rl_reset_screen_size", found.reset_screen_size) &&
               resolve_symbol(library, "rl_already_prompted", found.already_prompted) &&
               resolve_symbol(library, "rl_catch_signals", found.catch_signals) &&
               resolve_symbol(library, "rl_catch_sigwinch", found.catch_sigwinch) &&
               resolve_symbol(library, "rl_inhibit_completion", found.inhibit_completion) &&
               resolve_symbol(library, "rl_outstream", found.outstream);
    });
    if (!complete) return false;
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

// The last line of the question, which the editor draws as its prompt: a bounded copy, so
// that waiting for a line allocates nothing of ours; and the prompt given to the editor.
char prompt_line[512];
char editor_prompt[3 * sizeof prompt_line];
bool prompt_fresh = false;

// The editor measures its prompt to know where the cursor stands and where the typed line
// wraps. It does so in the character set of the locale that it takes from the environment:
// in a UTF-8 locale it counts columns as the terminal does; in any other it counts bytes,
// and the bytes of a character beyond its columns are marked as taking none (between
// RL_PROMPT_START_IGNORE and RL_PROMPT_END_IGNORE). Tabs become the blanks the terminal
// shows (stops every 8 columns), which the editor does not count either way.
void build_editor_prompt() {
    constexpr char start_ignore = '\001';
    constexpr char end_ignore = '\002';
    const bool counts_columns = MB_CUR_MAX > 1 && std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
    std::size_t n = 0;
    int column = 0;
    const std::size_t room = sizeof editor_prompt - 12;  // one character and its marks
    for (const char* at = prompt_line; *at != '\0' && n < room;) {
        if (*at == '\t') {
            do editor_prompt[n++] = ' ';
            while (++column % 8 != 0 && n < room);
            ++at;
            continue;
        }
        std::size_t length = 1;
        while ((static_cast<unsigned char>(at[length]) & 0xc0) == 0x80 && length < 4) ++length;
        char point[5] = {};
        std::memcpy(point, at, length);
        const int width = progress::layout::display_columns(point);
        const std::size_t hidden = counts_columns ? 0 : length - std::min<std::size_t>(length, width);
        if (hidden > 0) {
            editor_prompt[n++] = start_ignore;
            std::memcpy(editor_prompt + n, at, hidden);
            n += hidden;
            editor_prompt[n++] = end_ignore;
        }
        std::memcpy(editor_prompt + n, at + hidden, length - hidden);
        n += length - hidden;
        column += width;
        at += length;
    }
    editor_prompt[n] = '\0';
}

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

bool draws_prompts() { return ::isatty(STDOUT_FILENO) == 1 && open_library(); }

void set_prompt(std::string_view last_line) {
    const std::size_t n = std::min(last_line.size(), sizeof prompt_line - 1);
    std::memcpy(prompt_line, last_line.data(), n);
    prompt_line[n] = '\0';
    prompt_fresh = true;
}

LineStatus read_line(char* buffer, std::size_t size, std::size_t& length) {
    // The editor draws the line on standard output: when that is a file or a pipe, the
    // terminal's own echo keeps the typed bytes out of it.
    if (::isatty(STDOUT_FILENO) != 1 || !open_library()) return LineStatus::unavailable;
    // The editor draws the question's last line as its own prompt, the rest having been
    // written before (after an empty line the cursor stands at the start of a new line, with
    // no prompt before it). The terminal is put in the editor's mode before the question is
    // shown: keys typed as soon as it appears are then the editor's, not edited and echoed
    // by the terminal's own line discipline. 8-bit clean (meta 1): typed UTF-8 arrives whole.
    rl.prep_terminal(1);
    out::flush();
    rl.reset_screen_size();  // the terminal may have been resized while a command ran
    sig_atomic_t resizes_seen = terminal_resizes;
    if (prompt_fresh) build_editor_prompt();
    *rl.already_prompted = 0;
    rl.callback_handler_install(prompt_fresh ? editor_prompt : "", on_line);
    std::fflush(stdout);
    prompt_fresh = false;
    line_finished = false;
    finished_line = nullptr;
    // SIGINT and SIGWINCH are held while their flags are read, and let through only inside
    // ppoll: a Ctrl-C or a resize that came while the editor was being opened or redrawing
    // is seen, not slept through.
    sigset_t held;
    sigset_t waiting;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGWINCH);
    pthread_sigmask(SIG_BLOCK, &held, &waiting);
    sigdelset(&waiting, SIGINT);
    sigdelset(&waiting, SIGWINCH);
    struct UnblockOnReturn {
        sigset_t* held;
        ~UnblockOnReturn() { pthread_sigmask(SIG_UNBLOCK, held, nullptr); }
    } unblock{&held};
    while (!line_finished) {
        if (resizes_seen != terminal_resizes) {
            // The editor learns the new width and draws the prompt and the line again.
            resizes_seen = terminal_resizes;
            rl.resize_terminal();
            std::fflush(stdout);
        }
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
