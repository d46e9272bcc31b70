// On a terminal, whatever was typed ahead of a prompt is discarded before the prompt is
// read, so a stray line typed during a long computation never answers the next question.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

struct Terminal {
    int master = -1;
    pid_t pid = -1;
    std::string seen;

    // Collects output until `needle` has appeared `times` times or the timeout passes.
    bool wait_for(const std::string& needle, int times, int timeout_ms) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            int found = 0;
            for (std::size_t at = seen.find(needle); at != std::string::npos; at = seen.find(needle, at + 1)) ++found;
            if (found >= times) return true;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) return false;
            pollfd fd{master, POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
            char buf[4096];
            ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) return false;
            seen.append(buf, static_cast<std::size_t>(n));
        }
    }
    void type(const std::string& keys) { ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }
};

TEST(TerminalInput, TypedAheadLinesAreDiscardedBeforeEachPrompt) {
    Terminal term;
    term.pid = forkpty(&term.master, nullptr, nullptr, nullptr);
    if (term.pid < 0) GTEST_SKIP() << "no pseudo-terminal available here";
    if (term.pid == 0) {
        execl(PRIMECALC_BINARY, PRIMECALC_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    // Both lines arrive together: "2" answers the language prompt, and the "0" typed ahead
    // of the main menu must not close the program.
    ASSERT_TRUE(term.wait_for("Your choice ? :", 1, 10000)) << term.seen;
    term.type("2\n0\n");
    const std::string menu_prompt = "What is your choice? : ";
    ASSERT_TRUE(term.wait_for(menu_prompt, 1, 10000)) << term.seen;
    EXPECT_FALSE(term.wait_for(menu_prompt, 2, 500));
    int status = 0;
    EXPECT_EQ(waitpid(term.pid, &status, WNOHANG), 0) << "the typed-ahead 0 closed the program";

    term.type("0\n");
    ASSERT_EQ(waitpid(term.pid, &status, 0), term.pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    close(term.master);
}

}  // namespace
