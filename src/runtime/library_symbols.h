#pragma once
// Entry points of a library opened at run time (dlopen), taken with their own types.

#include <dlfcn.h>

#include <utility>

// Sets `slot` to the address of `name` in `library`; false when the library lacks it.
template <typename Pointer>
bool resolve_symbol(void* library, const char* name, Pointer& slot) {
    void* address = ::dlsym(library, name);
    if (address == nullptr) return false;
    slot = reinterpret_cast<Pointer>(address);
    return true;
}

// Opens `soname` with the dlopen `mode` and lets `resolve(library)` take the entry points it
// needs; a library that lacks one is closed again, leaving nothing mapped, so that a later
// call may try anew. True when the library is open and `resolve` found everything; else
// false, with dlerror's text (or an empty one) in `*failure` when it is given.
template <typename Resolve>
bool open_runtime_library(const char* soname, int mode, Resolve&& resolve, const char** failure = nullptr) {
    void* library = ::dlopen(soname, mode);
    if (library != nullptr && std::forward<Resolve>(resolve)(library)) return true;
    if (failure != nullptr) {
        const char* reason = ::dlerror();
        *failure = reason != nullptr ? reason : "";
    }
    if (library != nullptr) ::dlclose(library);
    return false;
}
