#include "runtime/progress.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace progress {

namespace {

// Standard error is the process's, like standard output: the status line's one writer
// keeps its state here, for the whole process.
bool enabled = false;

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
const char* const* words = nullptr;

struct CountWait {
    double value = 0;  // 0: no count expected
    bool rank = false;
    double seconds = 0;
};
CountWait count_wait;
double factor_wait = 0;  // the integer being factored, 0 when none

const char* word(const char* key) {
    for (int i = 0; i < status_key_count; ++i)
        if (std::strcmp(key, status_keys[i]) == 0) return words != nullptr ? words[i] : key;
    return key;
}

// 1234567, 10^18 or 9.15e18: a bound short enough for the line.
void format_amount(char* into, std::size_t size, double value) {
    if (value < 1e7) {
        std::snprintf(into, size, "%.0f", value);
        return;
    }
    const int exponent = static_cast<int>(std::floor(std::log10(value)));
    const double mantissa = value / std::pow(10.0, exponent);
    if (std::fabs(mantissa - std::round(mantissa)) < 1e-9 && std::round(mantissa) == 1)
        std::snprintf(into, size, "10^%d", exponent);
    else
        std::snprintf(into, size, "%.3ge%d", mantissa, exponent);
}

void format_duration(char* into, std::size_t size, double seconds) {
    if (seconds < 120)
        std::snprintf(into, size, "%.0f s", std::max(seconds, 1.0));
    else
        std::snprintf(into, size, "%.0f min", seconds / 60);
}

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
    if (!enabled || !command_running || !at_line_start) return -1;
    const Clock::time_point now = Clock::now();
    if (now - started < first_delay || now - last_draw < redraw_interval) return -1;
    last_draw = now;
    return std::chrono::duration<double>(now - started).count();
}

void draw(const char* format, ...) __attribute__((format(printf, 1, 2)));

void draw(const char* format, ...) {
    char line[160] = "\r";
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

void use_words(const char* const* status_words) { words = status_words; }

ExpectedCount::ExpectedCount(double value, bool rank, double seconds) { count_wait = {value, rank, seconds}; }
ExpectedCount::~ExpectedCount() { count_wait = {}; }

ExpectedFactoring::ExpectedFactoring(double value) { factor_wait = value; }
ExpectedFactoring::~ExpectedFactoring() { factor_wait = 0; }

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
        draw("%s %.1f%% %.1f s", word(what), percent, seconds);
    else
        draw("%s %.2g%% %.1f s", word(what), percent, seconds);  // a huge range still shows it moves
}

void report_value(const char* what, std::int64_t value) {
    const double seconds = due_seconds();
    if (seconds < 0) return;
    draw("%s %lld %.1f s", word(what), static_cast<long long>(value), seconds);
}

void report_elapsed(const char* what) {
    const double seconds = due_seconds();
    if (seconds < 0) return;
    if (count_wait.value > 0 && std::strcmp(what, "counting") == 0) {
        char amount[32];
        char total[32];
        format_amount(amount, sizeof amount, count_wait.value);
        format_duration(total, sizeof total, count_wait.seconds);
        draw("%s %s%s %.1f s / ~%s", word(what), count_wait.rank ? "#" : "\u2264 ", amount, seconds, total);
        return;
    }
    if (std::strcmp(what, "factoring") == 0) {
        if (factor_wait > 0) {
            char amount[32];
            format_amount(amount, sizeof amount, factor_wait);
            draw("%s %s (ECM, QS)... %.1f s", word("factorising"), amount, seconds);
            return;
        }
        what = "factorising";
    }
    draw("%s... %.1f s", word(what), seconds);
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
