// A read-only primality table for every number below a limit: one bit per odd number,
// filled once from a prime sieve. A lookup costs a shift and a mask where a
// Miller-Rabin test costs hundreds of multiplications; the concatenation search asks
// dozens of such questions per value. Pure: it knows nothing of the prime table.
#pragma once

#include <cstdint>
#include <vector>

class PrimeBitmap {
public:
    // The empty bitmap: limit() is 0 and no number may be looked up.
    PrimeBitmap() = default;

    // Marks the primes below `limit` (limit <= 2^63).
    explicit PrimeBitmap(std::uint64_t limit);

    // Every number below it can be looked up.
    std::uint64_t limit() const { return limit_; }

    // Whether n is prime; n must be below limit(). Without a branch on the parity: an
    // even n reads the bit of n + 1 and masks it off.
    bool is_prime(std::uint64_t n) const {
        const std::uint64_t odd_prime = (odd_bits_[n >> 7] >> ((n >> 1) & 63)) & n & 1;
        return (odd_prime | static_cast<std::uint64_t>(n == 2)) != 0;
    }

    // The smallest prime p with from <= p < bound, or bound when there is none; bound must
    // be at most limit(). Reads a word of 64 odd numbers at a time.
    std::uint64_t next_prime(std::uint64_t from, std::uint64_t bound) const;

private:
    std::uint64_t limit_ = 0;
    std::vector<std::uint64_t> odd_bits_;  // bit i (word i / 64, bit i % 64) stands for 2i + 1
};
