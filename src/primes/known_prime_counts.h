// Exact prime counts known before the run: published values of π(x) and the rank of the
// largest prime below 2^63. The fast table starts from them, so that a rank or a value
// near one of them is a short sieve away rather than a prime count from zero.
#pragma once

#include <cstdint>
#include <span>

struct KnownPrimeCount {
    std::int64_t value;
    std::int64_t count;  // π(value): the number of primes at most value
};

// Increasing in value, every value at least small_prime_limit (below it the small primes
// answer at once) and at most the largest prime below 2^63.
std::span<const KnownPrimeCount> known_prime_counts();
