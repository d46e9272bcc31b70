// Plain oracles that the fast primes are checked against: the sieve of Eratosthenes and
// trial division by every number up to the root.
#pragma once

#include <cstdint>
#include <vector>

inline std::vector<bool> plain_prime_flags(std::uint64_t limit) {
    std::vector<bool> prime(limit + 1, true);
    prime[0] = false;
    if (limit >= 1) prime[1] = false;
    for (std::uint64_t p = 2; p * p <= limit; ++p)
        if (prime[p])
            for (std::uint64_t m = p * p; m <= limit; m += p) prime[m] = false;
    return prime;
}

// The primes up to limit, increasing, as T (the table's signed type by default).
template <typename T = std::int64_t>
std::vector<T> plain_primes(std::uint64_t limit) {
    const std::vector<bool> prime = plain_prime_flags(limit);
    std::vector<T> primes;
    for (std::uint64_t n = 2; n <= limit; ++n)
        if (prime[n]) primes.push_back(static_cast<T>(n));
    return primes;
}

inline bool plain_is_prime(std::uint64_t n) {
    if (n < 2) return false;
    for (std::uint64_t d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}
