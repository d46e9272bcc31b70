#include "primes/prime_math.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numeric>

namespace {

__extension__ typedef unsigned __int128 u128;

// Montgomery arithmetic modulo an odd n < 2^64, R = 2^64. The reduction subtracts
// m n from t instead of adding it, so that no intermediate exceeds 128 bits even when
// n is above 2^63.
struct Montgomery {
    std::uint64_t n;
    std::uint64_t n_inverse;  // n^-1 mod 2^64
    std::uint64_t one;        // R mod n
    std::uint64_t r_squared;  // R^2 mod n

    explicit Montgomery(std::uint64_t modulus) : n(modulus) {
        n_inverse = n;  // correct to 3 bits; each Newton step doubles that
        for (int i = 0; i < 5; ++i) n_inverse *= 2 - n * n_inverse;
        one = (0 - n) % n;
        r_squared = static_cast<std::uint64_t>(static_cast<u128>(one) * one % n);
    }
    std::uint64_t reduce(u128 t) const {
        const auto high = static_cast<std::uint64_t>(t >> 64);
        const std::uint64_t m = static_cast<std::uint64_t>(t) * n_inverse;
        const auto mn_high = static_cast<std::uint64_t>((static_cast<u128>(m) * n) >> 64);
        return high >= mn_high ? high - mn_high : high - mn_high + n;
    }
    std::uint64_t mul(std::uint64_t a, std::uint64_t b) const { return reduce(static_cast<u128>(a) * b); }
    std::uint64_t to_form(std::uint64_t a) const { return mul(a % n, r_squared); }
    std::uint64_t add(std::uint64_t a, std::uint64_t b) const { return a >= n - b ? a - (n - b) : a + b; }
};

constexpr std::array<std::uint16_t, 172> make_small_primes() {
    std::array<std::uint16_t, 172> primes{};
    std::size_t count = 0;
    for (std::uint16_t c = 2; count < primes.size(); ++c) {
        bool prime = true;
        for (std::size_t i = 0; i < count && primes[i] * primes[i] <= c; ++i)
            if (c % primes[i] == 0) prime = false;
        if (prime) primes[count++] = c;
    }
    return primes;
}
constexpr std::array<std::uint16_t, 172> small_primes = make_small_primes();  // 2 .. 1021
constexpr std::uint64_t small_prime_bound = 1024;  // every prime below it is in the list

std::uint64_t absolute_difference(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : b - a; }

// A non-trivial factor of an odd composite n (Pollard's rho, Brent's cycle search, with
// the differences multiplied together so that one gcd serves many steps).
std::uint64_t pollard_brent(std::uint64_t n) {
    const Montgomery mont(n);
    constexpr std::uint64_t batch = 128;
    for (std::uint64_t c = 1;; ++c) {
        const std::uint64_t cf = mont.to_form(c);
        auto step = [&](std::uint64_t x) { return mont.add(mont.mul(x, x), cf); };
        std::uint64_t y = mont.to_form(2), x = y, saved = y, product = mont.one, g = 1;
        for (std::uint64_t r = 1; g == 1; r <<= 1) {
            x = y;
            for (std::uint64_t i = 0; i < r; ++i) y = step(y);
            for (std::uint64_t k = 0; k < r && g == 1; k += batch) {
                saved = y;
                const std::uint64_t steps = std::min(batch, r - k);
                for (std::uint64_t i = 0; i < steps; ++i) {
                    y = step(y);
                    product = mont.mul(product, absolute_difference(x, y));
                }
                g = std::gcd(product, n);
            }
        }
        if (g == n) {  // the batch overshot: replay it one step at a time
            do {
                saved = step(saved);
                g = std::gcd(absolute_difference(x, saved), n);
            } while (g == 1);
        }
        if (g != n) return g;
    }
}

// Whether n (odd, above the trial divisors) passes the strong probable-prime test to `base`.
bool strong_probable_prime(const Montgomery& mont, std::uint64_t n, std::uint64_t base) {
    base %= n;
    if (base == 0) return true;
    const std::uint64_t minus_one = n - mont.one;
    const int twos = std::countr_zero(n - 1);
    std::uint64_t x = mont.one;
    std::uint64_t power = mont.to_form(base);
    for (std::uint64_t e = (n - 1) >> twos; e != 0; e >>= 1) {
        if (e & 1) x = mont.mul(x, power);
        power = mont.mul(power, power);
    }
    if (x == mont.one || x == minus_one) return true;
    for (int i = 1; i < twos; ++i) {
        x = mont.mul(x, x);
        if (x == minus_one) return true;
    }
    return false;
}

}  // namespace

// Our own test rather than FLINT's n_is_prime, which is a little faster (micro_bench
// primality) but may allocate a table on first use and aborts the process when that
// fails; this one allocates nothing. Trial division by the primes below 64 removes most
// composites; the base sets are deterministic: {2, 7, 61} below 2^32, Sinclair's seven
// bases up to 2^64.
bool is_prime_u64(std::uint64_t n) {
    constexpr std::uint64_t trial_primes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61};
    if (n < 2) return false;
    for (const std::uint64_t p : trial_primes)
        if (n % p == 0) return n == p;
    if (n < 67 * 67) return true;
    const Montgomery mont(n);
    if (n < (std::uint64_t{1} << 32)) {
        for (const std::uint64_t base : {2ULL, 7ULL, 61ULL})
            if (!strong_probable_prime(mont, n, base)) return false;
        return true;
    }
    for (const std::uint64_t base : {2ULL, 325ULL, 9375ULL, 28178ULL, 450775ULL, 9780504ULL, 1795265022ULL})
        if (!strong_probable_prime(mont, n, base)) return false;
    return true;
}

std::uint64_t next_prime_above(std::uint64_t n) {
    if (n < 2) return 2;
    std::uint64_t c = n + 1 + (n & 1);  // the next odd number
    while (!is_prime_u64(c)) c += 2;
    return c;
}

std::uint64_t prime_below(std::uint64_t n) {
    std::uint64_t c = n - 1;
    if (c <= 2) return 2;
    if (c % 2 == 0) --c;
    while (!is_prime_u64(c)) c -= 2;
    return c;
}

std::uint64_t isqrt_u64(std::uint64_t n) {
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
    while (r > 0xFFFFFFFFULL || r * r > n) --r;
    while (r < 0xFFFFFFFFULL && (r + 1) * (r + 1) <= n) ++r;
    return r;
}

std::int64_t double_root(std::int64_t n) {
    return static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
}

std::vector<PrimePower> factorize_u64(std::uint64_t n) {
    std::vector<PrimePower> factors;
    for (std::uint64_t p : small_primes) {
        if (p * p > n) break;
        if (n % p != 0) continue;
        int e = 0;
        while (n % p == 0) {
            n /= p;
            ++e;
        }
        factors.push_back({p, e});
    }
    // What is left has no prime factor below 1024: it is 1, a prime, or a product of
    // primes found by Pollard's rho.
    std::vector<std::uint64_t> found;
    std::vector<std::uint64_t> pending;
    if (n > 1) pending.push_back(n);
    while (!pending.empty()) {
        const std::uint64_t m = pending.back();
        pending.pop_back();
        if (m < small_prime_bound * small_prime_bound || is_prime_u64(m)) {
            found.push_back(m);
        } else {
            const std::uint64_t d = pollard_brent(m);
            pending.push_back(d);
            pending.push_back(m / d);
        }
    }
    std::sort(found.begin(), found.end());
    for (std::uint64_t p : found) {
        if (!factors.empty() && factors.back().prime == p)
            ++factors.back().exponent;
        else
            factors.push_back({p, 1});
    }
    return factors;
}

std::uint64_t smallest_prime_factor_u64(std::uint64_t n) {
    for (std::uint64_t p : small_primes) {
        if (p * p > n) return n;
        if (n % p == 0) return p;
    }
    if (is_prime_u64(n)) return n;
    return factorize_u64(n).front().prime;
}
