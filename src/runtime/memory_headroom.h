// How much more memory the process may take before an allocation fails under its own
// limits (`ulimit -v`, `ulimit -d`), for library calls that abort the process instead of
// reporting a failed allocation: the session makes them only with room to spare.
#pragma once

#include <cstdint>
#include <optional>

// The smaller of what the address-space and the data limits still allow, in bytes; none
// when neither limit is set.
std::optional<std::uint64_t> memory_headroom();
