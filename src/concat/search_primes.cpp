#include "concat/search_primes.h"

#include "primes/prime_math.h"

#include <algorithm>
#include <new>

bool SearchPrimes::is_prime_beyond_low(std::uint64_t n) const {
    if (values.holds(n, n + 1)) return values.is_prime(n);
    if (prefixes.holds(n, n + 1)) return prefixes.is_prime(n);
    return is_prime_u64(n);
}

unsigned SearchPrimes::decade_beyond_low(std::uint64_t s) const {
    const std::uint64_t n = 10 * s + 1;
    if (values.holds(n, n + 9)) return spread_odd(values.five_odd_numbers(n));
    if (prefixes.holds(n, n + 9)) return spread_odd(prefixes.five_odd_numbers(n));
    unsigned mask = 0;
    for (unsigned d : {1u, 3u, 7u, 9u})
        if (is_prime_u64(10 * s + d)) mask |= 1u << d;
    return mask;
}

std::uint64_t SearchPrimes::hundred_odd_beyond_low(std::uint64_t h) const {
    std::uint64_t odd = 0;
    for (unsigned a = 0; a < 10; ++a) {
        const unsigned mask = decade(10 * h + a);
        for (unsigned k = 0; k < 5; ++k) odd |= static_cast<std::uint64_t>((mask >> (2 * k + 1)) & 1) << (5 * a + k);
    }
    return odd;
}

namespace {

// The window [first, limit) less what the low bitmap holds, or the empty one when Miller-Rabin would
// be cheaper: a sieve walks every prime up to the root of the limit once, a test costs
// about as much as a few hundred of those steps, and a window of w numbers holds about
// 0.4 w candidates (those ending in 1, 3, 7 or 9).
PrimeBitmap window(std::uint64_t first, std::uint64_t limit, std::uint64_t low_limit) {
    first = std::max(first, low_limit);  // what the low bitmap holds is not sieved again
    if (limit <= first || isqrt_u64(limit) / 16 > limit - first) return {};
    try {
        return PrimeBitmap(first, limit);
    } catch (const std::bad_alloc&) {
        return {};  // Miller-Rabin needs no memory
    }
}

}  // namespace

void cover_stretch(SearchPrimes& primes, std::uint64_t first_prefix, std::uint64_t last_prefix) {
    primes.values = {};
    primes.prefixes = {};
    primes.values = window(10 * first_prefix, 10 * last_prefix + 10, primes.low.limit());
    primes.prefixes = window(first_prefix / 10 * 10, last_prefix / 10 * 10 + 10, primes.low.limit());
}
