// primecalc-pari-factor N SESSION: the factorisation of N (decimal digits; the session
// gives it more than 64 bits and no factor below 2^16) by PARI/GP's `factor`, every factor
// proven prime, written on standard output as each prime and its exponent, separated by
// blanks, and a line feed. The session (process SESSION) runs it as its child for the
// numbers of up to 50 digits (primes/zz_primes.cpp); it ends when the session ends.
// primecalc-pari-factor - SESSION DIGITS: the same for each line of standard input, a
// number of at most DIGITS digits, answered at once, until the input ends: a stream of
// numbers pays for PARI's start once.
//
// A program of its own because PARI linked statically factors a twentieth faster than the
// distribution's shared library (its thread-local stack pointer is read directly here,
// through a call there), and it starts without loading and binding that library: a small
// factorisation takes 10 ms here against 13 ms with the library opened at run time.
// Status 8 on an error PARI reports, after PARI's message on standard error.
#include "primes/pari_factoring.h"

#include <pari/pari.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

bool all_digits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

void start_pari(std::size_t digits) {
    // PARI calls this after reporting an error; unset, it would exit through exit().
    cb_pari_err_recover = [](long) { ::_exit(8); };
    pari_init_opts(pari_stack_bytes, pari_prime_limit(digits), INIT_DFTm);
    gp_read_str(pari_proof_setting);
}

// The answer line for one number; PARI's stack is given back after it.
std::string factor_line(const std::string& digits) {
    const pari_sp top = avma;
    char* matrix = GENtostr(gp_read_str(pari_factor_expression(digits).c_str()));
    std::string line = pari_matrix_digits(matrix);
    pari_free(matrix);
    avma = top;
    line += '\n';
    return line;
}

void write_line(const std::string& line) {
    if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size() || std::fflush(stdout) != 0) ::_exit(4);
}

// Kept mode: one number per line on standard input, each answered by its line at once,
// until the input ends.
[[noreturn]] void answer_stream(std::size_t largest_digits) {
    start_pari(largest_digits);
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, stdin) != nullptr) {
        std::string digits = buffer;
        if (digits.empty() || digits.back() != '\n') ::_exit(2);
        digits.pop_back();
        if (!all_digits(digits)) ::_exit(2);
        write_line(factor_line(digits));
    }
    ::_exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) return 2;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (std::to_string(::getppid()) != argv[2]) return 6;  // not the session's child, or it ended first
    const std::string digits = argv[1];
    if (argc == 4) {
        const std::string largest = argv[3];
        if (digits != "-" || !all_digits(largest) || largest.size() > 4) return 2;
        answer_stream(std::stoul(largest));
    }
    if (!all_digits(digits)) return 2;
    start_pari(digits.size());
    write_line(factor_line(digits));
    ::_exit(0);  // nothing of PARI's to tear down
}
