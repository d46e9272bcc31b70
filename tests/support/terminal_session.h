// The real program on a pseudo-terminal, as a user at a keyboard sees it: standard input,
// output and error are the terminal, keys typed reach it through the terminal driver (^C
// becomes SIGINT, ^D ends the input), and everything it writes is collected.
#pragma once

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

struct TerminalSession {
    int master = -1;
    pid_t pid = -1;
    std::string seen;
    std::size_t expected_end = 0;  // where the text found by the last expect() ends

    // Starts `program`, on a terminal `columns` wide when given; false when no
    // pseudo-terminal can be opened here.
    bool start(const char* program, unsigned short columns = 0) {
        winsize size{24, columns, 0, 0};
        pid = forkpty(&master, nullptr, nullptr, columns > 0 ? &size : nullptr);
        if (pid < 0) return false;
        if (pid == 0) {
            execl(program, program, static_cast<char*>(nullptr));
            _exit(127);
        }
        return true;
    }

    // Starts `program` with `arguments` on a terminal `columns` wide (0: the default size), with the variables of
    // `settings` ("NAME=value") set in its environment.
    bool start_with(const char* program, const std::vector<std::string>& arguments, unsigned short columns = 0,
                    const std::vector<std::string>& settings = {}) {
        winsize size{24, columns, 0, 0};
        pid = forkpty(&master, nullptr, nullptr, columns > 0 ? &size : nullptr);
        if (pid < 0) return false;
        if (pid == 0) {
            for (const std::string& setting : settings) putenv(const_cast<char*>(setting.c_str()));
            std::vector<char*> argv{const_cast<char*>(program)};
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(program, argv.data());
            _exit(127);
        }
        return true;
    }

    // Collects what the program writes for `timeout_ms` at most, and returns as soon as
    // something came; false when the program ended and the terminal closed.
    bool collect(int timeout_ms) { return read_some(timeout_ms); }

    // Starts `program` as an interactive shell runs a job: in its own process group, in
    // the terminal's foreground. When the job stops (Ctrl-Z), the shell takes the terminal
    // back with the modes it had before the job, says "[stopped]", and reads lines until
    // one is "fg": then it gives the terminal back and continues the job. The session's
    // status is the job's exit status.
    bool start_under_job_control(const char* program) {
        pid = forkpty(&master, nullptr, nullptr, nullptr);
        if (pid < 0) return false;
        if (pid == 0) _exit(job_control_shell(program));
        return true;
    }

    // Gives the terminal a new width; the program in its foreground gets SIGWINCH.
    void resize(unsigned short columns) const {
        winsize size{24, columns, 0, 0};
        ioctl(master, TIOCSWINSZ, &size);
    }

    ~TerminalSession() {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (master >= 0) close(master);
    }

    static int count(const std::string& text, const std::string& needle) {
        int found = 0;
        for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++found;
        return found;
    }

    // Collects output until `needle` has appeared `times` times or the timeout passes.
    bool wait_for(const std::string& needle, int times, int timeout_ms) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            if (count(seen, needle) >= times) return true;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) return false;
            if (!read_some(static_cast<int>(left))) return false;
        }
    }

    // Collects output until `needle` shows after the end of the last text expected, and
    // moves that end past it; false when the timeout passes first.
    bool expect(const std::string& needle, int timeout_ms = 10000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            if (const std::size_t at = seen.find(needle, expected_end); at != std::string::npos) {
                expected_end = at + needle.size();
                return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) return false;
            if (!read_some(static_cast<int>(left))) return false;
        }
    }

    // Collects output until the program closes the terminal (it ended) or the timeout passes.
    void read_to_end(int timeout_ms) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0 || !read_some(static_cast<int>(left))) return;
        }
    }

    void type(const std::string& keys) const {
        if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) perror("typing");
    }

    // Waits for the program to end (reading what it still shows); its wait status. A
    // program still running after `timeout_ms` is killed, so that a test whose answers went
    // astray fails instead of waiting for ever: its status then says killed.
    int wait_status(int timeout_ms = 60000) {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            if (!read_some(50)) usleep(10000);
        }
        pid = -1;
        return status;
    }

private:
    static int job_control_shell(const char* program) {
        for (const int sig : {SIGTTOU, SIGINT, SIGTSTP, SIGQUIT}) signal(sig, SIG_IGN);
        termios shell_modes{};
        tcgetattr(STDIN_FILENO, &shell_modes);
        const pid_t job = fork();
        if (job < 0) return 126;
        if (job == 0) {
            setpgid(0, 0);
            tcsetpgrp(STDIN_FILENO, getpid());
            for (const int sig : {SIGTTOU, SIGINT, SIGTSTP, SIGQUIT}) signal(sig, SIG_DFL);
            execl(program, program, static_cast<char*>(nullptr));
            _exit(127);
        }
        setpgid(job, job);
        tcsetpgrp(STDIN_FILENO, job);
        for (;;) {
            int status = 0;
            if (waitpid(job, &status, WUNTRACED) < 0) {
                if (errno == EINTR) continue;
                return 126;
            }
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
            tcsetpgrp(STDIN_FILENO, getpgrp());
            tcsetattr(STDIN_FILENO, TCSANOW, &shell_modes);
            const char said[] = "\n[stopped]\n";
            if (write(STDOUT_FILENO, said, sizeof said - 1) < 0) return 126;
            std::string line;
            for (char c = 0; read(STDIN_FILENO, &c, 1) == 1;) {
                if (c != '\n') {
                    line += c;
                } else if (line == "fg") {
                    break;
                } else {
                    line.clear();
                }
            }
            tcsetpgrp(STDIN_FILENO, job);
            kill(-job, SIGCONT);
        }
    }

    bool read_some(int timeout_ms) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, timeout_ms) <= 0) return true;
        char buf[4096];
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) return false;  // the program ended and the terminal closed
        seen.append(buf, static_cast<std::size_t>(n));
        return true;
    }
};
