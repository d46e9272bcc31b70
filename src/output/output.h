// The one writer of standard output. Everything the program prints goes through this
// buffer; it is written in large blocks, when full, before every blocking read and at
// exit. A failed write ends the process at once: a reader that went away (closed pipe)
// or a full disk must never leave the program looping on output nobody receives.
#pragma once

#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace NTL { class ZZ; }

namespace out {

inline constexpr std::size_t capacity = std::size_t{1} << 20;

// The buffer itself: only this header's inline functions and output.cpp touch it.
namespace detail {
extern char buffer[capacity];
extern std::size_t used;
extern std::uint64_t buffer_offset;  // the stream offset of buffer[0]
extern std::uint64_t written_end;    // the stream offset just past the bytes written (dropped ones skipped)
extern bool cut;                     // a write was cut by Ctrl-C: drains drop their bytes
void text_slow(std::string_view s);
}  // namespace detail

// Writes the buffered bytes (to standard output, or to the capture string in tests).
void drain();

inline void text(std::string_view s) {
    using namespace detail;
    if (s.size() <= capacity - used) {
        std::memcpy(buffer + used, s.data(), s.size());
        used += s.size();
    } else {
        text_slow(s);
    }
}

// Appends what `format` writes, at most `max_bytes` bytes (max_bytes <= capacity):
// `format` receives where to write and returns the end of what it wrote. Lists of
// millions of values format straight into the buffer this way.
template <class Format>
inline void formatted(std::size_t max_bytes, Format&& format) {
    using namespace detail;
    if (capacity - used < max_bytes) drain();
    char* const start = buffer + used;
    char* const end = format(start);
    assert(start <= end && static_cast<std::size_t>(end - start) <= max_bytes);
    used += static_cast<std::size_t>(end - start);
}

inline void integer(std::int64_t v) {
    formatted(20, [v](char* at) { return std::to_chars(at, at + 20, v).ptr; });
}

void big(const NTL::ZZ& v);

// Drains the buffer; used before blocking on input and by end of line with flush.
void flush();

// Writes the buffered bytes with write(2) alone, for a signal handler on the way out.
void flush_unsafe_for_signal();

// The session ends (the user closed it, input ended, or the command line was answered):
// thrown by exit_program after the flush and caught in main, which returns the status.
// Tests and fuzzers that run sessions in one process catch it likewise.
struct ProgramEnd {
    int status;
};

// Flushes and ends the session with the given status (throws ProgramEnd).
[[noreturn]] void exit_program(int status);

// ---- Ctrl-C during a list ----
//
// On a terminal a write that Ctrl-C cuts short is not taken up again: the bytes not yet
// written, and those the command buffers until it sees the interrupt, are dropped, so
// that the screen stops where the key was pressed. A list then finishes the item the
// screen stops in (list_writer.h says which item that is).

// The offset in the output stream of the next byte appended (bytes written, buffered
// and dropped since the start).
inline std::uint64_t appended() { return detail::buffer_offset + detail::used; }

// The offset just past the bytes written (or captured) so far.
inline std::uint64_t written() { return detail::written_end; }

// After Ctrl-C stopped a list that began at stream offset `list_start`: writes what was
// buffered before the list or, when the screen stops inside the item ending at stream
// offset `item_end` (0 when it stops inside none), the rest of that item; drops the rest.
// Returns written() after it.
std::uint64_t settle_interrupted_list(std::uint64_t list_start, std::uint64_t item_end);

// After Ctrl-C stopped a command: drops what a cut write left behind, so that the next
// bytes are written again. The buffer is kept when no write was cut.
void settle_interrupted_command();

// Test support: while capturing, drained bytes are appended to a string instead of
// being written to standard output.
void start_capture();
std::string take_capture();

}  // namespace out
