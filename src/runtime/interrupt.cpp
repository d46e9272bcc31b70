#include "runtime/interrupt.h"

#include <unistd.h>

volatile std::sig_atomic_t interrupt_requested = 0;
volatile std::sig_atomic_t at_prompt = 1;  // nothing is computed before the first answer
std::uint64_t command_serial = 0;

namespace {

extern "C" void on_interrupt(int signal_number) {
    if (at_prompt != 0) {
        // Nothing to stop: end the program as the default action does.
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
        return;
    }
    interrupt_requested = 1;
}

}  // namespace

void install_interrupt_handler() {
    if (::isatty(STDIN_FILENO) == 0) return;
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a wait on a child's answer returns with EINTR
    ::sigaction(SIGINT, &action, nullptr);
}
