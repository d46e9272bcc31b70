// A failed write to standard output ends the program at once with status 2: a reader that
// went away (`primecalc | head -c 100`) or a full disk must not leave it running.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// Starts the program with `input` on standard input and `output_fd` as standard output.
pid_t start(const std::string& input, int output_fd, bool ignore_sigpipe) {
    int to_child[2];
    EXPECT_EQ(pipe2(to_child, O_CLOEXEC), 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(to_child[0], STDIN_FILENO);
        dup2(output_fd, STDOUT_FILENO);
        close(to_child[0]);
        close(to_child[1]);
        if (ignore_sigpipe) signal(SIGPIPE, SIG_IGN);
        alarm(20);
        execl(PRIMECALC_BINARY, PRIMECALC_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(to_child[0]);
    signal(SIGPIPE, SIG_IGN);
    (void)!write(to_child[1], input.data(), input.size());
    close(to_child[1]);
    return pid;
}

int exit_status(pid_t pid) {
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

// English, then the explanations page again and again: endless output unless it stops.
std::string endless_explanations() {
    std::string input = "2\n";
    for (int i = 0; i < 2000; ++i) input += "5\n";
    return input;
}

TEST(OutputFailure, ClosedPipeEndsTheProgram) {
    for (bool ignore_sigpipe : {false, true}) {
        int from_child[2];
        ASSERT_EQ(pipe2(from_child, O_CLOEXEC), 0);  // the program must hold no read end
        pid_t pid = start(endless_explanations(), from_child[1], ignore_sigpipe);
        close(from_child[1]);
        char first[100];
        ASSERT_GT(read(from_child[0], first, sizeof first), 0);
        close(from_child[0]);  // what `head -c 100` does
        const int status = exit_status(pid);
        if (ignore_sigpipe)
            EXPECT_EQ(status, 2);
        else
            EXPECT_EQ(status, 128 + SIGPIPE);
    }
}

TEST(OutputFailure, FullDiskEndsTheProgramWithStatusTwo) {
    int full = open("/dev/full", O_WRONLY);
    if (full < 0) GTEST_SKIP() << "no /dev/full here";
    pid_t pid = start(endless_explanations(), full, true);
    close(full);
    EXPECT_EQ(exit_status(pid), 2);
}

}  // namespace
