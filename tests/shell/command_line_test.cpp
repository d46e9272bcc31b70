// The command line of both programs: --help and --version answer on standard output with
// status 0 and start no session; anything else is refused with one line on standard error
// that names --help, and status 64, which neither a close (1) nor a failed write (2) gives.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct ArgumentRun {
    std::string out;
    std::string err;
    int status = -1;
};

std::string slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `program` with `arguments`, standard input empty (a session would end at once).
ArgumentRun run_with(const char* program, const std::vector<std::string>& arguments) {
    char out_path[] = "/tmp/primecalc_args_out_XXXXXX";
    char err_path[] = "/tmp/primecalc_args_err_XXXXXX";
    const int out_fd = mkstemp(out_path);
    const int err_fd = mkstemp(err_path);
    ArgumentRun run;
    const pid_t pid = fork();
    if (pid == 0) {
        const int null_fd = open("/dev/null", O_RDONLY);
        dup2(null_fd, STDIN_FILENO);
        dup2(out_fd, STDOUT_FILENO);
        dup2(err_fd, STDERR_FILENO);
        alarm(60);
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    close(out_fd);
    close(err_fd);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    run.out = slurp(out_path);
    run.err = slurp(err_path);
    unlink(out_path);
    unlink(err_path);
    return run;
}

struct Program {
    const char* path;
    std::string name;
};

const Program programs[] = {{PRIMECALC_BINARY, "primecalc"}, {PRIMECALC_LITERAL_BINARY, "primecalc-literal"}};

TEST(CommandLine, HelpSaysHowToUseTheProgramAndWhereItsManualIs) {
    for (const Program& program : programs) {
        for (const char* option : {"--help", "-h"}) {
            const ArgumentRun run = run_with(program.path, {option});
            EXPECT_EQ(run.status, 0) << program.name << " " << option;
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.out.rfind("Usage: " + program.name + " [--help | --version]\n", 0), 0u) << run.out;
            EXPECT_NE(run.out.find("--version"), std::string::npos) << run.out;
            EXPECT_NE(run.out.find("Ctrl-C"), std::string::npos) << run.out;
            EXPECT_TRUE(run.out.ends_with("man " + program.name + "\n")) << run.out;
            EXPECT_EQ(run.out.find("Your choice"), std::string::npos) << "a session started:\n" << run.out;
        }
    }
}

TEST(CommandLine, VersionNamesTheProgramAndItsLicence) {
    for (const Program& program : programs) {
        for (const char* option : {"--version", "-V"}) {
            const ArgumentRun run = run_with(program.path, {option});
            EXPECT_EQ(run.status, 0) << program.name << " " << option;
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.out.substr(0, run.out.find('\n')), program.name + " 1.0.0");
            EXPECT_NE(run.out.find("GPLv3+"), std::string::npos) << run.out;
        }
    }
}

// Unknown options, a stray word, a known option with something after it, an empty argument.
TEST(CommandLine, AnyOtherArgumentIsRefusedWithStatus64) {
    const std::vector<std::vector<std::string>> refused = {
        {"--bogus"}, {"x"}, {"-"}, {""}, {"--help", "x"}, {"--version", "--help"}, {"--HELP"}};
    for (const Program& program : programs) {
        for (const auto& arguments : refused) {
            const ArgumentRun run = run_with(program.path, arguments);
            const std::string shown = arguments.size() == 1 ? arguments[0] : arguments[0] + " " + arguments[1];
            EXPECT_EQ(run.status, 64) << program.name << " " << shown;
            EXPECT_EQ(run.out, "") << shown;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_TRUE(run.err.ends_with("; try '" + program.name + " --help'\n")) << run.err;
            EXPECT_EQ(run.err.rfind(program.name + ": unknown argument '", 0), 0u) << run.err;
        }
    }
}

// Without arguments nothing changes: the language question comes, and the end of input
// closes the program with status 1.
TEST(CommandLine, NoArgumentsStartTheSession) {
    const ArgumentRun run = run_with(PRIMECALC_BINARY, {});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Your choice ? :"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

}  // namespace
