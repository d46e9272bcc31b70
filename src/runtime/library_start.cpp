#include "runtime/library_start.h"

#include <NTL/tools.h>

#include <cstdio>
#include <cstdlib>
#include <ios>
#include <new>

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
    static const bool started = [] {
        start_standard_streams();  // their diagnostics may write to the streams
        return run_library_initialisers();
    }();
    (void)started;
}

// ---- The standard streams on demand ----

namespace {

// The one std::ios_base::Init whose construction sets the streams up and whose
// destruction at exit flushes them; null until start_standard_streams makes it.
std::ios_base::Init* standard_streams = nullptr;

}  // namespace

// With --wrap, every call to std::ios_base::Init's constructor or destructor comes here,
// and the real ones are __real_*. Without it nothing calls these, and the weak __real_*
// stay unresolved.
extern "C" {
void __real__ZNSt8ios_base4InitC1Ev(std::ios_base::Init* init) __attribute__((weak));
void __real__ZNSt8ios_base4InitD1Ev(std::ios_base::Init* init) __attribute__((weak));

void __wrap__ZNSt8ios_base4InitC1Ev(std::ios_base::Init* init) {
    if (init == standard_streams) __real__ZNSt8ios_base4InitC1Ev(init);
}

void __wrap__ZNSt8ios_base4InitD1Ev(std::ios_base::Init* init) {
    if (init == standard_streams) __real__ZNSt8ios_base4InitD1Ev(init);
}
}

void start_standard_streams() {
    static const bool started = [] {
        alignas(std::ios_base::Init) static unsigned char storage[sizeof(std::ios_base::Init)];
        standard_streams = reinterpret_cast<std::ios_base::Init*>(storage);
        ::new (storage) std::ios_base::Init;
        std::atexit([] { standard_streams->~Init(); });
        return true;
    }();
    (void)started;
}

void send_ntl_errors_to_standard_error() {
    NTL::ErrorMsgCallback = [](const char* message) {
        std::fputs(message, stderr);
        std::fputs("\n", stderr);
    };
}
