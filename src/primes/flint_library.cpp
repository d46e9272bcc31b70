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
    if (!told) std::fprintf(stderr, "primecalc: cannot open %s: %s\n", PRIMECALC_FLINT_SONAME, reason ? reason : "");
    told = true;
    throw std::bad_alloc{};
}

}  // namespace

const FlintCalls& flint() {
    if (opened) return calls;
    // A failed dlopen leaves nothing mapped, so the next command may try again.
    void* library = ::dlopen(PRIMECALC_FLINT_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) cannot_open(::dlerror());
    FlintCalls found{};
    const bool complete = resolve_symbol(library, "fmpz_init", found.fmpz_init) &&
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
    if (!complete) {
        const char* reason = ::dlerror();
        ::dlclose(library);
        cannot_open(reason);
    }
    calls = found;
    opened = true;
    return calls;
}
