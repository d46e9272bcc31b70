#include "primes/pari_library.h"

#include "runtime/library_symbols.h"

#include <dlfcn.h>
#include <unistd.h>

#include <optional>

#ifndef PRIMECALC_PROGRAM_DIR_FROM_BIN
#error "PRIMECALC_PROGRAM_DIR_FROM_BIN names the installed program folder, from the programs' own (set by the build)"
#endif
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
    complete = open_runtime_library(PRIMECALC_PARI_SONAME, RTLD_LAZY | RTLD_LOCAL, [](void* library) {
        return resolve_symbol(library, "pari_init_opts", calls.pari_init_opts) &&
               resolve_symbol(library, "gp_read_str", calls.gp_read_str) &&
               resolve_symbol(library, "GENtostr", calls.GENtostr) &&
               resolve_symbol(library, "cb_pari_err_recover", calls.cb_pari_err_recover);
    });
    return complete ? &calls : nullptr;
}

const std::string* pari_program() {
    static const std::optional<std::string> found = []() -> std::optional<std::string> {
        constexpr const char* name = "primecalc-pari-factor";
        char self[4096];
        const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self);
        if (length <= 0 || length >= static_cast<ssize_t>(sizeof self)) return std::nullopt;
        std::string folder(self, static_cast<std::size_t>(length));
        folder.erase(folder.rfind('/') + 1);
        for (const std::string& candidate : {folder + name, folder + PRIMECALC_PROGRAM_DIR_FROM_BIN "/" + name})
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        return std::nullopt;
    }();
    return found ? &*found : nullptr;
}
