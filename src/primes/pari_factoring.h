// What both of PARI's ways (the program primecalc-pari-factor and the shared library opened
// in a child, primes/zz_primes.cpp) ask of PARI and how they read its answer, so that the
// two give the same factors.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// PARI's stack, reserved at its start: what its sieve needs for 50 digits, with room (70
// digits, on one core, fit too).
inline constexpr unsigned long pari_stack_bytes = 128ul << 20;

// The primes PARI keeps, sieved when it starts: its own default, 500000, which its curves
// and sieve are tuned for (a tenth of it made the sieve a tenth slower at 50 digits); for
// numbers of up to 36 digits, whose factor bases stay far below, 2^16, which spares a
// millisecond of the start of a small factorisation.
constexpr unsigned long pari_prime_limit(std::size_t digits) { return digits <= 36 ? 65536 : 500000; }

// Run first: every factor proven prime.
inline constexpr const char* pari_proof_setting = "default(factor_proven, 1)";

// The factorisation of a number given by its decimal digits.
inline std::string pari_factor_expression(std::string_view digits) {
    return "factor(" + std::string(digits) + ")";
}

// PARI's matrix of rows "[prime exponent]", as text, reduced to its digits: each prime and
// its exponent, separated by blanks.
inline std::string pari_matrix_digits(std::string_view matrix) {
    std::string digits;
    for (const char c : matrix) digits += (c >= '0' && c <= '9') ? c : ' ';
    return digits;
}
