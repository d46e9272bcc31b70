#include "primes/prime_math.h"

#include <algorithm>
#include <array>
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
    std::uint64_t pow(std::uint64_t base, std::uint64_t e) const {
        std::uint64_t result = one;
        while (e != 0) {
            if (e & 1) result = mul(result, base);
            base = mul(base, base);
            e >>= 1;
        }
        return result;
    }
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

bool strong_probable_prime(const Montgomery& mont, std::uint64_t base, std::uint64_t d, int s) {
    const std::uint64_t minus_one = mont.n - mont.one;
    std::uint64_t x = mont.pow(mont.to_form(base), d);
    if (x == mont.one || x == minus_one) return true;
    for (int r = 1; r < s; ++r) {
        x = mont.mul(x, x);
        if (x == minus_one) return true;
        if (x == mont.one) return false;
    }
    return false;
}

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

}  // namespace

bool is_prime_u64(std::uint64_t n) {
    for (std::uint64_t p : small_primes) {
        if (p * p > n) return n >= 2;
        if (n % p == 0) return n == p;
    }
    if (n < small_prime_bound * small_prime_bound) return true;
    std::uint64_t d = n - 1;
    int s = 0;
    while ((d & 1) == 0) {
        d >>= 1;
        ++s;
    }
    const Montgomery mont(n);
    if (n < (std::uint64_t{1} << 32)) {  // bases 2, 7, 61 suffice below 4759123141
        for (std::uint64_t base : {2, 7, 61})
            if (!strong_probable_prime(mont, base, d, s)) return false;
        return true;
    }
    for (std::uint64_t base : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37})
        if (!strong_probable_prime(mont, base, d, s)) return false;
    return true;
}

std::uint64_t next_prime_above(std::uint64_t n) {
    if (n < 2) return 2;
    std::uint64_t c = n + 1 + (n & 1);  // the next odd number
    while (!is_prime_u64(c)) c += 2;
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

// Where the primality tests stop. Both divide by 2, 3, 5, ... in turn and stop at the
// first prime p that divides n (answer: composite) or, failing that, exceeds the root
// bound (answer: prime); divisibility is tested first. Let s = isqrt(n).
//
// Composite n: its smallest prime factor q is at most s, and every prime p < q is at
// most s - 1. The integer root is s; the double root of n < 2^63 is at least s - 1
// (converting n and taking the rounded square root each lose at most one unit in the
// 53rd bit, about 3.4e-7 at s < 3.04e9). So no prime below q passes the bound, none
// divides n, and the walk stops at q.
//
// Prime n >= 3: no prime up to the bound divides it (they are all below n), so the walk
// stops at the first prime above the bound, computed here exactly as the walk computes
// it. That prime is below n (Bertrand: it is below 2 (root + 1) < n for n >= 8; for
// 3, 5, 7 it is 2, 3, 3), so it does not divide n either.
TrialStop value_test_stop(std::int64_t n) {
    if (n < 3) return {n == 2, 0};
    const auto u = static_cast<std::uint64_t>(n);
    if (is_prime_u64(u)) return {true, next_prime_above(static_cast<std::uint64_t>(double_root(n)))};
    return {false, smallest_prime_factor_u64(u)};
}

TrialStop big_test_stop(std::uint64_t n) {
    if (n < 3) return {n == 2, 0};
    if (is_prime_u64(n)) return {true, next_prime_above(isqrt_u64(n))};
    return {false, smallest_prime_factor_u64(n)};
}

// The bounds walk tests every odd c from max(lo, 5) to hi, and the table ends at the
// largest stop among them. Let P be the largest prime candidate. For a prime candidate
// c < P the stop is the first prime above the double root of c, and that root does not
// decrease with c. For a composite candidate c < P the stop is its smallest factor,
// at most isqrt(c) <= isqrt(P) <= double_root(P) + 1, hence at most the first prime above
// double_root(P), which is P's stop. So only P and the composites above it matter: the
// walk from hi downwards to the first prime candidate finds them all.
//
// That stop also reaches isqrt(hi): P's stop is at least isqrt(P), and a prime r with
// isqrt(P) < r <= isqrt(hi) has its square, odd and composite, among the candidates
// above P, with r as its stop.
std::uint64_t bounds_walk_stop(std::int64_t lo, std::int64_t hi) {
    const std::int64_t first = std::max<std::int64_t>(lo, 5);
    std::int64_t c = hi % 2 != 0 ? hi : hi - 1;
    std::uint64_t furthest = 0;
    for (; c >= first; c -= 2) {
        const TrialStop t = value_test_stop(c);
        furthest = std::max(furthest, t.stop);
        if (t.is_prime) break;
    }
    return furthest;
}

// A candidate's stop exceeds a prime L only when its double root is at least L (a prime
// c: the first prime above a root below L is at most L) or its smallest factor exceeds L
// (a composite c, then c >= (L + 2)^2). The double root does not decrease with c, so
// every candidate below the first n whose root reaches L stops at L or before, and the
// first prime candidate from n on stops beyond L: the scan from n is at most one gap.
std::int64_t bounds_walk_first_past(std::int64_t lo, std::int64_t hi, std::uint64_t limit_prime) {
    constexpr std::int64_t max_value = INT64_MAX;
    std::int64_t from = max_value;  // the first n with double_root(n) >= limit_prime
    if (limit_prime <= 3037000499ULL) {
        const auto l = static_cast<std::int64_t>(limit_prime);
        std::int64_t below = (l - 1) * (l - 1), above = l < 3037000499LL ? (l + 1) * (l + 1) : max_value;
        if (double_root(above) >= l) {  // double_root(below) < l always
            while (above - below > 1) {
                const std::int64_t mid = below + (above - below) / 2;
                if (double_root(mid) >= l) above = mid; else below = mid;
            }
            from = above;
        }
    }
    std::int64_t c = std::max({lo, std::int64_t{5}, from});
    if (c % 2 == 0) ++c;  // c < INT64_MAX, which is odd
    for (; c <= hi; c += 2) {
        if (value_test_stop(c).stop > limit_prime) return c;
        if (c > max_value - 2) break;
    }
    return 0;
}

// The factorisation walk: at each trial prime p, with cofactor m, it first checks
// p > isqrt(m) (then m is prime and recorded as the large factor, and the walk stops at
// p), and otherwise divides p out as often as it goes. Let q be the smallest prime
// factor of m and p a trial prime up to q.
// - If m is composite or a power of q, then q^2 <= m, so p <= q <= isqrt(m): the check
//   never fires before q is divided out, whatever the primes before q are.
// - If m = q is prime (the last factor, exponent 1), the check fires at the first trial
//   prime above isqrt(q), which comes no later than q itself.
// So every factor but a last one of exponent 1 is divided out at its own prime; the walk
// ends there when the cofactor reaches 1, and otherwise at the first trial prime above
// isqrt(last factor).
FactorWalkResult factor_walk(std::uint64_t n, std::uint64_t first_trial_prime) {
    FactorWalkResult walk;
    if (n <= 1) return walk;
    std::uint64_t next_trial = first_trial_prime;
    const std::vector<PrimePower> factors = factorize_u64(n);
    for (std::size_t i = 0; i < factors.size(); ++i) {
        const PrimePower& f = factors[i];
        walk.factors.push_back(f);
        if (i + 1 == factors.size()) {
            if (f.exponent == 1) {
                const std::uint64_t root = isqrt_u64(f.prime);
                walk.last_is_large = true;
                walk.stop = next_trial > root ? next_trial : next_prime_above(root);
            } else {
                walk.stop = f.prime;
            }
        } else {
            next_trial = next_prime_above(f.prime);
        }
    }
    return walk;
}
