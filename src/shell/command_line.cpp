/*
 * Answers the arguments the program was started with. answer_command_line tries them in a fixed
 * order: a command word is handed on when the caller allows commands, a lone help or version
 * option prints its text, and what is left ends the process with a message on standard error. Its
 * result is empty when there were no arguments, otherwise an exit status. The help takes the same
 * with_commands switch that decides whether commands run, so it describes them only where they are
 * accepted.
 */
#include "shell/command_line.h"

#include "output/output.h"
#include "shell/commands/one_shot.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef PRIMECALC_VERSION
// Must be a quoted string literal, also when the build defines it, because print_version joins it
// to the literals beside it.
#define PRIMECALC_VERSION "unknown"
#endif

namespace {

// Reached only through print_help with commands enabled. The limits and option names below are
// plain text, so a change in what a command accepts has to be repeated here by hand.
void print_commands(std::string_view program) {
    out::text("\n"
              "Commands answer on standard output, one line per answer, and end:\n"
              "  factor [-e] N...   the prime factors of N, smallest first, as often as they\n"
              "                     divide (without N: the numbers on standard input);\n"
              "                     -e, --exponents: each prime once, as p^e\n"
              "  isprime N...       'N: prime' or 'N: composite' ('1: not prime')\n"
              "  next N...          the least prime above N\n"
              "  prev N...          the greatest prime below N (none below 2 or less)\n"
              "  pi X...            the number of primes up to X\n"
              "  nth K...           the K-th prime (2 is the first)\n"
              "  count A B          the number of primes p with A <= p <= B\n"
              "  primes A B         those primes, one per line\n"
              "  count --twins A B, primes --twins A B\n"
              "                     the twin primes (p, p+2) with both in A..B, counted or\n"
              "                     listed one pair per line; also --triplets (p, p+2, p+6\n"
              "                     or p, p+4, p+6), --quadruplets (p, p+2, p+6, p+8),\n"
              "                     --quintuplets, --sextuplets (p, p+4, p+6, p+10, p+12, p+16)\n"
              "  concat N...        each cut of N's digits into prime pieces\n"
              "  concat --range A B, concat --prime-range A B\n"
              "                     each number (each prime) of A..B that has a cut into\n"
              "                     prime pieces (a prime: a cut other than itself), with\n"
              "                     its number of cuts\n"
              "Every number may be an expression: decimal integers, + - * ^ (power),\n"
              "parentheses, and AeB for A times 10^B. N, A and B are any integers from 0 (N\n"
              "from 1; concat: up to 223 digits), X lies in 0 to 10^31 (beyond 2^63 a count\n"
              "takes minutes), K in 1 to 216289611853439384.\n"
              "A prime is said only when proven: below 2^64 by Miller-Rabin with bases that\n"
              "decide every 64-bit number, below 3.3*10^24 with the 13 prime bases up to 41\n"
              "(proven to decide there), beyond by the Baillie-PSW test and then FLINT's\n"
              "proof (Pocklington-Lehmer or Morrison when enough of N-1 or N+1 factors, else\n"
              "APR-CL). With --probable, isprime, next, prev, count and primes take the\n"
              "Baillie-PSW test alone beyond 2^64 (no composite is known to pass it), and\n"
              "isprime says 'probable prime' there. Beyond 2^64 count and primes sieve the\n"
              "window A..B with small primes and test each survivor (count may also take\n"
              "the difference of two prime counts).\n"
              "Examples:\n");
    // Each entry leaves out the program name and the line end, which the loop adds. Entries with a
    // result are padded so that "prints" starts after 22 characters: "factor 360" is 10 long and
    // gets 12 spaces. The padding holds for a program name of any length, since the same name
    // precedes each entry.
    constexpr const char* examples[] = {"factor 360            prints  360: 2 2 2 3 3 5",
                                        "factor -e 360         prints  360: 2^3 3^2 5",
                                        "isprime '2^127-1'     prints  170141183460469231731687303715884105727: prime",
                                        "next 10^100",
                                        "prev 2^64             prints  18446744073709551557",
                                        "pi 1e15", "nth 10^12", "count 1e18 1e18+1e9", "primes 1 100",
                                        "count --twins 1 1e10",
                                        "primes --sextuplets 1 1e5",
                                        "count 1e30 1e30+1e6",
                                        "concat 2357           prints  2357: 2 3 5 7  and two more lines",
                                        "concat --range 20 40"};
    for (const char* example : examples) {
        out::text("  ");
        out::text(program);
        out::text(" ");
        out::text(example);
        out::text("\n");
    }
    // The statuses are spelled out in this text, while an unknown argument exits with
    // usage_error_status: a change to that constant must be copied here.
    out::text("Status 0 when every number was answered, 1 when one was refused (a line on\n"
              "standard error names it), 64 for an unknown command or option or a wrong\n"
              "count of numbers.\n");
}

void print_help(std::string_view program, bool with_commands) {
    out::text("Usage: ");
    out::text(program);
    out::text(" [--help | --version]\n");
    // The seven spaces are as wide as "Usage: ", which puts the second program name right under
    // the first.
    if (with_commands) {
        out::text("       ");
        out::text(program);
        out::text(" COMMAND [OPTION...] NUMBER...   (COMMAND: factor, isprime, next, prev,\n"
                  "       pi, nth, count, primes, concat; below)\n");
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
    // The version is joined to its neighbours at compile time, so the whole notice is one literal
    // and one call.
    out::text(" " PRIMECALC_VERSION "\n"
              "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
}

}  // namespace

// The value returned is the exit status of an answered request; nullopt means that nothing was
// asked. An argument that is not understood does not come back to the caller at all.
std::optional<int> answer_command_line(int argc, char** argv, std::string_view program, bool with_commands) {
    // Also covers an argc of 0, so argv[1] is read only when it exists.
    if (argc <= 1) return std::nullopt;
    const std::string_view argument = argv[1];
    // Tested before the options, so what follows a command word is the command's own: "isprime
    // --help" goes to the runner. argv is passed unshifted, with the command still at index 1.
    // Without with_commands the same word falls through and is reported as unknown.
    if (with_commands && is_one_shot_command(argument)) return run_one_shot_command(argc, argv, program);
    if (argc == 2 && (argument == "--help" || argument == "-h")) {
        print_help(program, with_commands);
        // Flushed here, so that the text does not depend on the caller doing it before the process
        // ends.
        out::flush();
        return 0;
    }
    if (argc == 2 && (argument == "--version" || argument == "-V")) {
        print_version(program);
        out::flush();
        return 0;
    }
    // Chooses the word to blame. "--help 7" gets here because the options are accepted only alone,
    // and since "--help" itself is known, '7' is named. "--foo 7" names '--foo', the first word
    // not understood. argv[2] is read only when argc is at least 3.
    const std::string_view unknown = argc == 2 || (argument != "--help" && argument != "-h" &&
                                                   argument != "--version" && argument != "-V")
                                         ? argument
                                         : std::string_view(argv[2]);
    // Built as a std::string because fputs needs a terminating zero, which a string_view does not
    // promise; it also lets the message go out in one call.
    const std::string line = std::string(program) + ": unknown argument '" + std::string(unknown) + "'; try '" +
                             std::string(program) + " --help'\n";
    std::fputs(line.c_str(), stderr);
    // Ends the process from inside this function: static objects are destroyed and C streams
    // flushed, but the caller's local objects are not destroyed.
    std::exit(usage_error_status);
}
