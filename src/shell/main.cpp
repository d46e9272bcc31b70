// primecalc: an interactive console calculator for prime numbers. The same entry point
// builds primecalc-literal, the reference that uses trial division everywhere.
#include "runtime/interrupt.h"
#include "runtime/library_start.h"
#include "runtime/progress.h"
#include "shell/command_line.h"
#include "shell/main_menu.h"
#include "shell/session.h"
#include "messages/catalogue.h"
#include "output/output.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <string_view>

namespace {

// Whatever ends the process unexpectedly (an exception nobody catches, an abort inside a
// library that cannot allocate), the screens already formatted reach standard output first.
[[noreturn]] void flush_and_terminate() {
    out::flush();
    std::abort();
}

extern "C" void flush_on_abort(int signal_number) {
    out::flush_unsafe_for_signal();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

#ifdef PRIMECALC_LITERAL
constexpr std::string_view program_name = "primecalc-literal";
constexpr bool with_commands = false;
constexpr TableEngine engine = TableEngine::literal;
#else
constexpr std::string_view program_name = "primecalc";
constexpr bool with_commands = true;
constexpr TableEngine engine = TableEngine::fast;
#endif

[[noreturn]] void run_session() {
    std::set_terminate(flush_and_terminate);
    std::signal(SIGABRT, flush_on_abort);
    install_interrupt_handler();   // Ctrl-C stops a command, on a terminal
    progress::enable_on_terminal();  // the status line of long commands, on a terminal
    try {
        Session session = make_session(engine);
        start_session(session);
        run_main_menu(session);
    } catch (const std::bad_alloc&) {
        // Memory ran out between commands (a command abandons its own work and returns to the
        // menu): nothing is left to abandon, so the session ends, keeping what it printed.
        const std::string_view said = fixed_text(session_memory_texts);  // English before a language is chosen
        std::fwrite(program_name.data(), 1, program_name.size(), stderr);
        std::fputs(": ", stderr);
        std::fwrite(said.data(), 1, said.size(), stderr);
        std::fputs("\n", stderr);
        out::exit_program(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    send_ntl_errors_to_standard_error();  // the standard streams are set up on demand only
    try {
        // A one-shot command returns its status: no exception to unwind on the way out of a
        // process whose run is mostly its start.
        if (const std::optional<int> answered = answer_command_line(argc, argv, program_name, with_commands))
            return *answered;
        run_session();
    } catch (const out::ProgramEnd& end) {
        return end.status;
    }
}
