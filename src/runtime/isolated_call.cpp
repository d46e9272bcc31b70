#include "runtime/isolated_call.h"

#include "runtime/interrupt.h"
#include "runtime/progress.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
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

// The child's end of the answer becomes its standard output, and the program replaces the
// child; its messages (PARI's, on an error) go nowhere.
[[noreturn]] void exec_program(int write_end, const std::vector<std::string>& argv) {
    if (::dup2(write_end, STDOUT_FILENO) < 0) ::_exit(7);
    ::close(write_end);
    const int null_device = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_device < 0 || ::dup2(null_device, STDERR_FILENO) < 0) ::_exit(7);
    std::vector<char*> arguments;
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    ::execv(arguments[0], arguments.data());
    ::_exit(127);
}

void stop_child(pid_t child) {
    ::kill(child, SIGKILL);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Forks a child that runs `child_body` (which never returns) with the write end of a pipe,
// and returns what the child wrote there once it ended with status 0.
std::string answer_of_child(const std::function<void(int write_end)>& child_body, const char* what) {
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
        child_body(ends[1]);
        ::_exit(5);
    }
    ::close(ends[1]);
    std::string answer;
    char block[4096];
    // The wait wakes up every quarter of a second, to redraw the status line and to see
    // an interrupt that came just before the wait began.
    constexpr int wake_ms = 250;
    for (;;) {
        if (interrupt_requested != 0) {
            ::close(ends[0]);
            stop_child(child);
            throw CommandInterrupted{};
        }
        pollfd answer_end{ends[0], POLLIN, 0};
        const int ready = ::poll(&answer_end, 1, wake_ms);
        if (ready == 0 || (ready < 0 && errno == EINTR)) {
            progress::report_elapsed(what);
            continue;
        }
        const ssize_t n = ready < 0 ? -1 : ::read(ends[0], block, sizeof block);
        if (n > 0) {
            answer.append(block, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;  // end of the answer, or an error: the status decides
    }
    ::close(ends[0]);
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
    return answer_of_child([&work](int write_end) { child_main(write_end, work); }, what);
}

std::string run_isolated_program(const std::vector<std::string>& argv, const char* what) {
    if (argv.empty()) throw IsolatedWorkFailed{};
    return answer_of_child([&argv](int write_end) { exec_program(write_end, argv); }, what);
}
