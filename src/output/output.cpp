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
}  // namespace detail

using detail::buffer;
using detail::used;

namespace {
bool capturing = false;
std::string captured;

// Status of a run that could not deliver its output: distinct from the 1 of a normal close.
constexpr int write_failure_status = 2;

// Where the stream stands: the offset of buffer[0], and the last bytes written with the
// offset just past them (a stopped list reads its last item there).
std::uint64_t buffer_offset = 0;
char tail[tail_bytes];
std::size_t tail_used = 0;
std::uint64_t written_end = 0;

// A write cut by Ctrl-C: the first bytes it did not write (to finish an item with), and
// whether later drains drop their bytes until the command settles.
bool cut = false;
char cut_rest[tail_bytes];
std::size_t cut_rest_used = 0;

void note_written(const char* data, std::size_t size) {
    written_end += size;
    if (size >= tail_bytes) {
        std::memcpy(tail, data + size - tail_bytes, tail_bytes);
        tail_used = tail_bytes;
        return;
    }
    const std::size_t keep = std::min(tail_used, tail_bytes - size);
    std::memmove(tail, tail + tail_used - keep, keep);
    std::memcpy(tail + keep, data, size);
    tail_used = keep + size;
}

// Ctrl-C during a command stops the writing where it is (a prompt's own text is written).
bool stop_writing() { return interrupt_requested != 0 && at_prompt == 0; }

void begin_cut(const char* data, std::size_t size) {
    cut = true;
    cut_rest_used = std::min(size, tail_bytes);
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
        note_written(data, static_cast<std::size_t>(written));
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void write_all(const char* data, std::size_t size) {
    if (capturing) {
        captured.append(data, size);
        note_written(data, size);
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

std::uint64_t appended() { return buffer_offset + used; }

std::string settle_interrupted_list(std::uint64_t list_start, std::string_view item_end) {
    // The bytes not written yet, from the stream offset written_end on.
    std::string rest = cut ? std::string(cut_rest, cut_rest_used) : std::string(buffer, used);
    std::size_t wanted = 0;  // how many of them to write
    if (written_end < list_start) {
        wanted = static_cast<std::size_t>(std::min<std::uint64_t>(list_start - written_end, rest.size()));
    } else if (written_end > list_start) {
        // An item is finished when the written bytes end with item_end; otherwise the
        // first item_end that the rest completes finishes it.
        const std::size_t overlap = std::min(item_end.size() - 1, tail_used);
        const std::string around = std::string(tail + tail_used - overlap, overlap) + rest;
        const std::string_view written(tail, tail_used);
        if (!written.ends_with(item_end)) {
            const std::size_t at = around.find(item_end);
            if (at != std::string::npos) wanted = at + item_end.size() - overlap;
        }
    }
    const char* data = rest.data();
    std::size_t size = wanted;
    if (!capturing && size > 0) {
        progress::before_output(data, size);
        write_bytes(data, size, false);
    }
    cut = false;
    buffer_offset += used;
    used = 0;
    if (written_end <= list_start) return {};
    const auto listed = static_cast<std::size_t>(std::min<std::uint64_t>(written_end - list_start, tail_used));
    return std::string(tail + tail_used - listed, listed);
}

void settle_interrupted_command() {
    if (!cut) return;
    cut = false;
    buffer_offset += used;
    used = 0;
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
