// A read-only primality table for every number of a window [first, limit): one bit per odd
// number, filled once from a prime sieve. A lookup costs a shift and a mask where a
// Miller-Rabin test costs hundreds of multiplications; the concatenation search asks
// dozens of such questions per value. Pure: it knows nothing of the prime table.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

class PrimeBitmap {
public:
    // The empty bitmap: limit() is 0 and no number may be looked up.
    PrimeBitmap() = default;

    // Marks the primes below `limit` (limit <= 2^63).
    explicit PrimeBitmap(std::uint64_t limit) : PrimeBitmap(0, limit) {}

    // Marks the primes from `first` (rounded down to a multiple of 128, so that a number
    // and its bit share their parity and their place in a word) to below `limit`.
    PrimeBitmap(std::uint64_t first, std::uint64_t limit);

    // Every number from first() to below limit() can be looked up.
    std::uint64_t first() const { return first_; }
    std::uint64_t limit() const { return limit_; }
    bool holds(std::uint64_t from, std::uint64_t to) const { return first_ <= from && to <= limit_ && from <= to; }

    // Whether n is prime; first() <= n < limit(). Without a branch on the parity: an
    // even n reads the bit of n + 1 and masks it off.
    bool is_prime(std::uint64_t n) const {
        const std::uint64_t i = n - first_;
        const std::uint64_t odd_prime = (odd_bits_[i >> 7] >> ((i >> 1) & 63)) & n & 1;
        return (odd_prime | static_cast<std::uint64_t>(n == 2)) != 0;
    }

    // Bit k (k < count <= 57) tells whether the odd number n + 2k is prime; n odd,
    // first() <= n and n + 2 (count - 1) < limit(). One unaligned read of 8 bytes.
    std::uint64_t odd_numbers(std::uint64_t n, int count) const {
        const std::uint64_t bit = (n - first_) >> 1;
        std::uint64_t bytes;
        std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(odd_bits_.data()) + (bit >> 3), sizeof bytes);
        return (bytes >> (bit & 7)) & ((std::uint64_t{1} << count) - 1);
    }
    unsigned five_odd_numbers(std::uint64_t n) const { return static_cast<unsigned>(odd_numbers(n, 5)); }

    // The smallest prime p with from <= p < bound, or bound when there is none; bound must
    // be at most limit(). Reads a word of 64 odd numbers at a time. first() must be 0.
    std::uint64_t next_prime(std::uint64_t from, std::uint64_t bound) const;

private:
    std::uint64_t first_ = 0;
    std::uint64_t limit_ = 0;
    std::vector<std::uint64_t> odd_bits_;  // bit i (word i / 64, bit i % 64) stands for first + 2i + 1
};
