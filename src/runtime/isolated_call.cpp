#include "runtime/isolated_call.h"

#include "runtime/interrupt.h"
#include "runtime/progress.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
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

// Spawned, not forked: the session is not copied for a child that only starts a program.
std::string run_isolated_program(const std::vector<std::string>& argv, const char* what) {
    if (argv.empty()) throw IsolatedWorkFailed{};
    throw_if_interrupted();
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw IsolatedWorkFailed{};
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&files);
    ::posix_spawnattr_init(&attributes);
    // The answer's end as standard output (a dup2 leaves the copy open across the exec),
    // and the program's messages (PARI's, on an error) to nowhere.
    ::posix_spawn_file_actions_adddup2(&files, ends[1], STDOUT_FILENO);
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
    ::close(ends[1]);
    if (failed != 0) {
        ::close(ends[0]);
        throw IsolatedWorkFailed{};
    }
    return answer_of(child, ends[0], what);
}
