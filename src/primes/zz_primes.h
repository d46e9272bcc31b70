// Primality and factorisation of integers of any size, for the fast engine. Up to 128 bits
// the session decides itself (wide_math.h): Miller-Rabin, proven up to about 81 bits, and
// Pollard-Brent for the factors it finds quickly. FLINT proves primality beyond and
// factors (ECM, the quadratic sieve) what is left; PARI factors (and proves) that rest
// when it has at most 50 digits (70 when the process may run on one core only). Factoring
// that may run long happens in a child process (isolated_call.h).
#pragma once

#include "runtime/isolated_call.h"

#include <NTL/ZZ.h>

#include <cstddef>

#include <string>
#include <vector>

// Whether n (>= 0) is prime, proven.
bool zz_is_prime(const NTL::ZZ& n);

struct ZZPrimePower {
    NTL::ZZ prime;
    long exponent;
};

// The prime factorisation of n >= 1, primes increasing (empty for 1).
std::vector<ZZPrimePower> zz_factor(const NTL::ZZ& n);

// PARI's program kept running across the numbers of a stream (`primecalc factor` reading
// its standard input): started for the first number that needs it, started again for a
// number longer than it was started for, stopped when the value ends.
struct KeptPari {
    KeptProgram program;
    std::size_t largest_digits = 0;  // what the running program was started for
};

// The same, asking `kept` where zz_factor would start PARI's program for this number alone.
std::vector<ZZPrimePower> zz_factor(const NTL::ZZ& n, KeptPari& kept);

// The two libraries' roads for n > 1 without a factor below 2^16, each in a child process,
// the primes in any order: PARI's also for a prime n, FLINT's only for a composite one.
// zz_factor takes PARI up to 50 digits (70 with one core to run on), FLINT above or when
// PARI fails. Throws
// IsolatedWorkFailed when the library fails (PARI: also when it cannot be opened).
std::vector<ZZPrimePower> pari_factor(const NTL::ZZ& n);
std::vector<ZZPrimePower> flint_factor(const NTL::ZZ& n);

// PARI's road takes one of two ways: the program primecalc-pari-factor, PARI linked into
// it (pari_program() finds it), or else the shared library opened in the child.
std::vector<ZZPrimePower> pari_factor_by_program(const NTL::ZZ& n, const std::string& program);
std::vector<ZZPrimePower> pari_factor_in_library(const NTL::ZZ& n);
std::vector<ZZPrimePower> pari_factor_by_kept_program(const NTL::ZZ& n, const std::string& program, KeptPari& kept);

// The factorisation of n > 1 without a factor below 2^16 by the libraries alone (PARI up
// to 50 digits, else FLINT), as zz_factor took it for every n beyond 64 bits: the twin
// that the session's own road for 128 bits is tested against.
std::vector<ZZPrimePower> library_factor(const NTL::ZZ& n);

// The smallest prime factor of n >= 2 (n itself when n is prime). A small factor is
// found by trial division without factoring the rest.
NTL::ZZ zz_smallest_prime_factor(const NTL::ZZ& n);
