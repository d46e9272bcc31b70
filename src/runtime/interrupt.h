// Ctrl-C on a terminal never ends the session. During a command the command is abandoned
// and the main menu comes back: long loops poll the flag, work in a child process is
// stopped by the parent. At a prompt the dialogue is left for the main menu (the main
// menu and the language prompt ask again). When standard input is not a terminal,
// SIGINT keeps its default action everywhere.
#pragma once

#include <csignal>

// Thrown at a point where the table is consistent, caught at the main menu.
struct CommandInterrupted {};

// Ctrl-C at a dialogue's prompt: nothing was running, the main menu comes back silently.
struct DialogueAbandoned {};

// Process-wide, as a signal handler's state must be: the handler sets the flag, the long
// loops and the writer poll it, the reader clears it.
extern volatile std::sig_atomic_t interrupt_requested;

// Nonzero while the reader is at a prompt (from printing it to accepting an answer):
// Ctrl-C then leaves the dialogue. Zero while a command runs.
extern volatile std::sig_atomic_t at_prompt;

// Installs the SIGINT handler (without SA_RESTART, so that a blocking wait returns at
// once) when standard input is a terminal; otherwise leaves the default action. On a
// terminal it also sets NOFLSH, and sets it again each time the program is continued
// after a stop (Ctrl-Z, then `fg`), since the shell puts back its own modes meanwhile.
void install_interrupt_handler();

// Process-wide, as a signal handler's state must be: raised by one on each SIGWINCH (the
// terminal's size changed). The status line and the line editor each keep the count they
// last acted on.
extern volatile std::sig_atomic_t terminal_resizes;

// Installs the SIGWINCH handler (with SA_RESTART: a resize interrupts no read or write,
// only a wait in poll). Called by whatever draws on a terminal; once is enough.
void watch_terminal_resizes();

// Keys typed while a command runs are discarded at the next question: the terminal does
// not echo them either, so that the screen shows only what the program writes. Between
// an accepted answer and the next question the echo is off; each question turns it back
// on (before the line editor takes the terminal's modes as its own), and so does the
// exit. Only when standard input is a terminal that the program runs in the foreground.
void hide_typed_keys();
void show_typed_keys();

// Throws CommandInterrupted when the user has asked to stop the command.
inline void throw_if_interrupted() {
    if (interrupt_requested != 0) throw CommandInterrupted{};
}
