// What calling FLINT in the session takes: an FLINT integer made from an NTL one, and the
// memory to spare. FLINT aborts the process when it cannot allocate; its primality proof
// for 223 digits takes a few MiB, so with less than `flint_headroom` to spare under a
// memory limit the work runs in a child process, whose failure abandons the command
// instead of ending the session. Shared by the factoring and the prime searches.
#pragma once

#include "primes/flint_library.h"
#include "runtime/memory_headroom.h"

#include <NTL/ZZ.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

inline constexpr std::uint64_t flint_headroom = std::uint64_t{64} << 20;

// Whether FLINT may be called in this process: no memory limit, or room enough under it.
inline bool flint_may_run_here() {
    const std::optional<std::uint64_t> headroom = memory_headroom();
    return !headroom || *headroom >= flint_headroom;
}

// n in decimal, the form in which it crosses to FLINT, PARI and their children.
inline std::string decimal(const NTL::ZZ& n) {
    std::ostringstream text;
    text << n;
    return text.str();
}

// An fmpz_t that clears itself.
struct FlintInteger {
    fmpz_t value;
    FlintInteger() { flint().fmpz_init(value); }
    explicit FlintInteger(const NTL::ZZ& n) : FlintInteger() { set(n); }
    ~FlintInteger() { flint().fmpz_clear(value); }
    FlintInteger(const FlintInteger&) = delete;
    FlintInteger& operator=(const FlintInteger&) = delete;
    void set(const NTL::ZZ& n) { flint().fmpz_set_str(value, decimal(n).c_str(), 10); }
};
