#include "runtime/progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace progress {

namespace layout {

namespace {

// The code point that starts at `text`, and how many bytes it takes.
char32_t decode(const char* text, int& length) {
    const auto byte = static_cast<unsigned char>(text[0]);
    int follow = 0;
    char32_t point = byte;
    if (byte >= 0xf0) {
        follow = 3;
        point = byte & 0x07;
    } else if (byte >= 0xe0) {
        follow = 2;
        point = byte & 0x0f;
    } else if (byte >= 0xc0) {
        follow = 1;
        point = byte & 0x1f;
    }
    length = 1;
    for (; length <= follow && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80; ++length)
        point = (point << 6) | (static_cast<unsigned char>(text[length]) & 0x3f);
    return point;
}

int point_columns(char32_t point) {
    if (point >= 0x300 && point <= 0x36f) return 0;  // combining accents
    const bool wide = (point >= 0x1100 && point <= 0x115f) || (point >= 0x2e80 && point <= 0xa4cf) ||
                      (point >= 0xac00 && point <= 0xd7a3) || (point >= 0xf900 && point <= 0xfaff) ||
                      (point >= 0xfe30 && point <= 0xfe4f) || (point >= 0xff00 && point <= 0xff60) ||
                      (point >= 0xffe0 && point <= 0xffe6) || (point >= 0x20000 && point <= 0x3fffd);
    return wide ? 2 : 1;
}

// The columns of the first `bytes` bytes of `text`.
int prefix_columns(const char* text, std::size_t bytes) {
    int columns = 0;
    for (const char* end = text + bytes; text < end;) {
        int length = 0;
        columns += point_columns(decode(text, length));
        text += length;
    }
    return columns;
}

// The bytes of the longest start of `text` that ends at a word's end and takes at most
// `room` columns: the whole text, or up to a blank, or after a wide character (East Asian
// scripts break between any two); 0 when not even the first word fits. A start never ends
// on a short word without a digit ("des", "de", "of"), which would only dangle.
std::size_t words_that_fit(const char* text, int room) {
    std::size_t best = 0;
    int columns = 0;
    std::size_t at = 0;
    int word_letters = 0;
    bool word_has_digit = false;
    while (text[at] != '\0') {
        int length = 0;
        const char32_t point = decode(text + at, length);
        const int point_width = point_columns(point);
        if (point == ' ') {
            if (word_letters > 3 || word_has_digit || (best == 0 && word_letters > 0)) best = at;
            word_letters = 0;
            word_has_digit = false;
        } else {
            ++word_letters;
            word_has_digit = word_has_digit || (point >= '0' && point <= '9');
        }
        if (columns + point_width > room) return best;
        columns += point_width;
        at += static_cast<std::size_t>(length);
        if (point_width == 2) best = at;
    }
    return at;
}

void use_mark(char* text, char mark) {
    for (; *text != '\0'; ++text)
        if (*text == '.') *text = mark;
}

}  // namespace

int display_columns(const char* text) {
    int columns = 0;
    for (int length = 0; *text != '\0'; text += length) columns += point_columns(decode(text, length));
    return columns;
}

void fit_fields(char* into, std::size_t size, const Field* fields, int count, int columns) {
    constexpr int most_fields = 8;
    count = std::min(count, most_fields);
    into[0] = '\0';
    if (columns < 1 || size == 0) return;
    // The fields by what they matter, the first of equals first: each joins the line when
    // it still fits; a field that may be shortened takes as many of its words as fit.
    int order[most_fields];
    for (int i = 0; i < count; ++i) order[i] = i;
    std::stable_sort(order, order + count, [fields](int a, int b) { return fields[a].keep > fields[b].keep; });
    std::size_t kept_bytes[most_fields] = {};
    int width = 0;
    for (int n = 0; n < count; ++n) {
        const int i = order[n];
        const int room = columns - width - (width > 0 ? 1 : 0);
        if (fields[i].text[0] == '\0' || room < 1) continue;
        const std::size_t bytes = fields[i].shortened ? words_that_fit(fields[i].text, room)
                                                      : (display_columns(fields[i].text) <= room ? std::strlen(fields[i].text) : 0);
        if (bytes == 0) continue;
        kept_bytes[i] = bytes;
        width += (width > 0 ? 1 : 0) + prefix_columns(fields[i].text, bytes);
    }
    std::size_t used = 0;
    for (int i = 0; i < count; ++i) {
        if (kept_bytes[i] == 0) continue;
        const std::size_t separator = used > 0 ? 1 : 0;
        if (used + separator + kept_bytes[i] >= size) break;
        if (separator != 0) into[used++] = ' ';
        std::memcpy(into + used, fields[i].text, kept_bytes[i]);
        used += kept_bytes[i];
    }
    into[used] = '\0';
}

void format_percent(char* into, std::size_t size, double percent, NumberStyle style) {
    char number[32];
    const char* below = "";
    if (percent >= 1 || percent == 0) {
        std::snprintf(number, sizeof number, "%.1f", percent);
    } else if (percent >= 0.01) {
        // Two decimals under 1%, whatever the value: a long count shows that it moves, and
        // the width of the number stays the same from one redraw to the next.
        std::snprintf(number, sizeof number, "%.2f", std::floor(percent * 100) / 100);
    } else {
        std::strcpy(number, "0.01");
        below = "<";
    }
    use_mark(number, style.decimal_mark);
    std::snprintf(into, size, "%s%s%s", below, number, style.percent);
}

void format_elapsed(char* into, std::size_t size, double seconds, NumberStyle style) {
    std::snprintf(into, size, "%.1f s", seconds);
    use_mark(into, style.decimal_mark);
}

void format_estimate(char* into, std::size_t size, double seconds) {
    if (seconds < 120)
        std::snprintf(into, size, "~%.0f s", std::max(std::ceil(seconds), 1.0));
    else
        std::snprintf(into, size, "~%.0f min", std::ceil(seconds / 60));
}

void format_amount(char* into, std::size_t size, double value, NumberStyle style) {
    if (value < 1e7) {
        std::snprintf(into, size, "%.0f", value);
        return;
    }
    // log10 of a power of ten may fall just below it (log10(1e11) < 11): the exponent is
    // checked against the powers themselves, so that the mantissa, rounded to the three
    // digits shown, lies in [1, 10).
    int exponent = static_cast<int>(std::floor(std::log10(value)));
    if (std::pow(10.0, exponent + 1) <= value) ++exponent;
    if (std::pow(10.0, exponent) > value) --exponent;
    double mantissa = value / std::pow(10.0, exponent);
    if (std::round(mantissa * 100) >= 1000) {  // 99999999999 is written as 10^11, not 10e10
        mantissa /= 10;
        ++exponent;
    }
    if (std::fabs(mantissa - std::round(mantissa)) < 1e-9 && std::round(mantissa) == 1)
        std::snprintf(into, size, "10^%d", exponent);
    else if (std::fabs(mantissa * 100 - std::round(mantissa * 100)) < 1e-6)
        std::snprintf(into, size, "%.3ge%d", mantissa, exponent);  // 3e17, 1.23e17
    else
        std::snprintf(into, size, "%#.3ge%d", mantissa, exponent);  // 1.00e15 for a bit more than 10^15
    use_mark(into, style.decimal_mark);
}

void format_count_bounds(char* into, std::size_t size, std::int64_t low, std::int64_t high, NumberStyle style) {
    char high_text[32];
    format_amount(high_text, sizeof high_text, static_cast<double>(high), style);
    if (low <= 2) {
        std::snprintf(into, size, "\u2264 %s", high_text);
        return;
    }
    char low_text[32];
    format_amount(low_text, sizeof low_text, static_cast<double>(low), style);
    // Within a hundredth of each other the two would read alike: the upper bound is then
    // the lower one and the span.
    if (high >= 10'000'000 && static_cast<double>(high - low) < static_cast<double>(high) / 100) {
        char span[32];
        format_amount(span, sizeof span, static_cast<double>(high - low), style);
        std::snprintf(high_text, sizeof high_text, "%.12s + %.12s", low_text, span);
    }
    std::snprintf(into, size, "[%s%s%s]", low_text, style.decimal_mark == ',' ? "; " : ", ", high_text);
}

double CommandFraction::next(const char* what, double fraction, bool in_part) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    auto whole = [this](double f) { return stage_start_ + (1 - stage_start_) * f; };
    constexpr double rounding = 1e-9;  // a part's end and the next report of the loop around it
    if (!in_part && last_what_ != nullptr && std::strcmp(what, last_what_) != 0 &&
        whole(fraction) < highest_ - rounding)
        stage_start_ = highest_;
    last_what_ = what;
    highest_ = std::max(highest_, whole(fraction));
    return highest_;
}

double revised_estimate(double estimate, double elapsed) {
    // A tenth of margin, so that the rounded seconds never pass the rounded estimate; then
    // half as long again as the wait has already taken.
    return elapsed * 1.1 <= estimate ? estimate : elapsed * 1.5;
}

}  // namespace layout

namespace {

// Standard error is the process's, like standard output: the status line's one writer
// keeps its state here, for the whole process.
bool enabled = false;

using Clock = std::chrono::steady_clock;

constexpr auto first_delay = std::chrono::seconds(1);
constexpr auto redraw_interval = std::chrono::milliseconds(250);
// The line is drawn from the start of its row, and the cursor is put back there: a
// terminal that rewraps its rows when it narrows keeps the cursor at the start of the
// line, and the erasure clears from there to the end of the screen, every row the line
// was wrapped into (nothing of the program's stands below it).
constexpr char erase_line[] = "\r\x1b[J";

bool output_on_terminal = false;  // standard output shares the screen
bool at_line_start = true;        // where the last output or echoed input left the cursor
volatile std::sig_atomic_t shown = 0;  // read by the handler of Ctrl-Z too
bool command_running = false;  // an answer was accepted: the seconds have a start
Clock::time_point started;
Clock::time_point last_draw;
const char* const* words = nullptr;
NumberStyle number_style;

// The terminal's width: read at start and again after it was resized (SIGWINCH counts in
// terminal_resizes) or the program was stopped (a resize meanwhile was not signalled).
volatile std::sig_atomic_t width_stale = 1;
std::sig_atomic_t resizes_seen = 0;
int terminal_columns = 80;

// The columns the line may take: one less than the terminal's, so that the line never
// fills its row (a terminal waiting to wrap would let the erasure take its last column).
int line_columns() {
    if (width_stale != 0 || resizes_seen != terminal_resizes) {
        width_stale = 0;
        resizes_seen = terminal_resizes;
        winsize size{};
        terminal_columns = ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
    }
    return terminal_columns - 1;
}

// Ctrl-Z: the line is erased before the program stops, so that the shell's words start on
// a clean line and nothing of it stays above them. The handler stops the program by the
// default action (reset on entry) and comes back for the next Ctrl-Z once continued.
void catch_stop();

extern "C" void on_stop(int) {
    const int saved_errno = errno;
    if (shown != 0 && ::write(STDERR_FILENO, erase_line, sizeof erase_line - 1) > 0) shown = 0;
    ::raise(SIGTSTP);  // stops here until continued
    width_stale = 1;  // a resize while stopped was not signalled to the program
    catch_stop();
    errno = saved_errno;
}

void catch_stop() {
    struct sigaction action {};
    action.sa_handler = on_stop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND | SA_NODEFER;
    ::sigaction(SIGTSTP, &action, nullptr);
}

// The part of the command that the loop reporting now covers (WorkPart), and the
// command's fraction so far.
double part_offset = 0;
double part_scale = 1;
layout::CommandFraction command_fraction;

struct CountWait {
    double value = 0;  // 0: no count expected
    bool rank = false;
    std::int64_t low = 0;  // between low and high, when high > 0
    std::int64_t high = 0;
    double estimate = 0;  // seconds from the command's start, revised as the wait goes on
};
CountWait count_wait;
long factor_digits = 0;  // the digits of the integer being factored, 0 when none

const char* word(const char* key) {
    for (int i = 0; i < status_key_count; ++i)
        if (std::strcmp(key, status_keys[i]) == 0) return words != nullptr ? words[i] : key;
    return key;
}

double command_seconds() {
    return command_running ? std::chrono::duration<double>(Clock::now() - started).count() : 0;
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

// Draws the fields that fit the terminal over the line drawn before, clearing to the end
// of the screen (the rows a narrowed terminal wrapped the last one into), and puts the
// cursor back at the start of its row (erase_line).
void draw(const layout::Field* fields, int count) {
    char line[256] = "\r";
    layout::fit_fields(line + 1, sizeof line - 1 - 4, fields, count, line_columns());
    std::size_t size = std::strlen(line);
    std::memcpy(line + size, "\x1b[J\r", 4);
    size += 4;
    write_status(line, size);
    shown = 1;
}

// How long each piece stays on a narrow terminal (layout::Field::keep): the numbers first,
// then as many of the words as fit, then what is counted or factored.
constexpr int keep_measure = 9;  // the fraction, the divisor reached
constexpr int keep_seconds = 8;
constexpr int keep_estimate = 7;
constexpr int keep_words = 5;
constexpr int keep_amount = 3;  // what is counted
constexpr int keep_methods = 1;

}  // namespace

void enable_on_terminal() {
    const char* term = std::getenv("TERM");
    const bool dumb = term != nullptr && std::strcmp(term, "dumb") == 0;
    enabled = ::isatty(STDERR_FILENO) == 1 && !dumb;
    output_on_terminal = ::isatty(STDOUT_FILENO) == 1;
    if (!enabled) return;
    watch_terminal_resizes();
    struct sigaction stop {};
    if (::sigaction(SIGTSTP, nullptr, &stop) == 0 && stop.sa_handler == SIG_DFL) catch_stop();
}

void use_words(const char* const* status_words) { words = status_words; }

void use_number_style(NumberStyle style) { number_style = style; }

WorkPart::WorkPart(double from, double to, double total) : outer_offset_(part_offset), outer_scale_(part_scale) {
    const double begin = total > 0 ? std::clamp(from / total, 0.0, 1.0) : 0.0;
    const double end = total > 0 ? std::clamp(to / total, begin, 1.0) : 1.0;
    part_offset += part_scale * begin;
    part_scale *= end - begin;
}

WorkPart::~WorkPart() {
    part_offset = outer_offset_;
    part_scale = outer_scale_;
}

double layout::fraction_in_command(double done, double total) {
    return part_offset + part_scale * (total > 0 ? std::clamp(done / total, 0.0, 1.0) : 0.0);
}

ExpectedCount::ExpectedCount(double value, bool rank, double seconds) {
    count_wait = {value, rank, 0, 0, command_seconds() + seconds};
}
ExpectedCount::ExpectedCount(std::int64_t low, std::int64_t high, double seconds) {
    count_wait = {static_cast<double>(high), false, low, high, command_seconds() + seconds};
}
ExpectedCount::~ExpectedCount() { count_wait = {}; }

ExpectedFactoring::ExpectedFactoring(long digits) { factor_digits = digits; }
ExpectedFactoring::~ExpectedFactoring() { factor_digits = 0; }

void command_started() {
    if (!enabled) return;
    command_running = true;
    started = Clock::now();
    command_fraction = {};
}

void report_fraction(const char* what, double done, double total) {
    const double seconds = due_seconds();
    if (seconds < 0) return;
    const bool in_part = part_offset != 0 || part_scale != 1;
    const double fraction = command_fraction.next(what, layout::fraction_in_command(done, total), in_part);
    char percent[32];
    char elapsed[32];
    layout::format_percent(percent, sizeof percent, 100 * fraction, number_style);
    layout::format_elapsed(elapsed, sizeof elapsed, seconds, number_style);
    const layout::Field fields[] = {
        {word(what), keep_words, true}, {percent, keep_measure}, {elapsed, keep_seconds}};
    draw(fields, 3);
}

void report_value(const char* what, std::int64_t value) {
    const double seconds = due_seconds();
    if (seconds < 0) return;
    char reached[32];
    char elapsed[32];
    std::snprintf(reached, sizeof reached, "%lld", static_cast<long long>(value));
    layout::format_elapsed(elapsed, sizeof elapsed, seconds, number_style);
    const layout::Field fields[] = {
        {word(what), keep_words, true}, {reached, keep_measure}, {elapsed, keep_seconds}};
    draw(fields, 3);
}

void report_elapsed(const char* what) {
    const double seconds = due_seconds();
    if (seconds < 0) return;
    char elapsed[32];
    layout::format_elapsed(elapsed, sizeof elapsed, seconds, number_style);
    if (count_wait.value > 0 && std::strcmp(what, "counting") == 0) {
        char amount[80];
        if (count_wait.high > 0) {
            layout::format_count_bounds(amount, sizeof amount, count_wait.low, count_wait.high, number_style);
        } else {
            char formatted[32];
            layout::format_amount(formatted, sizeof formatted, count_wait.value, number_style);
            std::snprintf(amount, sizeof amount, "%s%s", count_wait.rank ? "#" : "\u2264 ", formatted);
        }
        count_wait.estimate = layout::revised_estimate(count_wait.estimate, seconds);
        char estimate[40];
        char estimated[32];
        layout::format_estimate(estimated, sizeof estimated, count_wait.estimate);
        std::snprintf(estimate, sizeof estimate, "/ %s", estimated);
        const layout::Field fields[] = {{word(what), keep_words, true},
                                        {amount, keep_amount},
                                        {elapsed, keep_seconds},
                                        {estimate, keep_estimate}};
        draw(fields, 4);
        return;
    }
    if (std::strcmp(what, "factoring") == 0) {
        if (factor_digits > 0) {
            // The words with the number of digits in place of '#'.
            char doing[160];
            char digits[24];
            std::snprintf(digits, sizeof digits, "%ld", factor_digits);
            const char* pattern = word("factorising_digits");
            const char* mark = std::strchr(pattern, '#');
            if (mark == nullptr)
                std::snprintf(doing, sizeof doing, "%s %s", word("factorising"), digits);
            else
                std::snprintf(doing, sizeof doing, "%.*s%s%s", static_cast<int>(mark - pattern), pattern, digits,
                              mark + 1);
            const layout::Field fields[] = {
                {doing, keep_words, true}, {"(ECM, QS)...", keep_methods}, {elapsed, keep_seconds}};
            draw(fields, 3);
            return;
        }
        what = "factorising";
    }
    char doing[96];
    std::snprintf(doing, sizeof doing, "%s...", word(what));
    const layout::Field fields[] = {{doing, keep_words, true}, {elapsed, keep_seconds}};
    draw(fields, 2);
}

void before_output(const char* data, std::size_t size) {
    if (!enabled) return;
    if (shown != 0) {
        write_status(erase_line, sizeof erase_line - 1);
        shown = 0;
    }
    if (size > 0 && output_on_terminal) at_line_start = data[size - 1] == '\n';
}

void after_input(char last_byte) {
    if (enabled && output_on_terminal) at_line_start = last_byte == '\n';
}

}  // namespace progress
