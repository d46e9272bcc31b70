#pragma once
// Entry points of a library opened at run time (dlopen), taken with their own types.

#include <dlfcn.h>

// Sets `slot` to the address of `name` in `library`; false when the library lacks it.
template <typename Pointer>
bool resolve_symbol(void* library, const char* name, Pointer& slot) {
    void* address = ::dlsym(library, name);
    if (address == nullptr) return false;
    slot = reinterpret_cast<Pointer>(address);
    return true;
}
