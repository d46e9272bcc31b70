#include "bounds/bounds_walk.h"

#include "primes/primality.h"

// The candidate advances by 2 after each test; the step past an upper bound of
// 9223372036854775807 (odd, so the last candidate) would leave the signed 64-bit range,
// and the walk ends there instead.
void walk_primes_between(std::int64_t& candidate, std::int64_t upper, int count_only, std::int64_t& found,
                         const PrimeSink& sink) {
    while (candidate <= 3 && candidate <= upper) {
        if (candidate == 2 || candidate == 3) {
            ++found;
            if (count_only == 0) sink(candidate);
        }
        ++candidate;
    }
    if (candidate > 3 && candidate % 2 == 0) ++candidate;  // even, so below the 64-bit maximum
    while (candidate <= upper) {
        test_value = candidate;
        if (prime_test_value() == 1) {
            ++found;
            if (count_only == 0) sink(candidate);
        }
        if (__builtin_add_overflow(candidate, 2, &candidate)) {
            candidate = upper;
            break;
        }
    }
}
