#include "output/output.h"

#include "runtime/progress.h"

#include <NTL/ZZ.h>
#include <unistd.h>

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

void write_all(const char* data, std::size_t size) {
    if (capturing) {
        captured.append(data, size);
        return;
    }
    progress::before_output(data, size);  // the status line goes away first
    while (size > 0) {
        ssize_t written = ::write(STDOUT_FILENO, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            _exit(write_failure_status);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}
}  // namespace

void drain() {
    std::size_t n = used;
    used = 0;
    write_all(buffer, n);
}

void detail::text_slow(std::string_view s) {
    drain();
    if (s.size() <= capacity) {
        std::memcpy(buffer, s.data(), s.size());
        used = s.size();
    } else {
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

void (*exit_override)(int status) = nullptr;

void exit_program(int status) {
    flush();
    if (exit_override) exit_override(status);
    std::exit(status);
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
