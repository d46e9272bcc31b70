#include "runtime/isolated_call.h"

#include "runtime/interrupt.h"
#include "runtime/progress.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <new>
#include <string>
#include <vector>

namespace {

[[noreturn]] void child_main(int write_end, const std::function<std::string()>& work) {
    // The child never returns into the session: no atexit handler, no stream flush.
    int status = 0;
    try {
        const std::string answer = work();
        std::size_t written = 0;
        while (written < answer.size()) {
            const ssize_t n = ::write(write_end, answer.data() + written, answer.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ::_exit(4);
            written += static_cast<std::size_t>(n);
        }
    } catch (const std::bad_alloc&) {
        status = 3;
    } catch (...) {
        status = 5;
    }
    ::_exit(status);
}

void stop_child(pid_t child) {
    ::kill(child, SIGKILL);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Reads what the child writes to `read_end` until the end, then reaps the child: its answer
// when it ended with status 0.
std::string answer_of(pid_t child, int read_end, const char* what) {
    std::string answer;
    char block[4096];
    // The wait wakes up every quarter of a second, to redraw the status line and to see
    // an interrupt that came just before the wait began.
    constexpr int wake_ms = 250;
    for (;;) {
        if (interrupt_requested != 0) {
            ::close(read_end);
            stop_child(child);
            throw CommandInterrupted{};
        }
        pollfd answer_end{read_end, POLLIN, 0};
        const int ready = ::poll(&answer_end, 1, wake_ms);
        if (ready == 0 || (ready < 0 && errno == EINTR)) {
            progress::report_elapsed(what);
            continue;
        }
        const ssize_t n = ready < 0 ? -1 : ::read(read_end, block, sizeof block);
        if (n > 0) {
            answer.append(block, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;  // end of the answer, or an error: the status decides
    }
    ::close(read_end);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw IsolatedWorkFailed{};
    }
    throw_if_interrupted();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw IsolatedWorkFailed{};
    return answer;
}

}  // namespace

std::string run_isolated(const std::function<std::string()>& work, const char* what) {
    throw_if_interrupted();
    int ends[2];
    if (::pipe(ends) != 0) throw IsolatedWorkFailed{};
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        throw IsolatedWorkFailed{};
    }
    if (child == 0) {
        // A session that ends, by a signal or otherwise, takes its unfinished work with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(6);
        ::close(ends[0]);
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGABRT, SIG_DFL);  // the session's buffered screens are not the child's to write
        // Nor is standard output: a library that reports its failure there (FLINT does,
        // before it aborts) must not write into the screens.
        const int null_device = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null_device < 0 || ::dup2(null_device, STDOUT_FILENO) < 0) ::_exit(7);
        if (null_device != STDOUT_FILENO) ::close(null_device);
        child_main(ends[1], work);
    }
    ::close(ends[1]);
    return answer_of(child, ends[0], what);
}

namespace {

// Starts the program argv[0] (a path) with SIGINT, SIGABRT and SIGPIPE at their defaults,
// its standard output on `answer_end`, its standard input on `request_end` when that is
// not -1, and its standard error to nowhere (PARI's messages, on an error). The child's
// pid, or -1 when it could not start.
pid_t spawn_program(const std::vector<std::string>& argv, int request_end, int answer_end) {
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&files);
    ::posix_spawnattr_init(&attributes);
    // A dup2 leaves the copy open across the exec.
    if (request_end >= 0) ::posix_spawn_file_actions_adddup2(&files, request_end, STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&files, answer_end, STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (const int signal_number : {SIGINT, SIGABRT, SIGPIPE}) sigaddset(&defaults, signal_number);
    sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::vector<char*> arguments;
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int failed = ::posix_spawn(&child, arguments[0], &files, &attributes, arguments.data(), environ);
    ::posix_spawn_file_actions_destroy(&files);
    ::posix_spawnattr_destroy(&attributes);
    return failed == 0 ? child : -1;
}

}  // namespace

// Spawned, not forked: the session is not copied for a child that only starts a program.
std::string run_isolated_program(const std::vector<std::string>& argv, const char* what) {
    if (argv.empty()) throw IsolatedWorkFailed{};
    throw_if_interrupted();
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw IsolatedWorkFailed{};
    const pid_t child = spawn_program(argv, -1, ends[1]);
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        throw IsolatedWorkFailed{};
    }
    return answer_of(child, ends[0], what);
}

KeptProgram::~KeptProgram() {
    if (child_ < 0) return;
    // Its input ends: the program ends by itself; the kill only hurries one that is not
    // reading (it is never in the middle of an answer here).
    ::close(socket_);
    stop_child(child_);
}

void KeptProgram::stop() {
    if (child_ < 0) return;
    ::close(socket_);
    stop_child(child_);
    child_ = -1;
    socket_ = -1;
    pending_.clear();
}

void KeptProgram::start(const std::vector<std::string>& argv) {
    stop();
    if (argv.empty()) throw IsolatedWorkFailed{};
    // A socket rather than two pipes: a request sent to a program that has ended fails
    // with an error (MSG_NOSIGNAL), where a pipe would raise SIGPIPE in the session.
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw IsolatedWorkFailed{};
    const pid_t child = spawn_program(argv, ends[1], ends[1]);
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        throw IsolatedWorkFailed{};
    }
    child_ = child;
    socket_ = ends[0];
}

std::string KeptProgram::ask(std::string_view request, const char* what) {
    if (child_ < 0) throw IsolatedWorkFailed{};
    throw_if_interrupted();
    std::string line(request);
    line += '\n';
    for (std::size_t sent = 0; sent < line.size();) {
        const ssize_t n = ::send(socket_, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            stop();
            throw IsolatedWorkFailed{};
        }
        sent += static_cast<std::size_t>(n);
    }
    char block[4096];
    for (;;) {
        if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
            std::string answer = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return answer;
        }
        if (interrupt_requested != 0) {
            stop();
            throw CommandInterrupted{};
        }
        pollfd answer_end{socket_, POLLIN, 0};
        const int ready = ::poll(&answer_end, 1, 250);
        if (ready == 0 || (ready < 0 && errno == EINTR)) {
            progress::report_elapsed(what);
            continue;
        }
        const ssize_t n = ready < 0 ? -1 : ::recv(socket_, block, sizeof block, 0);
        if (n > 0) {
            pending_.append(block, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        stop();  // the program ended (or failed) before its answer
        throw IsolatedWorkFailed{};
    }
}
