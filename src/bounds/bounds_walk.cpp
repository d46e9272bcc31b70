#include "bounds/bounds_walk.h"

#include "bounds/fast_bounds_walk.h"
#include "primes/primality.h"
#include "primes/prime_table.h"
#include "runtime/progress.h"

namespace {

// The test of every odd candidate from `candidate` on. The candidate advances by 2 after
// each test; the step past an upper bound of 9223372036854775807 (odd, so the last
// candidate) would leave the signed 64-bit range, and the walk ends there instead. The
// walk may be interrupted between two tests, every 1024 candidates.
void literal_walk_primes_between(PrimeTable& table, std::int64_t& candidate, std::int64_t upper, int count_only,
                                 std::int64_t& found, const PrimeSink& sink) {
    const std::int64_t first = candidate;
    while (candidate <= upper) {
        if ((candidate & 2047) == 1)
            progress::checkpoint("primes", static_cast<double>(candidate - first), static_cast<double>(upper - first));
        if (literal_prime_test_value(table, candidate) == 1) {
            ++found;
            if (count_only == 0) sink({&candidate, 1});
        }
        if (__builtin_add_overflow(candidate, 2, &candidate)) {
            candidate = upper;
            break;
        }
    }
}

}  // namespace

void walk_primes_between(PrimeTable& table, std::int64_t& candidate, std::int64_t upper, int count_only,
                         std::int64_t& found, const PrimeSink& sink) {
    while (candidate <= 3 && candidate <= upper) {
        if (candidate == 2 || candidate == 3) {
            ++found;
            if (count_only == 0) sink({&candidate, 1});
        }
        ++candidate;
    }
    if (candidate > 3 && candidate % 2 == 0) ++candidate;  // even, so below the 64-bit maximum
    if (walk_road(table) == WalkRoad::literal)
        literal_walk_primes_between(table, candidate, upper, count_only, found, sink);
    else if (candidate <= upper)
        fast_walk_primes_between(table, candidate, upper, count_only, found, sink);
}
