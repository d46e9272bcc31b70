// Anchor: the concatenation search over [lo, hi] as a plain program would write it. A bitmap
// that libprimesieve fills (one bit per number below min(hi + 1, 2^31), and windows for
// [lo, hi] and [lo / 10^k, hi / 10^k], k = 1..3, where they lie beyond) answers the pieces,
// Miller-Rabin the few others.
// For every value it marks which digit positions a chain of prime pieces reaches, from the
// first digit on: mode 2 counts a value when its last position is reached; mode 3 counts a
// prime value when its last position is also reached by a chain of two pieces or more.
// `list` counts the chains instead of marking them and writes each qualifying value as the
// program does (value[count] and two blanks) through a 1 MiB buffer: the listing's work
// is then timed apart from its writing. The times include building the bitmaps.
//
//   anchor_concat_bitmap [2|3] [lo] [hi] [count|list]
#include "primes/prime_math.h"

#include <primesieve.hpp>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Bits {
    std::uint64_t first = 0, limit = 0;
    std::vector<std::uint64_t> words;

    Bits(std::uint64_t f, std::uint64_t l) : first(f), limit(l), words((l - f) / 64 + 1, 0) {
        primesieve::iterator primes(f, l);
        for (std::uint64_t p = primes.next_prime(); p < l; p = primes.next_prime())
            words[(p - f) >> 6] |= std::uint64_t{1} << ((p - f) & 63);
    }
    bool holds(std::uint64_t n) const { return n >= first && n < limit; }
    bool get(std::uint64_t n) const { return (words[(n - first) >> 6] >> ((n - first) & 63)) & 1; }
};

struct Primes {
    Bits low;
    std::vector<Bits> windows;
    bool is_prime(std::uint64_t n) const {
        if (n < low.limit) return low.get(n);
        for (const Bits& w : windows)
            if (w.holds(n)) return w.get(n);
        return is_prime_u64(n);
    }
};

std::uint64_t powers[20];

// The chains of prime pieces over the digits of `value`: ways[j] for the first j digits
// (capped at `cap`, the marks of count-only mode being a cap of 1). `from_second` leaves
// out the chain of the whole value alone (mode 3).
std::uint64_t chains(std::uint64_t value, const Primes& primes, std::uint64_t cap, bool from_second) {
    int n = 0;
    std::uint64_t prefix[21];
    for (std::uint64_t v = value; v != 0; v /= 10) ++n;
    prefix[0] = 0;
    for (int j = 1; j <= n; ++j) prefix[j] = value / powers[n - j];
    std::uint64_t ways[21] = {1};
    for (int j = 1; j <= n; ++j) ways[j] = 0;
    for (int i = 0; i < n; ++i) {
        if (ways[i] == 0) continue;
        for (int j = i + 1; j <= n; ++j) {
            if (from_second && i == 0 && j == n) continue;
            if (primes.is_prime(prefix[j] - prefix[i] * powers[j - i])) ways[j] = std::min(cap, ways[j] + ways[i]);
        }
        if (cap == 1 && ways[n] != 0) break;
    }
    return ways[n];
}

}  // namespace

int main(int argc, char** argv) {
    const int mode = argc > 1 ? std::atoi(argv[1]) : 2;
    const std::uint64_t lo = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const std::uint64_t hi = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 10000000;
    const bool list = argc > 4 && std::strcmp(argv[4], "list") == 0;
    if ((mode != 2 && mode != 3) || lo < 1 || lo > hi || hi >= 10000000000000000000ULL || hi - lo > 2000000000) {
        std::fprintf(stderr, "usage: anchor_concat_bitmap [2|3] [lo] [hi < 10^19, hi - lo <= 2 10^9] [count|list]\n");
        return 2;
    }
    powers[0] = 1;
    for (int i = 1; i < 20; ++i) powers[i] = powers[i - 1] * 10;
    const auto start = Clock::now();
    const std::uint64_t low_limit = std::min<std::uint64_t>(hi + 1, std::uint64_t{1} << 31);
    Primes primes{Bits(0, low_limit), {}};
    for (int k = 0; k <= 3; ++k)  // the values and their first pieces, as far as they pass the bitmap
        if (hi / powers[k] >= low_limit) primes.windows.emplace_back(std::max(lo / powers[k], low_limit), hi / powers[k] + 1);

    struct Listed {
        std::uint64_t value, count;
    };
    std::vector<Listed> listed;
    std::uint64_t qualifying = 0;
    for (std::uint64_t value = lo; value <= hi; ++value) {
        std::uint64_t count;
        if (mode == 2) {
            count = chains(value, primes, list ? UINT64_MAX : 1, false);
        } else {
            if (!primes.is_prime(value)) continue;
            count = chains(value, primes, list ? UINT64_MAX : 1, true);
            if (list && count != 0) ++count;  // the value itself
            if (!list && count != 0) count = 2;
        }
        if (count < static_cast<std::uint64_t>(mode == 3 ? 2 : 1)) continue;
        ++qualifying;
        if (list) listed.push_back({value, count});
    }
    const auto searched = Clock::now();
    if (list) {
        static char buffer[1 << 20];
        std::size_t used = 0;
        for (const Listed& l : listed) {
            if (sizeof buffer - used < 48) {
                if (write(1, buffer, used) != static_cast<ssize_t>(used)) return 1;
                used = 0;
            }
            char* at = std::to_chars(buffer + used, buffer + used + 20, l.value).ptr;
            *at++ = '[';
            at = std::to_chars(at, at + 20, l.count).ptr;
            for (char c : {']', ' ', ' '}) *at++ = c;
            used = static_cast<std::size_t>(at - buffer);
        }
        if (write(1, buffer, used) != static_cast<ssize_t>(used)) return 1;
    }
    const auto end = Clock::now();
    std::printf("\nanchor_concat_bitmap mode=%d lo=%llu hi=%llu qualifying=%llu search_seconds=%.3f write_seconds=%.3f "
                "seconds=%.3f\n",
                mode, static_cast<unsigned long long>(lo), static_cast<unsigned long long>(hi),
                static_cast<unsigned long long>(qualifying), std::chrono::duration<double>(searched - start).count(),
                std::chrono::duration<double>(end - searched).count(),
                std::chrono::duration<double>(end - start).count());
    return 0;
}
