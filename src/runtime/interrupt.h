// Ctrl-C during a command, on a terminal: the command is abandoned and the main menu
// comes back. Long loops poll the flag; work in a child process is stopped by the parent.
#pragma once

#include <csignal>

// Thrown at a point where the table is consistent, caught at the main menu.
struct CommandInterrupted {};

extern volatile std::sig_atomic_t interrupt_requested;

// Throws CommandInterrupted when the user has asked to stop the command.
inline void throw_if_interrupted() {
    if (interrupt_requested != 0) throw CommandInterrupted{};
}
