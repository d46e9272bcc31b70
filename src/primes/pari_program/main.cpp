// primecalc-pari-factor N SESSION: the factorisation of N (decimal digits; the session
// gives it more than 64 bits and no factor below 2^16) by PARI/GP's `factor`, every factor
// proven prime, written on standard output as each prime and its exponent, separated by
// blanks. The session (process SESSION) runs it as its child for the numbers of up to 50
// digits (primes/zz_primes.cpp); it ends when the session ends.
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

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (std::to_string(::getppid()) != argv[2]) return 6;  // not the session's child, or it ended first
    const std::string digits = argv[1];
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return 2;
    // PARI calls this after reporting an error; unset, it would exit through exit().
    cb_pari_err_recover = [](long) { ::_exit(8); };
    pari_init_opts(pari_stack_bytes, pari_prime_limit(digits.size()), INIT_DFTm);
    gp_read_str(pari_proof_setting);
    std::string lines = pari_matrix_digits(GENtostr(gp_read_str(pari_factor_expression(digits).c_str())));
    lines += '\n';
    if (std::fwrite(lines.data(), 1, lines.size(), stdout) != lines.size() || std::fflush(stdout) != 0) ::_exit(4);
    ::_exit(0);  // nothing of PARI's to tear down
}
