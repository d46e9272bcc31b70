// Filling the bitmap from libprimesieve's iterator, which outruns a sieve of our own
// writing straight into the bits (make bench: micro_bench bitmap).
#include "primes/prime_bitmap.h"

#include "runtime/library_start.h"

#include <primesieve.hpp>

#include <bit>

static_assert(std::endian::native == std::endian::little, "five_odd_numbers reads the words as bytes");

// One word more than the bits need, so that the 8-byte read of five_odd_numbers stays inside.
PrimeBitmap::PrimeBitmap(std::uint64_t first, std::uint64_t limit)
    : first_(first & ~std::uint64_t{127}), limit_(limit), odd_bits_(limit > first_ ? (limit - first_) / 128 + 2 : 2, 0) {
    if (limit <= 3 || limit <= first_) return;  // no odd prime in the window
    start_counting_libraries();
    primesieve::iterator primes(first_ < 3 ? 3 : first_, limit);
    for (std::uint64_t p = primes.next_prime(); p < limit; p = primes.next_prime()) {
        const std::uint64_t bit = (p - first_) >> 1;
        odd_bits_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    }
}

std::uint64_t PrimeBitmap::next_prime(std::uint64_t from, std::uint64_t bound) const {
    if (from <= 2) return bound > 2 ? 2 : bound;
    const std::uint64_t bit_end = bound / 2;  // 2i + 1 < bound exactly when i < bound / 2
    std::uint64_t bit = from / 2;              // the odd number from or from + 1
    if (bit >= bit_end) return bound;
    std::uint64_t word_index = bit >> 6;
    std::uint64_t word = odd_bits_[word_index] & (~std::uint64_t{0} << (bit & 63));
    while (word == 0) {
        if (++word_index << 6 >= bit_end) return bound;
        word = odd_bits_[word_index];
    }
    bit = (word_index << 6) + static_cast<std::uint64_t>(__builtin_ctzll(word));
    return bit < bit_end ? 2 * bit + 1 : bound;
}
