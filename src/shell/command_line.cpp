#include "shell/command_line.h"

#include "output/output.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef PRIMECALC_VERSION
#define PRIMECALC_VERSION "unknown"
#endif

namespace {

void print_help(std::string_view program) {
    out::text("Usage: ");
    out::text(program);
    out::text(" [--help | --version]\n\n");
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
        "0 at the main menu, or Ctrl-D, closes the program.\n"
        "\n"
        "The manual: man ");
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

void answer_command_line(int argc, char** argv, std::string_view program) {
    if (argc <= 1) return;
    const std::string_view argument = argv[1];
    if (argc == 2 && (argument == "--help" || argument == "-h")) {
        print_help(program);
        out::exit_program(0);
    }
    if (argc == 2 && (argument == "--version" || argument == "-V")) {
        print_version(program);
        out::exit_program(0);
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
