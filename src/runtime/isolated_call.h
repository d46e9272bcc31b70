// Work that runs in a child process: the prime counting and the factoring libraries use
// threads and allocate freely, and neither a failed allocation in one of their threads
// nor a long run may take the session down. The child computes, writes its answer to a
// pipe and ends; the session only reads the answer.
#pragma once

#include <functional>
#include <string>
#include <string_view>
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

// A program kept running across requests, so that a stream of small jobs pays for its
// start once: each request is one line on the program's standard input, each answer one
// line on its standard output. Stopped (killed and reaped) when the value ends, when it
// fails, and on Ctrl-C; start() begins it again.
class KeptProgram {
public:
    KeptProgram() = default;
    ~KeptProgram();
    KeptProgram(const KeptProgram&) = delete;
    KeptProgram& operator=(const KeptProgram&) = delete;

    bool running() const { return child_ >= 0; }
    // Starts argv[0] (a path) with the arguments after it, stopping the one before. Throws
    // IsolatedWorkFailed when it cannot start.
    void start(const std::vector<std::string>& argv);
    void stop();
    // Sends `request` (without its line feed) and returns the answer line (without it).
    // Throws IsolatedWorkFailed when the program ends before answering, and
    // CommandInterrupted when the user interrupts the command meanwhile; the program is
    // then stopped. `what` names the wait on the status line, as for run_isolated.
    std::string ask(std::string_view request, const char* what = "working");

private:
    int child_ = -1;
    int socket_ = -1;
    std::string pending_;  // what the program wrote after the last answer's line feed
};
