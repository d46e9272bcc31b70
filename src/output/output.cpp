#include "output/output.h"

#include "runtime/interrupt.h"
#include "runtime/progress.h"

#include <NTL/ZZ.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace out {

namespace detail {
char buffer[capacity];
std::size_t used = 0;
std::uint64_t buffer_offset = 0;
std::uint64_t written_end = 0;
bool cut = false;
}  // namespace detail

using detail::buffer;
using detail::buffer_offset;
using detail::cut;
using detail::used;
using detail::written_end;

namespace {
bool capturing = false;
std::string captured;

// Status of a run that could not deliver its output: distinct from the 1 of a normal close.
constexpr int write_failure_status = 2;

// The first bytes that a write cut by Ctrl-C did not write, to finish an item with.
constexpr std::size_t cut_rest_bytes = 1024;
char cut_rest[cut_rest_bytes];
std::size_t cut_rest_used = 0;

// Drops the bytes not written: the cut write's rest, the drains since, the buffer. The
// stream goes on after them, so the next byte written is at the next offset appended.
void drop_unwritten() {
    cut = false;
    buffer_offset += used;
    used = 0;
    written_end = buffer_offset;
}

// Ctrl-C during a command stops the writing where it is (a prompt's own text is written).
bool stop_writing() { return interrupt_requested != 0 && at_prompt == 0; }

void begin_cut(const char* data, std::size_t size) {
    cut = true;
    cut_rest_used = std::min(size, cut_rest_bytes);
    std::memcpy(cut_rest, data, cut_rest_used);
}

// Writes until done; false when a write fails for good. With `may_stop`, Ctrl-C stops
// it (the bytes left are those not written).
bool write_bytes(const char*& data, std::size_t& size, bool may_stop) {
    while (size > 0) {
        if (may_stop && stop_writing()) return true;
        const ssize_t written = ::write(STDOUT_FILENO, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written_end += static_cast<std::size_t>(written);
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void write_all(const char* data, std::size_t size) {
    if (capturing) {
        captured.append(data, size);
        written_end += size;
        return;
    }
    if (cut) return;  // dropped: the command stops at its next checkpoint
    progress::before_output(data, size);  // the status line goes away first
    if (!write_bytes(data, size, true)) _exit(write_failure_status);
    if (size > 0) begin_cut(data, size);
}
}  // namespace

void drain() {
    std::size_t n = used;
    used = 0;
    buffer_offset += n;
    write_all(buffer, n);
}

std::uint64_t settle_interrupted_list(std::uint64_t list_start, std::uint64_t item_end) {
    // The bytes not written yet, from the stream offset written_end on.
    const char* data = cut ? cut_rest : buffer;
    const std::size_t rest = cut ? cut_rest_used : used;
    std::size_t size = 0;  // how many of them to write
    if (written_end < list_start) {
        size = static_cast<std::size_t>(std::min<std::uint64_t>(list_start - written_end, rest));
    } else if (written_end > list_start && item_end > written_end && item_end - written_end <= rest) {
        size = static_cast<std::size_t>(item_end - written_end);
    }
    if (!capturing && size > 0) {
        progress::before_output(data, size);
        write_bytes(data, size, false);
    }
    const std::uint64_t shown_end = written_end;
    drop_unwritten();
    return shown_end;
}

void settle_interrupted_command() {
    if (cut) drop_unwritten();
}

void detail::text_slow(std::string_view s) {
    drain();
    if (s.size() <= capacity) {
        std::memcpy(buffer, s.data(), s.size());
        used = s.size();
    } else {
        buffer_offset += s.size();
        write_all(s.data(), s.size());
    }
}

void big(const NTL::ZZ& v) {
    if (NTL::NumBits(v) <= 63) {
        integer(NTL::conv<long>(v));
        return;
    }
    std::ostringstream digits;
    digits << v;
    text(digits.str());
}

void flush() { drain(); }

void flush_unsafe_for_signal() {
    if (capturing) return;
    std::size_t done = 0;
    while (done < used) {
        const ssize_t n = ::write(STDOUT_FILENO, buffer + done, used - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    used = 0;
}

void exit_program(int status) {
    flush();
    throw ProgramEnd{status};
}

void start_capture() {
    drain();
    capturing = true;
    captured.clear();
}

std::string take_capture() {
    drain();
    capturing = false;
    return std::move(captured);
}

}  // namespace out
