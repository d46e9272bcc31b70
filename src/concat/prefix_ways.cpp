#include "concat/prefix_ways.h"

namespace {

constexpr auto powers_of_ten = [] {
    struct Powers {
        std::uint64_t p[20];
    } powers{};
    powers.p[0] = 1;
    for (int i = 1; i < 20; ++i) powers.p[i] = powers.p[i - 1] * 10;
    return powers;
}();

constexpr std::uint64_t ten_to(int k) { return powers_of_ten.p[k]; }

// The piece i + 1 .. j of u's digits: the first j digits less the first i, shifted.
std::uint64_t piece(const PrefixWays& ways, int i, int j) {
    return ways.prefix[j] - ways.prefix[i] * ten_to(j - i);
}

}  // namespace

void start_prefix(PrefixWays& ways, std::uint64_t u) {
    int m = 0;
    while (m < PrefixWays::most_digits && u >= ten_to(m)) ++m;
    ways.length = m;
    for (int j = 0; j <= m; ++j) ways.prefix[j] = u / ten_to(m - j);
    ways.valid = 1;
    ways.last_digit_ways_known = false;
}

void next_prefix(PrefixWays& ways) {
    const int m = ways.length;
    const std::uint64_t u = ways.prefix[m] + 1;
    if (u == ten_to(m)) {  // one digit more: nothing carries over
        start_prefix(ways, u);
        return;
    }
    int first_changed = m;  // the carry runs through the trailing 9s, now 0s
    while (u % ten_to(m - first_changed + 1) == 0) --first_changed;
    for (int j = first_changed; j <= m; ++j) ways.prefix[j] = u / ten_to(m - j);
    if (first_changed < ways.valid) ways.valid = first_changed;
    if (first_changed < m) ways.last_digit_ways_known = false;
}

void complete_ways(PrefixWays& ways, const SearchPrimes& primes) {
    const int m = ways.length;
    for (int j = ways.valid; j < m; ++j) {
        std::uint64_t total = 0;
        for (int i = 0; i < j; ++i)
            if (ways.ways[i] != 0 && primes.is_prime(piece(ways, i, j))) total += ways.ways[i];
        ways.ways[j] = total;
    }
    if (ways.valid <= m && m > 0) {
        if (!ways.last_digit_ways_known) {
            extension_ways(ways, m - 1, primes, ways.last_digit_ways);
            ways.last_digit_ways_known = true;
        }
        ways.ways[m] = ways.last_digit_ways[ways.prefix[m] % 10];
    }
    ways.valid = m + 1;
}

void extension_ways(const PrefixWays& ways, int level, const SearchPrimes& primes, std::uint64_t counts[10]) {
    for (int d = 0; d < 10; ++d) counts[d] = 0;
    for (int i = 0; i <= level; ++i) {
        const std::uint64_t w = ways.ways[i];
        if (w == 0) continue;
        for (unsigned mask = primes.decade(piece(ways, i, level)); mask != 0; mask &= mask - 1)
            counts[__builtin_ctz(mask)] += w;
    }
}
