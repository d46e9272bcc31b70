// Number theory on 64-bit integers: Montgomery arithmetic behind deterministic
// Miller-Rabin and Pollard-Brent factorisation, exact integer roots. Pure: no I/O, no
// state, no allocation in the primality test.
#pragma once

#include <cstdint>
#include <vector>

// Deterministic primality for every 64-bit n (Miller-Rabin with bases proven sufficient).
bool is_prime_u64(std::uint64_t n);

// The smallest prime greater than n; n must be below 18446744073709551557, the largest
// prime under 2^64.
std::uint64_t next_prime_above(std::uint64_t n);

// The largest prime below n (n >= 3).
std::uint64_t prime_below(std::uint64_t n);

// floor(sqrt(n)), exact for every 64-bit n.
std::uint64_t isqrt_u64(std::uint64_t n);

// The double-precision root of the 64-bit primality test: sqrt of n converted to double,
// truncated toward zero.
std::int64_t double_root(std::int64_t n);

struct PrimePower {
    std::uint64_t prime;
    int exponent;
    bool operator==(const PrimePower&) const = default;
};

// The prime factorisation of n >= 1, primes increasing (empty for 1).
std::vector<PrimePower> factorize_u64(std::uint64_t n);

// The smallest prime factor of n >= 2 (n itself when n is prime).
std::uint64_t smallest_prime_factor_u64(std::uint64_t n);
