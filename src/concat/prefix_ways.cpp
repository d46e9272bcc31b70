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
    ways.hundred_known = false;
}

void advance_prefix(PrefixWays& ways, std::uint64_t u) {
    const int m = ways.length;
    if (u >= ten_to(m)) {  // more digits: nothing carries over
        start_prefix(ways, u);
        return;
    }
    int first_changed = m + 1;  // the digits after the longest common prefix of the two
    for (std::uint64_t before = ways.prefix[m], after = u; before != after; before /= 10, after /= 10) --first_changed;
    ways.prefix[m] = u;
    for (int j = m; j > first_changed; --j) ways.prefix[j - 1] = ways.prefix[j] / 10;
    if (first_changed < ways.valid) ways.valid = first_changed;
    if (first_changed < m) {
        ways.last_digit_ways_known = false;
        ways.hundred_known = false;
    }
}

// Shorter pieces first: a one-digit piece is prime four times in ten, so that the cut is
// known to be reachable soonest when that is all there is to know.
void complete_ways(PrefixWays& ways, const SearchPrimes& primes) {
    const int m = ways.length;
    for (int j = ways.valid; j < m; ++j) {
        std::uint64_t total = 0;
        for (int i = j - 1; i >= 0; --i) {
            if (ways.ways[i] == 0 || !primes.is_prime(piece(ways, i, j))) continue;
            total += ways.ways[i];
            if (ways.reach_only) break;
        }
        ways.ways[j] = total;
    }
    if (ways.valid <= m && m > 0) {
        if (!ways.last_digit_ways_known) {
            if (ways.reach_only) {
                const unsigned reached = extension_primes(ways, m - 1, primes, 0, (1u << 10) - 1);
                for (int d = 0; d < 10; ++d) ways.last_digit_ways[d] = (reached >> d) & 1;
            } else {
                extension_ways(ways, m - 1, primes, ways.last_digit_ways);
            }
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

// The cuts are taken from the last one down: the suffixes grow, and once one is not 0 no
// later one is, so that 2 and 5 (a prime piece ending in 2 or 5 is 2 or 5 after zeros) can
// no longer be found; 0, 4, 6 and 8 never are.
unsigned extension_primes(const PrefixWays& ways, int level, const SearchPrimes& primes, int first_cut,
                          unsigned wanted) {
    constexpr unsigned never = (1u << 0) | (1u << 4) | (1u << 6) | (1u << 8);
    constexpr unsigned after_zeros_only = (1u << 2) | (1u << 5);
    unsigned found = 0;
    unsigned settled = never;
    for (int i = level; i >= first_cut; --i) {
        if (ways.ways[i] == 0) continue;
        const std::uint64_t s = piece(ways, i, level);
        found |= primes.decade(s);
        if (s != 0) settled = never | after_zeros_only;
        if ((wanted & ~(found | settled)) == 0) break;
    }
    return found & wanted;
}

namespace {

void know_hundred(PrefixWays& ways, const SearchPrimes& primes) {
    const int m = ways.length;
    ways.hundred_cuts = 0;
    ways.hundred_odd = 0;
    ways.hundred_zero_ways = 0;
    for (int i = ways.first_cut; i < m; ++i) {
        if (ways.ways[i] == 0) continue;
        const std::uint64_t h = piece(ways, i, m - 1);
        const std::uint64_t word = primes.hundred_odd(h);
        ways.hundred_words[ways.hundred_cuts] = word;
        ways.hundred_ways[ways.hundred_cuts++] = ways.ways[i];
        ways.hundred_odd |= word;
        if (h == 0) ways.hundred_zero_ways += ways.ways[i];
    }
    ways.hundred_known = true;
}

}  // namespace

// Of the suffixes 10 s'_i + a, only 2 and 5 after zeros (s'_i = 0, a = 0) end in an even
// digit or 5 and are prime; 5 is among the odd numbers read, 2 is hundred_zero_ways.
unsigned last_digit_primes(PrefixWays& ways, const SearchPrimes& primes) {
    const int m = ways.length;
    if (m == 0) return ways.first_cut == 0 ? SearchPrimes::first_decade : 0;  // u = 0: the values 0..9
    if (!ways.hundred_known) know_hundred(ways, primes);
    const auto a = static_cast<unsigned>(ways.prefix[m] % 10);
    unsigned found = SearchPrimes::spread_odd(static_cast<unsigned>(ways.hundred_odd >> (5 * a)) & 31);
    if (a == 0 && ways.hundred_zero_ways != 0) found |= 1u << 2;
    if (m >= ways.first_cut && ways.ways[m] != 0) found |= SearchPrimes::first_decade;  // the cut at m: s = 0
    return found;
}

void last_digit_counts(PrefixWays& ways, const SearchPrimes& primes, unsigned wanted, std::uint64_t counts[10]) {
    for (int d = 0; d < 10; ++d) counts[d] = 0;
    const int m = ways.length;
    if (m > 0) {
        if (!ways.hundred_known) know_hundred(ways, primes);
        const auto a = static_cast<unsigned>(ways.prefix[m] % 10);
        unsigned lanes = 0;  // the wanted odd digits 1, 3, 5, 7, 9 as bits 0..4
        for (unsigned k = 0; k < 5; ++k) lanes |= ((wanted >> (2 * k + 1)) & 1) << k;
        for (int c = 0; c < ways.hundred_cuts; ++c)
            for (unsigned five = static_cast<unsigned>(ways.hundred_words[c] >> (5 * a)) & lanes; five != 0; five &= five - 1)
                counts[2 * __builtin_ctz(five) + 1] += ways.hundred_ways[c];
        if (a == 0) counts[2] += ways.hundred_zero_ways;
    }
    if (m >= ways.first_cut)
        for (int d : {2, 3, 5, 7}) counts[d] += ways.ways[m];  // the cut at m: s = 0
}
