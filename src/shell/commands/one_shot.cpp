#include "shell/commands/one_shot.h"

#include "messages/catalogue.h"
#include "output/output.h"
#include "runtime/isolated_call.h"
#include "runtime/progress.h"
#include "shell/command_line.h"
#include "shell/commands/command_arguments.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {

constexpr std::string_view command_names[] = {"factor", "pi", "nth", "count", "primes", "concat"};

constexpr int english = 2;

[[noreturn]] void usage_error(std::string_view program, std::string_view what) {
    std::string line = std::string(program) + ": " + std::string(what) + "; try '" + std::string(program) + " --help'\n";
    std::fputs(line.c_str(), stderr);
    out::flush();
    std::exit(usage_error_status);
}

// A command that could not get the memory it needs ends there: what it printed stays.
int out_of_memory(const CommandRun& run) {
    out::flush();
    const std::string line =
        std::string(run.program) + ": " + std::string(run.command) + ": not enough memory\n";
    std::fputs(line.c_str(), stderr);
    return command_refused_status;
}

}  // namespace

bool is_one_shot_command(std::string_view name) {
    for (std::string_view known : command_names)
        if (name == known) return true;
    return false;
}

int run_one_shot_command(int argc, char** argv, std::string_view program) {
    CommandRun run{program, argv[1]};
    const int count = argc - 2;
    char** arguments = argv + 2;
    if ((run.command == "pi" || run.command == "nth") && count == 0)
        usage_error(program, std::string(run.command) + " takes one number or more");
    if ((run.command == "count" || run.command == "primes") && count != 2)
        usage_error(program, std::string(run.command) + " takes two numbers, A and B");
    if (run.command == "concat" && !concat_usage_fits(count, arguments))
        usage_error(program, "concat takes numbers N..., or --range A B, or --prime-range A B");
    progress::enable_on_terminal();  // a long command shows its status line on a terminal
    progress::use_words(status_texts[english - 1]);
    progress::command_started();
    try {
        if (run.command == "factor") factor_command(run, count, arguments);
        else if (run.command == "pi") pi_command(run, count, arguments);
        else if (run.command == "nth") nth_command(run, count, arguments);
        else if (run.command == "count") count_command(run, arguments[0], arguments[1]);
        else if (run.command == "primes") primes_command(run, arguments[0], arguments[1]);
        else concat_command(run, count, arguments);
    } catch (const std::bad_alloc&) {
        return out_of_memory(run);
    } catch (const IsolatedWorkFailed&) {
        return out_of_memory(run);
    }
    out::flush();
    return run.refused ? command_refused_status : command_answered_status;
}
