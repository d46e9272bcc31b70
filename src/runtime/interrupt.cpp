#include "runtime/interrupt.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

volatile std::sig_atomic_t interrupt_requested = 0;
volatile std::sig_atomic_t at_prompt = 1;  // nothing is computed before the first answer
volatile std::sig_atomic_t terminal_resizes = 0;

namespace {

// At a prompt the reader sees the flag (its read returns with EINTR) and leaves the
// dialogue; during a command the loops see it at their next checkpoint.
extern "C" void on_interrupt(int) { interrupt_requested = 1; }

// The terminal discards what it has not shown yet when Ctrl-C is typed, unless NOFLSH is
// set: the program sets it for the session, so that every byte it wrote reaches the
// screen and a stopped list ends where the program knows it ended.
void restore_output_flush() {
    termios settings{};
    if (::tcgetattr(STDIN_FILENO, &settings) != 0) return;
    settings.c_lflag &= ~static_cast<tcflag_t>(NOFLSH);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &settings);
}

// Sets NOFLSH when it is not set; true when it is set now.
bool set_no_flush() {
    termios settings{};
    if (::tcgetattr(STDIN_FILENO, &settings) != 0) return false;
    if ((settings.c_lflag & NOFLSH) != 0) return true;
    settings.c_lflag |= NOFLSH;
    return ::tcsetattr(STDIN_FILENO, TCSANOW, &settings) == 0;
}

// Set when the program set NOFLSH itself, and so owes it again after a stop.
volatile std::sig_atomic_t output_flush_owned = 0;

// Set while the program holds the terminal's echo off (a command runs).
volatile std::sig_atomic_t echo_hidden = 0;

// Sets or clears ECHO; async-signal-safe (tcgetattr and tcsetattr are).
void set_echo(bool on) {
    termios settings{};
    if (::tcgetattr(STDIN_FILENO, &settings) != 0) return;
    const bool is_on = (settings.c_lflag & ECHO) != 0;
    if (is_on == on) return;
    if (on)
        settings.c_lflag |= ECHO;
    else
        settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &settings);
}

bool in_foreground() { return ::tcgetpgrp(STDIN_FILENO) == ::getpgrp(); }

void show_typed_keys_at_exit() { show_typed_keys(); }

extern "C" void on_resize(int) { terminal_resizes = terminal_resizes + 1; }

// After Ctrl-Z and `fg` the shell has put back its own terminal modes, without NOFLSH:
// the flag is set again as soon as the program runs on. Only in the foreground: a
// background process that changed the terminal would be stopped again (SIGTTOU). The
// calls are async-signal-safe, and errno is the interrupted code's.
extern "C" void on_continue(int) {
    const int saved_errno = errno;
    if (in_foreground()) {
        if (output_flush_owned != 0) set_no_flush();
        if (echo_hidden != 0) set_echo(false);  // the shell gave the terminal back with its echo
    }
    errno = saved_errno;
}

void keep_output_on_interrupt() {
    termios settings{};
    if (::tcgetattr(STDIN_FILENO, &settings) != 0 || (settings.c_lflag & NOFLSH) != 0) return;
    if (!set_no_flush()) return;
    std::atexit(restore_output_flush);
    output_flush_owned = 1;
    struct sigaction action {};
    action.sa_handler = on_continue;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // the read of an answer goes on after `fg`
    ::sigaction(SIGCONT, &action, nullptr);
}

}  // namespace

void install_interrupt_handler() {
    if (::isatty(STDIN_FILENO) == 0) return;
    keep_output_on_interrupt();
    watch_terminal_resizes();  // the line editor's width
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a wait on a child's answer returns with EINTR
    ::sigaction(SIGINT, &action, nullptr);
}

void watch_terminal_resizes() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    struct sigaction action {};
    action.sa_handler = on_resize;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &action, nullptr);
}

void hide_typed_keys() {
    static bool terminal = ::isatty(STDIN_FILENO) == 1;
    if (!terminal || echo_hidden != 0 || !in_foreground()) return;
    static bool restored_at_exit = false;
    if (!restored_at_exit) {
        std::atexit(show_typed_keys_at_exit);
        restored_at_exit = true;
    }
    termios settings{};
    if (::tcgetattr(STDIN_FILENO, &settings) != 0 || (settings.c_lflag & ECHO) == 0) return;
    echo_hidden = 1;
    set_echo(false);
}

void show_typed_keys() {
    if (echo_hidden == 0) return;
    echo_hidden = 0;
    if (in_foreground()) set_echo(true);
}
