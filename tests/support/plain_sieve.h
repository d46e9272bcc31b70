// The plain sieve of Eratosthenes over [0, limit]: the oracle that the fast primes are
// checked against.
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
