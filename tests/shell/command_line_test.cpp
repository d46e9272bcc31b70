// The command line of both programs: --help and --version answer on standard output with
// status 0 and start no session; anything else is refused with one line on standard error
// that names --help, and status 64, which neither a close (1) nor a failed write (2) gives.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs `program` with `arguments`, standard input empty (a session would end at once).
ProgramRun run_with(const char* program, const std::vector<std::string>& arguments) {
    return run_program(program, "", RunOptions{.arguments = arguments, .seconds = 60, .capture_error = true});
}

struct Program {
    const char* path;
    std::string name;
};

const Program programs[] = {{PRIMECALC_BINARY, "primecalc"}, {PRIMECALC_LITERAL_BINARY, "primecalc-literal"}};

TEST(CommandLine, HelpSaysHowToUseTheProgramAndWhereItsManualIs) {
    for (const Program& program : programs) {
        for (const char* option : {"--help", "-h"}) {
            const ProgramRun run = run_with(program.path, {option});
            EXPECT_EQ(run.status, 0) << program.name << " " << option;
            EXPECT_EQ(run.error, "");
            EXPECT_EQ(run.output.rfind("Usage: " + program.name + " [--help | --version]\n", 0), 0u) << run.output;
            EXPECT_NE(run.output.find("--version"), std::string::npos) << run.output;
            EXPECT_NE(run.output.find("Ctrl-C"), std::string::npos) << run.output;
            EXPECT_TRUE(run.output.ends_with("man " + program.name + "\n")) << run.output;
            EXPECT_EQ(run.output.find("Your choice"), std::string::npos) << "a session started:\n" << run.output;
        }
    }
}

// Every command is listed with an example, and the limit of pi is the counting library's.
TEST(CommandLine, HelpGivesAnExampleOfEveryCommand) {
    const ProgramRun run = run_with(PRIMECALC_BINARY, {"--help"});
    for (const char* command : {"factor", "isprime", "next", "prev", "pi", "nth", "count", "primes", "concat"})
        EXPECT_NE(run.output.find("\n  primecalc " + std::string(command) + " "), std::string::npos) << command;
    for (const char* option : {"--exponents", "--probable", "--twins", "--sextuplets", "0 to 10^31"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

TEST(CommandLine, VersionNamesTheProgramAndItsLicence) {
    for (const Program& program : programs) {
        for (const char* option : {"--version", "-V"}) {
            const ProgramRun run = run_with(program.path, {option});
            EXPECT_EQ(run.status, 0) << program.name << " " << option;
            EXPECT_EQ(run.error, "");
            EXPECT_EQ(run.output.substr(0, run.output.find('\n')), program.name + " 1.0.0");
            EXPECT_NE(run.output.find("GPLv3+"), std::string::npos) << run.output;
        }
    }
}

// Unknown options, a stray word, a known option with something after it, an empty argument.
TEST(CommandLine, AnyOtherArgumentIsRefusedWithStatus64) {
    const std::vector<std::vector<std::string>> refused = {
        {"--bogus"}, {"x"}, {"-"}, {""}, {"--help", "x"}, {"--version", "--help"}, {"--HELP"}};
    for (const Program& program : programs) {
        for (const auto& arguments : refused) {
            const ProgramRun run = run_with(program.path, arguments);
            const std::string shown = arguments.size() == 1 ? arguments[0] : arguments[0] + " " + arguments[1];
            EXPECT_EQ(run.status, 64) << program.name << " " << shown;
            EXPECT_EQ(run.output, "") << shown;
            EXPECT_EQ(std::count(run.error.begin(), run.error.end(), '\n'), 1) << run.error;
            EXPECT_TRUE(run.error.ends_with("; try '" + program.name + " --help'\n")) << run.error;
            EXPECT_EQ(run.error.rfind(program.name + ": unknown argument '", 0), 0u) << run.error;
        }
    }
}

// Without arguments nothing changes: the language question comes, and the end of input
// closes the program with status 1.
TEST(CommandLine, NoArgumentsStartTheSession) {
    const ProgramRun run = run_with(PRIMECALC_BINARY, {});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Your choice ? :"), std::string::npos) << run.output;
    EXPECT_EQ(run.error, "");
}

}  // namespace
