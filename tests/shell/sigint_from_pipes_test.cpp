// From pipes none of the terminal's comforts exist: SIGINT keeps its default action and
// no status line is written (the terminal's side is in terminal/terminal_interrupt_test.cpp).
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string menu_prompt = "What is your choice? : ";

// The program with its three standard streams on pipes.
struct PipedRun {
    pid_t pid = -1;
    int input = -1;
    int output = -1;
    int errors = -1;
    std::string out;
    std::string err;

    void start(const char* program) {
        int in[2], out_pipe[2], err_pipe[2];
        ASSERT_EQ(pipe(in), 0);
        ASSERT_EQ(pipe(out_pipe), 0);
        ASSERT_EQ(pipe(err_pipe), 0);
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out_pipe[1], STDOUT_FILENO);
            dup2(err_pipe[1], STDERR_FILENO);
            for (int fd : {in[0], in[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
            execl(program, program, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out_pipe[1]);
        close(err_pipe[1]);
        input = in[1];
        output = out_pipe[0];
        errors = err_pipe[0];
    }

    ~PipedRun() {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        for (int fd : {input, output, errors})
            if (fd >= 0) close(fd);
    }

    void send(const std::string& text) const {
        ASSERT_EQ(write(input, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // Collects both streams for `period`, or until `needle` shows on standard output.
    bool collect(std::chrono::milliseconds period, const std::string& needle = {}) {
        const Clock::time_point deadline = Clock::now() + period;
        while (needle.empty() || out.find(needle) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return needle.empty();
            pollfd fds[2] = {{output, POLLIN, 0}, {errors, POLLIN, 0}};
            if (poll(fds, 2, static_cast<int>(left)) <= 0) continue;
            char buf[4096];
            bool open = false;
            for (int i = 0; i < 2; ++i) {
                if (fds[i].revents == 0) {
                    open = true;
                    continue;
                }
                const ssize_t n = read(fds[i].fd, buf, sizeof buf);
                if (n > 0) (i == 0 ? out : err).append(buf, static_cast<std::size_t>(n));
                open = open || n > 0;
            }
            if (!open) return needle.empty();
        }
        return true;
    }
};

// A script's SIGINT during a long command ends the program by the signal, as the default
// action does, and no status line is ever written.
TEST(FromPipes, SigintEndsTheProgramAndNoStatusLineIsWritten) {
    PipedRun run;
    run.start(PRIMECALC_BINARY);
    run.send("2\n");
    ASSERT_TRUE(run.collect(10s, menu_prompt)) << run.out;
    run.send("2\n");
    ASSERT_TRUE(run.collect(10s, "or [0] ? : ")) << run.out;
    run.send("=-300000000000000000\n");  // a minute of counting
    run.collect(1500ms);  // long enough for a status line to be due, were there one
    ASSERT_EQ(kill(run.pid, SIGINT), 0);
    int status = 0;
    ASSERT_EQ(waitpid(run.pid, &status, 0), run.pid);
    run.pid = -1;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "wait status " << status;
    run.collect(2s);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
}

}  // namespace
