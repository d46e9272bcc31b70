#include "primes/pari_library.h"

#include "runtime/library_symbols.h"

#include <dlfcn.h>

#ifndef PRIMECALC_PARI_SONAME
#error "PRIMECALC_PARI_SONAME names the PARI library to open (set by the build)"
#endif

namespace {

bool tried = false;
PariCalls calls{};
bool complete = false;

}  // namespace

const PariCalls* pari() {
    if (tried) return complete ? &calls : nullptr;
    tried = true;
    // Bound lazily: of PARI's thousands of entry points a factorisation calls a few
    // hundred, and binding them all up front took a millisecond of a small factorisation.
    // PARI runs only in a child process, which a missing symbol would end: the session then
    // factors with FLINT.
    void* library = ::dlopen(PRIMECALC_PARI_SONAME, RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    complete = resolve_symbol(library, "pari_init_opts", calls.pari_init_opts) &&
               resolve_symbol(library, "gp_read_str", calls.gp_read_str) &&
               resolve_symbol(library, "GENtostr", calls.GENtostr) &&
               resolve_symbol(library, "cb_pari_err_recover", calls.cb_pari_err_recover);
    if (!complete) ::dlclose(library);
    return complete ? &calls : nullptr;
}
