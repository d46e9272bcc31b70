#include "primes/wide_math.h"

#include "primes/prime_math.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace {

struct Product {
    u128 high;
    u128 low;
};

// The full 256-bit product, from four 64 x 64-bit products.
Product multiply_full(u128 a, u128 b) {
    const auto a0 = static_cast<std::uint64_t>(a), a1 = static_cast<std::uint64_t>(a >> 64);
    const auto b0 = static_cast<std::uint64_t>(b), b1 = static_cast<std::uint64_t>(b >> 64);
    const u128 p00 = static_cast<u128>(a0) * b0, p01 = static_cast<u128>(a0) * b1;
    const u128 p10 = static_cast<u128>(a1) * b0, p11 = static_cast<u128>(a1) * b1;
    const u128 middle = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
    return {p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (middle << 64) | static_cast<std::uint64_t>(p00)};
}

// Montgomery arithmetic modulo an odd n < 2^128, R = 2^128, as prime_math.cpp does with
// 64-bit words: the reduction subtracts m n from t (m = t n^-1 mod R), whose low halves
// are equal, so the result is the difference of the high halves, both below n.
struct WideMontgomery {
    u128 n;
    u128 n_inverse;  // n^-1 mod 2^128
    u128 one;        // R mod n
    u128 r_squared;  // R^2 mod n

    explicit WideMontgomery(u128 modulus) : n(modulus) {
        n_inverse = n;  // correct to 3 bits; each Newton step doubles that
        for (int i = 0; i < 6; ++i) n_inverse *= 2 - n * n_inverse;
        one = (0 - n) % n;
        r_squared = one;
        for (int i = 0; i < 128; ++i) r_squared = add(r_squared, r_squared);
    }
    u128 reduce(const Product& t) const {
        const u128 mn_high = multiply_full(t.low * n_inverse, n).high;
        return t.high >= mn_high ? t.high - mn_high : t.high - mn_high + n;
    }
    u128 mul(u128 a, u128 b) const { return reduce(multiply_full(a, b)); }
    u128 to_form(u128 a) const { return mul(a % n, r_squared); }
    u128 add(u128 a, u128 b) const { return a >= n - b ? a - (n - b) : a + b; }
};

int trailing_zeros(u128 v) {
    const auto low = static_cast<std::uint64_t>(v);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(v >> 64));
}

// Binary (Stein's) gcd: a division of 128-bit words is a library call of a hundred
// cycles, and Euclid's algorithm on them took half the time of Pollard-Brent's steps.
u128 gcd_u128(u128 a, u128 b) {
    if (a == 0) return b;
    if (b == 0) return a;
    const int shift = trailing_zeros(a | b);
    a >>= trailing_zeros(a);
    do {
        b >>= trailing_zeros(b);
        if (a > b) std::swap(a, b);
        b -= a;
    } while (b != 0);
    return a << shift;
}

u128 absolute_difference(u128 a, u128 b) { return a > b ? a - b : b - a; }

// Whether the odd n > 2^64 passes the strong probable-prime test to `base` (< n).
bool strong_probable_prime(const WideMontgomery& mont, u128 n, u128 base) {
    const u128 minus_one = n - mont.one;
    const int twos = trailing_zeros(n - 1);
    u128 x = mont.one;
    u128 power = mont.to_form(base);
    for (u128 e = (n - 1) >> twos; e != 0; e >>= 1) {
        if ((e & 1) != 0) x = mont.mul(x, power);
        power = mont.mul(power, power);
    }
    if (x == mont.one || x == minus_one) return true;
    for (int i = 1; i < twos; ++i) {
        x = mont.mul(x, x);
        if (x == minus_one) return true;
    }
    return false;
}

// floor(sqrt(n)): the long double root, exact to about 64 bits, corrected by steps.
u128 isqrt_u128(u128 n) {
    constexpr u128 largest_root = ~std::uint64_t{0};
    u128 r = std::min(static_cast<u128>(std::sqrt(static_cast<long double>(n))), largest_root);
    while (r * r > n) --r;
    while (r < largest_root && (r + 1) * (r + 1) <= n) ++r;
    return r;
}

constexpr std::uint64_t wide_bases[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41};

}  // namespace

// Above the bound the thirteen bases are only a filter, a cheap one beside the proof that
// follows: one base would pass every Mersenne number 2^p - 1, p prime.
WideVerdict wide_prime_verdict(u128 n) {
    if ((n >> 64) == 0) return is_prime_u64(static_cast<std::uint64_t>(n)) ? WideVerdict::prime : WideVerdict::composite;
    for (const std::uint64_t p : wide_bases)
        if (n % p == 0) return WideVerdict::composite;
    const WideMontgomery mont(n);
    for (const std::uint64_t base : wide_bases)
        if (!strong_probable_prime(mont, n, base)) return WideVerdict::composite;
    return n < miller_rabin_13_bound ? WideVerdict::prime : WideVerdict::probable_prime;
}

// Brent's cycle search on x -> x^2 + c, with the differences multiplied together so that
// one gcd serves a batch of steps; a batch that overshoots to n is replayed one step at a
// time. Every step of the map, replays included, counts against the budget.
u128 pollard_brent_u128(u128 n, std::uint64_t budget) {
    const WideMontgomery mont(n);
    constexpr std::uint64_t batch = 128;
    std::uint64_t spent = 0;
    for (std::uint64_t c = 1; spent < budget; ++c) {
        const u128 cf = mont.to_form(c);
        auto step = [&](u128 x) { return mont.add(mont.mul(x, x), cf); };
        u128 y = mont.to_form(2), x = y, saved = y, product = mont.one, g = 1;
        for (std::uint64_t r = 1; g == 1 && spent < budget; r <<= 1) {
            x = y;
            for (std::uint64_t i = 0; i < r; ++i) y = step(y);
            spent += r;
            for (std::uint64_t k = 0; k < r && g == 1; k += batch) {
                saved = y;
                const std::uint64_t steps = std::min(batch, r - k);
                for (std::uint64_t i = 0; i < steps; ++i) {
                    y = step(y);
                    product = mont.mul(product, absolute_difference(x, y));
                }
                spent += steps;
                g = gcd_u128(product, n);
            }
        }
        if (g == n) {
            do {
                saved = step(saved);
                ++spent;
                g = gcd_u128(absolute_difference(x, saved), n);
            } while (g == 1);
        }
        if (g != 1 && g != n) return g;
    }
    return 0;
}

std::vector<WidePiece> split_u128(u128 n, std::uint64_t budget) {
    std::vector<WidePiece> pieces;
    std::vector<u128> pending;
    while ((n & 1) == 0 && n > 1) {
        pieces.push_back({2, WideVerdict::prime});
        n >>= 1;
    }
    if (n > 1) pending.push_back(n);
    while (!pending.empty()) {
        const u128 m = pending.back();
        pending.pop_back();
        if ((m >> 64) == 0) {
            for (const PrimePower& f : factorize_u64(static_cast<std::uint64_t>(m)))
                for (int i = 0; i < f.exponent; ++i) pieces.push_back({f.prime, WideVerdict::prime});
            continue;
        }
        const WideVerdict verdict = wide_prime_verdict(m);
        if (verdict != WideVerdict::composite) {
            pieces.push_back({m, verdict});
            continue;
        }
        // A square is split at once: Pollard-Brent would take as long as on its root's
        // least factor, out of its reach for a prime root above about 2^40.
        if (const u128 root = isqrt_u128(m); root * root == m) {
            pending.push_back(root);
            pending.push_back(root);
            continue;
        }
        const u128 d = pollard_brent_u128(m, budget);
        if (d == 0) {
            pieces.push_back({m, WideVerdict::composite});
            continue;
        }
        pending.push_back(d);
        pending.push_back(m / d);
    }
    return pieces;
}
