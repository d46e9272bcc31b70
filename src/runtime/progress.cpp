#include "runtime/progress.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace progress {

bool enabled = false;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto first_delay = std::chrono::seconds(1);
constexpr auto redraw_interval = std::chrono::milliseconds(250);
constexpr char erase_line[] = "\r\x1b[K";

bool output_on_terminal = false;  // standard output shares the screen
bool at_line_start = true;        // where the last output or echoed input left the cursor
bool shown = false;
bool command_running = false;  // an answer was accepted: the seconds have a start
Clock::time_point started;
Clock::time_point last_draw;

void write_status(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(STDERR_FILENO, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            enabled = false;  // standard error went away: stop drawing
            return;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// The seconds since the command started when a line is due now; negative otherwise.
double due_seconds() {
    if (!command_running || !at_line_start) return -1;
    const Clock::time_point now = Clock::now();
    if (now - started < first_delay || now - last_draw < redraw_interval) return -1;
    last_draw = now;
    return std::chrono::duration<double>(now - started).count();
}

void draw(const char* format, ...) __attribute__((format(printf, 1, 2)));

void draw(const char* format, ...) {
    char line[96] = "\r";
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line + 1, sizeof line - 1 - 3, format, args);
    va_end(args);
    if (length < 0) return;
    std::size_t size = 1 + std::min<std::size_t>(static_cast<std::size_t>(length), sizeof line - 1 - 3 - 1);
    std::memcpy(line + size, "\x1b[K", 3);
    size += 3;
    write_status(line, size);
    shown = true;
}

}  // namespace

void enable_on_terminal() {
    const char* term = std::getenv("TERM");
    const bool dumb = term != nullptr && std::strcmp(term, "dumb") == 0;
    enabled = ::isatty(STDERR_FILENO) == 1 && !dumb;
    output_on_terminal = ::isatty(STDOUT_FILENO) == 1;
}

void command_started() {
    if (!enabled) return;
    command_running = true;
    started = Clock::now();
}

void report_fraction(const char* what, double done, double total) {
    const double seconds = due_seconds();
    if (seconds < 0) return;
    const double percent = total > 0 ? std::clamp(100 * done / total, 0.0, 100.0) : 0.0;
    if (percent >= 1 || percent == 0)
        draw("%s %.1f%% %.1f s", what, percent, seconds);
    else
        draw("%s %.2g%% %.1f s", what, percent, seconds);  // a huge range still shows it moves
}

void report_value(const char* what, std::int64_t value) {
    const double seconds = due_seconds();
    if (seconds < 0) return;
    draw("%s %lld %.1f s", what, static_cast<long long>(value), seconds);
}

void report_elapsed(const char* what) {
    const double seconds = due_seconds();
    if (seconds < 0) return;
    draw("%s... %.1f s", what, seconds);
}

void before_output(const char* data, std::size_t size) {
    if (!enabled) return;
    if (shown) {
        write_status(erase_line, sizeof erase_line - 1);
        shown = false;
    }
    if (size > 0 && output_on_terminal) at_line_start = data[size - 1] == '\n';
}

void after_input(char last_byte) {
    if (enabled && output_on_terminal) at_line_start = last_byte == '\n';
}

}  // namespace progress
