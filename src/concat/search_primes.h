// The primality answers of the range search's fast road, for numbers of up to 19 digits:
// a bitmap of every number below a limit, two windows sieved for the stretch of the range
// under way (its values, and the values without their last digit), Miller-Rabin for the
// rest. Answers only: asking never moves the prime table.
#pragma once

#include "primes/prime_bitmap.h"

#include <cstdint>

struct SearchPrimes {
    PrimeBitmap low;       // every number below its limit
    PrimeBitmap values;    // the values of the stretch under way (may be empty)
    PrimeBitmap prefixes;  // the same values divided by 10 (may be empty)

    bool is_prime(std::uint64_t n) const {
        return n < low.limit() ? low.is_prime(n) : is_prime_beyond_low(n);
    }

    // The primes among 10 s, 10 s + 1, ..., 10 s + 9: bit d for 10 s + d; s < 10^18.
    // Above 10 they can only end in 1, 3, 7 or 9, whose bits come from one read.
    unsigned decade(std::uint64_t s) const {
        if (s == 0) return first_decade;
        const std::uint64_t n = 10 * s + 1;
        if (n + 8 < low.limit()) return spread_odd(low.five_odd_numbers(n));
        return decade_beyond_low(s);
    }

    // The primes among the odd numbers 100 h + 1, 100 h + 3, ..., 100 h + 99: bit k for
    // 100 h + 2k + 1 (so bits 5a .. 5a + 4 are those of the decade 10 h + a); h < 10^17.
    std::uint64_t hundred_odd(std::uint64_t h) const {
        const std::uint64_t n = 100 * h + 1;
        if (n + 98 < low.limit()) return low.odd_numbers(n, 50);
        return hundred_odd_beyond_low(h);
    }

    // Bit k of `five` (the odd number 10 s + 2k + 1) becomes bit 2k + 1.
    static unsigned spread_odd(unsigned five) {
        return ((five & 1) << 1) | ((five & 2) << 2) | ((five & 4) << 3) | ((five & 8) << 4) | ((five & 16) << 5);
    }

    static constexpr unsigned first_decade = (1u << 2) | (1u << 3) | (1u << 5) | (1u << 7);

private:
    std::uint64_t hundred_odd_beyond_low(std::uint64_t h) const;
    bool is_prime_beyond_low(std::uint64_t n) const;
    unsigned decade_beyond_low(std::uint64_t s) const;
};

// Sieves the windows for the values 10 first_prefix to 10 last_prefix + 9, when some of
// them lie beyond the low bitmap and sieving costs less than testing them one by one
// (the sieving primes go up to the square root); otherwise leaves the windows empty.
void cover_stretch(SearchPrimes& primes, std::uint64_t first_prefix, std::uint64_t last_prefix);
