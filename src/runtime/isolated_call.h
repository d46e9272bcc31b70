// Work that runs in a child process: the prime counting and the factoring libraries use
// threads and allocate freely, and neither a failed allocation in one of their threads
// nor a long run may take the session down. The child computes, writes its answer to a
// pipe and ends; the session only reads the answer.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Raised when the work could not finish for lack of memory (the child failed or died):
// the command is abandoned like any other that runs out of memory.
struct IsolatedWorkFailed {};

// Runs `work` in a forked child and returns the text it produced. Throws
// IsolatedWorkFailed when the child fails, and CommandInterrupted (interrupt.h) when the
// user interrupts the command meanwhile; the child is then stopped at once. `what` names
// the work on the status line while the session waits (progress.h).
std::string run_isolated(const std::function<std::string()>& work, const char* what = "working");

// Runs the program argv[0] (a path) with the arguments after it in a child process, as
// run_isolated runs work, and returns what the program wrote on standard output; what it
// writes on standard error is discarded. A status other than 0 is a failure.
std::string run_isolated_program(const std::vector<std::string>& argv, const char* what = "working");
