// Fuzzes sessions far out, on the fast engine: the bytes choose the commands and their
// values, which lie next to the points where the far roads start and end: the published
// prime counts and their ranks (the frontier), the top of the table and 2^63 (the last
// prime below it, the refusals beyond), long numbers to factorise (FLINT, beyond 2^63).
// Every command is bounded (ranks and values next to a known count, bounds a few thousand
// wide, short listings), so one input stays quick; the checks are the program's own
// (no crash, no sanitizer report, no hang). A factorisation may leave the frontier at any
// height, far from every known count, where the listing's first screen (the frontier's
// rank) is a full prime count: minutes near 10^18. So no listing follows a factorisation.
//
// A listing command that needs a prime beyond the last one below 2^63 abandons the
// listing, and the main menu reads the listing's remaining answers: a count of 1 to 5
// there would open a dialogue, which the later answers then feed with values meant for
// other questions (bounds from 3 to 10^17 + 2574, or a listed range of billions of
// primes), and nothing bounds that work. So the listing's counts start at 6, which the
// main menu refuses as it refuses the `=` commands; its closing 0 then ends the session.
#include "input/console_input.h"
#include "shell/main_menu.h"
#include "output/output.h"
#include "shell/session.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

__extension__ typedef unsigned __int128 u128;

std::string decimal(u128 v) {
    char digits[40];
    char* start = std::end(digits);
    do {
        *--start = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    } while (v != 0);
    return std::string(start, std::end(digits));
}

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    // A value in [0, n), from the next bytes (0 once they run out).
    std::uint32_t pick(std::uint32_t n) {
        std::uint32_t v = 0;
        for (std::uint32_t span = 1; span < n && !done(); span <<= 8) v = (v << 8) | data_[at_++];
        return v % n;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr u128 two_to(int k) { return static_cast<u128>(1) << k; }
constexpr u128 largest_bound = two_to(63) - 1;

// Values where the far roads turn: published counts' points, the last prime below 2^63,
// 2^63 itself and beyond.
const u128 far_values[] = {
    1'000'000'000'000ULL, 1'000'000'000'000'000ULL, 100'000'000'000'000'000ULL, 1'000'000'000'000'000'000ULL,
    two_to(40), two_to(58), two_to(62), 9223372036854775783ULL, two_to(63), two_to(64),
    29996224275833ULL,  // the 10^12-th prime
    10'000'000'000'000'000'000ULL,
};

// Ranks where they turn: published counts, the top rank and just beyond it.
const u128 far_ranks[] = {
    1'000'000'000'000ULL, 37607912018ULL, 29844570422669ULL, 7357400267843990ULL, 2623557157654233ULL,
    24739954287740860ULL, 109932807585469973ULL, 216289611853439384ULL,
};

u128 near(Bytes& b, u128 point) {
    const u128 offset = b.pick(20000);
    return b.pick(2) != 0 ? point + offset : (point > offset ? point - offset : 1);
}

std::string far_value(Bytes& b) { return decimal(near(b, far_values[b.pick(std::size(far_values))])); }
std::string far_rank(Bytes& b) { return decimal(near(b, far_ranks[b.pick(std::size(far_ranks))])); }

// A number to factorise: far, or of 20 to 40 random digits.
std::string long_number(Bytes& b) {
    if (b.pick(2) == 0) return far_value(b);
    std::string digits(1, static_cast<char>('1' + b.pick(9)));
    const std::uint32_t length = 20 + b.pick(21);
    while (digits.size() < length) digits.push_back(static_cast<char>('0' + b.pick(10)));
    return digits;
}

std::string session(Bytes& b) {
    std::string text = std::to_string(1 + b.pick(7)) + "\n";
    bool frontier_anywhere = false;
    for (int task = 0; task < 6 && !b.done(); ++task) {
        const std::uint32_t choice = b.pick(5);
        if (frontier_anywhere && (choice == 1 || choice == 4)) continue;
        switch (choice) {
            case 0:
                text.append("1\n").append(long_number(b)).append("\n0\n");
                frontier_anywhere = true;
                break;
            case 1: {
                text += "2\n";
                for (std::uint32_t c = 0, commands = 1 + b.pick(3); c < commands; ++c) {
                    switch (b.pick(3)) {
                        case 0: text.append("=").append(far_rank(b)).append("\n"); break;
                        case 1: text.append("=-").append(far_value(b)).append("\n"); break;
                        // From 6: see the note on abandoned listings above.
                        case 2: text.append(std::to_string(6 + b.pick(30))).append("\n"); break;
                    }
                }
                text += "0\n";
                break;
            }
            case 2: {
                // Listed only up to 10^15: higher, a listing sieves with every divisor up to
                // the root (seconds in this instrumented build), where a count steps.
                // A bound beyond 2^63 - 1 is refused and asked again: the largest accepted
                // one follows, so that the next lines answer the questions meant for them.
                const u128 lo = near(b, far_values[b.pick(std::size(far_values))]);
                const u128 hi = lo + b.pick(3000);
                const bool count_only = lo > 1'000'000'000'000'000ULL || b.pick(2) != 0;
                text += "3\n";
                for (const u128 bound : {lo, hi}) {
                    if (bound > largest_bound) text.append(decimal(bound)).append("\n");
                    text.append(decimal(std::min(bound, largest_bound))).append("\n");
                }
                text.append(count_only ? "1\n" : "0\n");
                break;
            }
            case 3:
                text.append("4\n1\n").append(far_value(b)).append("\n0\n0\n");
                break;
            case 4:
                text += "2\n0\n";  // the table's extent
                break;
        }
    }
    return text + "0\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 256) return 0;
    Bytes bytes(data, size);
    const std::string input = session(bytes);
    out::start_capture();
    console::use_string_input(input);
    try {
        Session s = make_session(TableEngine::fast);
        start_session(s);
        run_main_menu(s);
    } catch (const out::ProgramEnd&) {
    }
    out::take_capture();
    return 0;
}
