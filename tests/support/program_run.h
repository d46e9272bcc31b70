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

struct ProgramRun {
    std::string output;
    int status = -1;  // the exit status, or 128 + the signal that ended the program
};

// `address_limit`: when not 0, the program's address-space limit in bytes (as prlimit --as).
// `working_directory`: when given, where the program runs.
inline ProgramRun run_program(const char* program, const std::string& input, unsigned seconds = 300,
                              rlim_t address_limit = 0, const char* working_directory = nullptr) {
    char input_path[] = "/tmp/primecalc_in_XXXXXX";
    char output_path[] = "/tmp/primecalc_out_XXXXXX";
    const int in_fd = mkstemp(input_path);
    const int out_fd = mkstemp(output_path);
    ProgramRun run;
    if (in_fd < 0 || out_fd < 0 || write(in_fd, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        return run;
    lseek(in_fd, 0, SEEK_SET);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in_fd, STDIN_FILENO);
        dup2(out_fd, STDOUT_FILENO);
        alarm(seconds);
        if (working_directory != nullptr && chdir(working_directory) != 0) _exit(126);
        if (address_limit != 0) {
            const rlimit limit{address_limit, address_limit};
            setrlimit(RLIMIT_AS, &limit);
        }
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    close(in_fd);
    close(out_fd);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    std::ifstream out(output_path, std::ios::binary);
    run.output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
    unlink(input_path);
    unlink(output_path);
    return run;
}
