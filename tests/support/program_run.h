// Runs the real program as a script would: standard input from a file holding `input`,
// standard output captured. A run that takes longer than `seconds` is killed (SIGALRM),
// so a program that loops shows up as a failed test rather than a hung one.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct ProgramRun {
    std::string output;
    std::string error;  // standard error, when captured
    int status = -1;    // the exit status, or 128 + the signal that ended the program
};

struct RunOptions {
    std::vector<std::string> arguments;
    unsigned seconds = 300;
    rlim_t address_limit = 0;                // when not 0, the address-space limit in bytes (as prlimit --as)
    const char* working_directory = nullptr;  // when given, where the program runs
    bool capture_error = false;               // otherwise standard error stays the test's, for sanitizer reports
};

inline std::string read_whole_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline ProgramRun run_program(const char* program, const std::string& input, const RunOptions& options) {
    char input_path[] = "/tmp/primecalc_in_XXXXXX";
    char output_path[] = "/tmp/primecalc_out_XXXXXX";
    char error_path[] = "/tmp/primecalc_err_XXXXXX";
    const int in_fd = mkstemp(input_path);
    const int out_fd = mkstemp(output_path);
    const int err_fd = options.capture_error ? mkstemp(error_path) : -1;
    ProgramRun run;
    if (in_fd < 0 || out_fd < 0 || (options.capture_error && err_fd < 0) ||
        write(in_fd, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        return run;
    lseek(in_fd, 0, SEEK_SET);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in_fd, STDIN_FILENO);
        dup2(out_fd, STDOUT_FILENO);
        if (err_fd >= 0) dup2(err_fd, STDERR_FILENO);
        alarm(options.seconds);
        if (options.working_directory != nullptr && chdir(options.working_directory) != 0) _exit(126);
        if (options.address_limit != 0) {
            const rlimit limit{options.address_limit, options.address_limit};
            setrlimit(RLIMIT_AS, &limit);
        }
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    close(in_fd);
    close(out_fd);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    run.output = read_whole_file(output_path);
    unlink(input_path);
    unlink(output_path);
    if (err_fd >= 0) {
        close(err_fd);
        run.error = read_whole_file(error_path);
        unlink(error_path);
    }
    return run;
}

inline ProgramRun run_program(const char* program, const std::string& input, unsigned seconds = 300,
                              rlim_t address_limit = 0, const char* working_directory = nullptr) {
    return run_program(program, input, RunOptions{{}, seconds, address_limit, working_directory});
}
