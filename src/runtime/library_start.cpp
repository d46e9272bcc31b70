#include "runtime/library_start.h"

#include <cstdlib>

using LibraryHook = void (*)();

// The linker bounds each set-aside section with these; without the section they are null.
extern "C" {
extern const LibraryHook __start_primecalc_deferred_init[] __attribute__((weak, visibility("hidden")));
extern const LibraryHook __stop_primecalc_deferred_init[] __attribute__((weak, visibility("hidden")));
extern const LibraryHook __start_primecalc_deferred_fini[] __attribute__((weak, visibility("hidden")));
extern const LibraryHook __stop_primecalc_deferred_fini[] __attribute__((weak, visibility("hidden")));
}

namespace {

// In the order the loader would have used: initialisers forwards, finalisers backwards.
void run_library_finalisers() {
    for (const LibraryHook* hook = __stop_primecalc_deferred_fini; hook != __start_primecalc_deferred_fini;)
        (*--hook)();
}

bool run_library_initialisers() {
    if (__start_primecalc_deferred_init != nullptr)
        for (const LibraryHook* hook = __start_primecalc_deferred_init; hook != __stop_primecalc_deferred_init; ++hook)
            (*hook)();
    if (__start_primecalc_deferred_fini != nullptr) std::atexit(run_library_finalisers);
    return true;
}

}  // namespace

void start_counting_libraries() {
    static const bool started = run_library_initialisers();
    (void)started;
}
