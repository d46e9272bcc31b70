// The one writer of standard output. Everything the program prints goes through this
// buffer; it is written in large blocks, when full, before every blocking read and at
// exit. A failed write ends the process at once: a reader that went away (closed pipe)
// or a full disk must never leave the program looping on output nobody receives.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace NTL { class ZZ; }

namespace out {

inline constexpr std::size_t capacity = std::size_t{1} << 20;
extern char buffer[capacity];
extern std::size_t used;

// Writes the buffered bytes (to standard output, or to the capture string in tests).
void drain();

inline void reserve(std::size_t n) {
    if (capacity - used < n) drain();
}

void text_slow(std::string_view s);

inline void text(std::string_view s) {
    if (s.size() <= capacity - used) {
        std::memcpy(buffer + used, s.data(), s.size());
        used += s.size();
    } else {
        text_slow(s);
    }
}

inline void integer(std::int64_t v) {
    reserve(24);
    used = static_cast<std::size_t>(std::to_chars(buffer + used, buffer + capacity, v).ptr - buffer);
}

void big(const NTL::ZZ& v);

// Drains the buffer; used before blocking on input and by end of line with flush.
void flush();

// Writes the buffered bytes with write(2) alone, for a signal handler on the way out.
void flush_unsafe_for_signal();

// Flushes and ends the process with the given status.
[[noreturn]] void exit_program(int status);

// Test support: when set, exit_program calls it after flushing instead of ending the
// process; it must not return (the fuzzers and unit tests throw to leave the session).
extern void (*exit_override)(int status);

// Test support: while capturing, drained bytes are appended to a string instead of
// being written to standard output.
void start_capture();
std::string take_capture();

}  // namespace out
