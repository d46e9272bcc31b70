// FLINT, opened on first use instead of at start. With the libraries it pulls in it maps
// about 13 MiB, which every session would pay at start, also one that only lists a few
// primes under a tight memory limit; opened here, only integers beyond 64 bits pay, and
// when it cannot be mapped the command is abandoned like any other failed allocation.
// FLINT aborts the process when an allocation fails: zz_primes.cpp calls it in the
// session only with memory to spare.
#pragma once

#include <flint/fmpz.h>
#include <flint/flint.h>
#include <flint/fmpz_factor.h>

struct FlintCalls {
    decltype(&::fmpz_init) fmpz_init;
    decltype(&::fmpz_clear) fmpz_clear;
    decltype(&::fmpz_set_str) fmpz_set_str;
    decltype(&::fmpz_get_str) fmpz_get_str;
    decltype(&::fmpz_is_prime) fmpz_is_prime;
    decltype(&::fmpz_is_probabprime_BPSW) fmpz_is_probabprime_BPSW;
    decltype(&::fmpz_add_ui) fmpz_add_ui;
    decltype(&::fmpz_factor_init) fmpz_factor_init;
    decltype(&::fmpz_factor) fmpz_factor;
    decltype(&::fmpz_factor_clear) fmpz_factor_clear;
    decltype(&::flint_free) flint_free;
    decltype(&::flint_set_num_threads) flint_set_num_threads;
};

// The library's entry points, opening it on the first call. Throws std::bad_alloc when
// it cannot be opened (the reason goes to standard error once).
const FlintCalls& flint();
