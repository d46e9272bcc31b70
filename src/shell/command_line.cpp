#include "shell/command_line.h"

#include "output/output.h"
#include "shell/commands/one_shot.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef PRIMECALC_VERSION
#define PRIMECALC_VERSION "unknown"
#endif

namespace {

void print_commands(std::string_view program) {
    out::text("\n"
              "Commands answer on standard output, one line per answer, and end:\n"
              "  factor N...        the prime factors of N, smallest first, as often as they\n"
              "                     divide (without N: the numbers on standard input)\n"
              "  pi X...            the number of primes up to X\n"
              "  nth K...           the K-th prime (2 is the first)\n"
              "  count A B          the number of primes p with A <= p <= B\n"
              "  primes A B         those primes, one per line\n"
              "  concat N...        each cut of N's digits into prime pieces\n"
              "  concat --range A B, concat --prime-range A B\n"
              "                     each number (each prime) of A..B that has a cut (another\n"
              "                     cut) into prime pieces, with its number of cuts\n"
              "Every number may be an expression: decimal integers, + - * ^ (power),\n"
              "parentheses, and AeB for A times 10^B. X, A and B lie in 0 to 2^63 - 1, K in 1\n"
              "to 216289611853439384; N is any positive integer (concat: up to 223 digits).\n"
              "Examples:\n");
    constexpr const char* examples[] = {"factor 360            prints  360: 2 2 2 3 3 5",
                                        "factor '2^127-1'",
                                        "pi 1e15", "nth 10^12", "count 1e18 1e18+1e9", "primes 1 100",
                                        "concat 2357           prints  2357: 2 3 5 7  and two more lines",
                                        "concat --range 20 40"};
    for (const char* example : examples) {
        out::text("  ");
        out::text(program);
        out::text(" ");
        out::text(example);
        out::text("\n");
    }
    out::text("Status 0 when every number was answered, 1 when one was refused (a line on\n"
              "standard error names it), 64 for an unknown command or a wrong count of numbers.\n");
}

void print_help(std::string_view program, bool with_commands) {
    out::text("Usage: ");
    out::text(program);
    out::text(" [--help | --version]\n");
    if (with_commands) {
        out::text("       ");
        out::text(program);
        out::text(" factor|pi|nth|count|primes|concat NUMBER...\n");
    }
    out::text("\n");
    out::text(program);
    out::text(
        " is an interactive calculator for prime numbers: it factorises positive\n"
        "integers, lists primes with their ranks, shows or counts the primes between two\n"
        "bounds and cuts a number's digits into prime pieces. Start it without arguments:\n"
        "it asks for a language (seven are offered), then works through numbered menus,\n"
        "one answer per question on standard input, so a session can also be piped in.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "  -V, --version  show the name and version and exit\n"
        "\n"
        "On a terminal, Ctrl-C stops the running command, or leaves the question being\n"
        "asked, and brings back the main menu; every prime computed so far is kept.\n"
        "0 at the main menu, or Ctrl-D, closes the program.\n");
    if (with_commands) print_commands(program);
    out::text("\nThe manual: man ");
    out::text(program);
    out::text("\n");
}

void print_version(std::string_view program) {
    out::text(program);
    out::text(" " PRIMECALC_VERSION "\n"
              "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
}

}  // namespace

std::optional<int> answer_command_line(int argc, char** argv, std::string_view program, bool with_commands) {
    if (argc <= 1) return std::nullopt;
    const std::string_view argument = argv[1];
    if (with_commands && is_one_shot_command(argument)) return run_one_shot_command(argc, argv, program);
    if (argc == 2 && (argument == "--help" || argument == "-h")) {
        print_help(program, with_commands);
        out::flush();
        return 0;
    }
    if (argc == 2 && (argument == "--version" || argument == "-V")) {
        print_version(program);
        out::flush();
        return 0;
    }
    const std::string_view unknown = argc == 2 || (argument != "--help" && argument != "-h" &&
                                                   argument != "--version" && argument != "-V")
                                         ? argument
                                         : std::string_view(argv[2]);
    const std::string line = std::string(program) + ": unknown argument '" + std::string(unknown) + "'; try '" +
                             std::string(program) + " --help'\n";
    std::fputs(line.c_str(), stderr);
    std::exit(usage_error_status);
}
