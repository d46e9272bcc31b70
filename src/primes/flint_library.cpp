/*
 * Resolves FLINT's functions by name into one table of pointers that the whole process shares. The
 * first call of flint() that succeeds fills the table and later calls return it at once; a call
 * that fails throws and leaves it unfilled, so the next one tries again.
 */
#include "primes/flint_library.h"

#include "runtime/library_symbols.h"

#include <dlfcn.h>

#include <cstdio>
#include <new>

#ifndef PRIMECALC_FLINT_SONAME
#error "PRIMECALC_FLINT_SONAME names the FLINT library to open (set by the build)"
#endif

namespace {

bool opened = false;
FlintCalls calls{};

[[noreturn]] void cannot_open(const char* reason) {
    static bool told = false;
    // The reason may be null, which %s must not be given.
    if (!told) std::fprintf(stderr, "primecalc: cannot open %s: %s\n", PRIMECALC_FLINT_SONAME, reason ? reason : "");
    told = true;
    throw std::bad_alloc{};
}

}  // namespace

const FlintCalls& flint() {
    if (opened) return calls;
    // Filled aside, so that a failure halfway leaves `calls` untouched.
    FlintCalls found{};
    const char* failure = nullptr;
    const bool complete = open_runtime_library(
        PRIMECALC_FLINT_SONAME, RTLD_NOW | RTLD_LOCAL,
        [&](void* library) {
            // The chain stops at the first name not found, and the whole opening then fails. A
            // member added to FlintCalls needs its line here, or it stays null.
            return resolve_symbol(library, "fmpz_init", found.fmpz_init) &&
                   resolve_symbol(library, "fmpz_clear", found.fmpz_clear) &&
                   resolve_symbol(library, "fmpz_set_str", found.fmpz_set_str) &&
                   resolve_symbol(library, "fmpz_get_str", found.fmpz_get_str) &&
                   resolve_symbol(library, "fmpz_is_prime", found.fmpz_is_prime) &&
                   resolve_symbol(library, "fmpz_is_probabprime_BPSW", found.fmpz_is_probabprime_BPSW) &&
                   resolve_symbol(library, "fmpz_add_ui", found.fmpz_add_ui) &&
                   resolve_symbol(library, "fmpz_factor_init", found.fmpz_factor_init) &&
                   resolve_symbol(library, "fmpz_factor", found.fmpz_factor) &&
                   resolve_symbol(library, "fmpz_factor_clear", found.fmpz_factor_clear) &&
                   resolve_symbol(library, "flint_free", found.flint_free) &&
                   resolve_symbol(library, "flint_set_num_threads", found.flint_set_num_threads);
        },
        &failure);
    if (!complete) cannot_open(failure);
    calls = found;
    opened = true;
    return calls;
}
