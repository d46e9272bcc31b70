/*
 * Runs one command from the program's arguments and turns its outcome into an exit status. Options
 * are read first, then the count of remaining arguments is checked, and only then does the command
 * start; a usage error in either step ends the process before any answer is computed. The commands
 * return no status: they mark refused arguments in the shared CommandRun, which is read once at
 * the end.
 */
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

// A name added here also needs a branch in run_one_shot_command, whose final else runs concat for
// whatever the branches before it leave.
constexpr std::string_view command_names[] = {"factor", "isprime", "next", "prev", "pi",
                                              "nth",    "count",   "primes", "concat"};

// The tuple options of count and primes, by size from 2.
constexpr std::string_view tuple_options[] = {"--twins", "--triplets", "--quadruplets", "--quintuplets", "--sextuplets"};

constexpr int english = 2;

// Callers rely on this not returning: the code after their checks assumes that the arguments fit.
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

// Reads the options before the numbers: the arguments that begin with "--" (or are "-e"),
// each one the command knows. Returns how many there were.
int read_options(std::string_view program, std::string_view command, int count, char** arguments,
                 CommandOptions& options) {
    // These two flags decide who may take --probable; the tuple options belong to `counting`
    // alone.
    const bool proving = command == "isprime" || command == "next" || command == "prev";
    const bool counting = command == "count" || command == "primes";
    int read = 0;
    for (; read < count; ++read) {
        const std::string_view option = arguments[read];
        // One dash does not make an option: "-5" ends the loop and is left to be read as a number,
        // and so is "-e" for a command other than factor.
        if (!option.starts_with("--") && !(command == "factor" && option == "-e")) break;
        bool known = false;
        if (command == "factor" && (option == "-e" || option == "--exponents")) {
            options.exponents = known = true;
        } else if ((proving || counting) && option == "--probable") {
            options.probable = known = true;
        } else if (counting) {
            // Entry k stands for size k + 2, and size 1 means none chosen yet. Repeating --twins
            // is accepted (2 == 0 + 2), but --twins --triplets is not: at k = 1 the size is
            // already 2, neither 1 nor 3, so `known` stays false.
            for (int k = 0; k < 5; ++k)
                if (option == tuple_options[k] && (options.tuple_size == 1 || options.tuple_size == k + 2)) {
                    options.tuple_size = k + 2;
                    known = true;
                }
        }
        if (!known) usage_error(program, std::string(command) + ": unknown or conflicting option '" + std::string(option) + "'");
    }
    return read;
}

}  // namespace

bool is_one_shot_command(std::string_view name) {
    for (std::string_view known : command_names)
        if (name == known) return true;
    return false;
}

// Needs argc of at least 2 and a name that is_one_shot_command accepts, as argv[1] is used
// unchecked.
int run_one_shot_command(int argc, char** argv, std::string_view program) {
    CommandRun run{program, argv[1]};
    CommandOptions options;
    // concat's --range and --prime-range would be unknown options to read_options, so they stay
    // among its arguments. For "factor -e 360", argc is 4 and one option is read, which leaves a
    // count of 1 starting at argv[3].
    const int option_count = run.command == "concat" ? 0 : read_options(program, run.command, argc - 2, argv + 2, options);
    const int count = argc - 2 - option_count;
    char** arguments = argv + 2 + option_count;
    if ((run.command == "pi" || run.command == "nth" || run.command == "isprime" || run.command == "next" ||
         run.command == "prev") &&
        count == 0)
        usage_error(program, std::string(run.command) + " takes one number or more");
    // The exact count is what lets the dispatch below pass arguments[0] and arguments[1]
    // unchecked. factor has no such check, since without numbers it reads standard input.
    if ((run.command == "count" || run.command == "primes") && count != 2)
        usage_error(program, std::string(run.command) + " takes two numbers, A and B");
    if (run.command == "concat" && !concat_usage_fits(count, arguments))
        usage_error(program, "concat takes numbers N..., or --range A B, or --prime-range A B");
    progress::enable_on_terminal();  // a long command shows its status line on a terminal
    // `english` counts from 1 and the table from 0, so this takes the entry at index 1.
    progress::use_words(status_texts[english - 1]);
    progress::command_started();
    try {
        if (run.command == "factor") factor_command(run, options, count, arguments);
        else if (run.command == "isprime") isprime_command(run, options, count, arguments);
        else if (run.command == "next") next_command(run, options, count, arguments);
        else if (run.command == "prev") prev_command(run, options, count, arguments);
        else if (run.command == "pi") pi_command(run, count, arguments);
        else if (run.command == "nth") nth_command(run, count, arguments);
        else if (run.command == "count") count_command(run, options, arguments[0], arguments[1]);
        else if (run.command == "primes") primes_command(run, options, arguments[0], arguments[1]);
        else concat_command(run, count, arguments);
    } catch (const std::bad_alloc&) {
        return out_of_memory(run);
    } catch (const IsolatedWorkFailed&) {
        // Failed isolated work is reported in the same words and with the same status as a failed
        // allocation.
        return out_of_memory(run);
    }
    out::flush();
    // One refused argument among many is enough for the refused status, even when the others were
    // answered.
    return run.refused ? command_refused_status : command_answered_status;
}
