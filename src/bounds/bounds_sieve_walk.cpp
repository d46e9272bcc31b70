// The bounds walk without a test per candidate. Which primes the tests find is known
// (the primes of the range); what remains is where they leave the table, which
// bounds_walk_stop names, and what happens when the storage cannot reach that far.
#include "bounds/bounds_sieve_walk.h"

#include "primes/primality.h"
#include "primes/prime_math.h"
#include "primes/prime_table.h"
#include "primes/sieve.h"

#include <vector>

namespace {

// True when `primes` (the first primes, none missing, at least 2 and 3) holds every prime
// up to `root`.
bool holds_primes_through(std::span<const std::int64_t> primes, std::uint64_t root) {
    const auto last = static_cast<std::uint64_t>(primes.back());
    return last >= root || next_prime_above(last) > root;
}

// The primes among the odd candidates first..last (5 <= first <= last), counted and,
// unless count_only, handed to the sink one sieve segment at a time. `divisors` is
// everything the table has generated, at least the primes up to every candidate's stop.
//
// When some candidate is prime, those stops reach every prime up to isqrt(last) (see
// bounds_walk_stop), so the divisors can sieve the range. When they fall short, no
// candidate is prime and there is nothing to sieve: the candidates all have small
// factors, and the primes up to the range's root may be far beyond what the table holds.
std::int64_t sieve_candidates(std::int64_t first, std::int64_t last, std::span<const std::int64_t> divisors,
                              int count_only, const PrimeSink& sink) {
    if (!holds_primes_through(divisors, isqrt_u64(static_cast<std::uint64_t>(last)))) return 0;
    const auto lo = static_cast<std::uint64_t>(first);
    const auto hi = static_cast<std::uint64_t>(last) + 1;  // at most 2^63
    if (count_only != 0) return static_cast<std::int64_t>(count_primes_between(lo, hi, divisors));
    SegmentedSieve sieve(lo, hi, divisors);
    std::vector<std::int64_t> batch;
    std::int64_t found = 0;
    while (sieve.next_segment()) {
        batch.resize(static_cast<std::size_t>(sieve.segment_count()));
        const std::size_t n = sieve.segment_primes(batch.data());
        sink({batch.data(), n});
        found += static_cast<std::int64_t>(n);
    }
    return found;
}

std::span<const std::int64_t> generated_primes() {
    return {PrimeTable.data + 1, static_cast<std::size_t>(generated_count)};
}

}  // namespace

// The tests extend the table, candidate by candidate, to the largest stop among them,
// which bounds_walk_stop names; the table is extended to it at once. When the storage
// cannot hold the primes up to that stop, the tests get as far as the first candidate
// whose stop lies beyond the largest prime that fits (bounds_walk_first_past), each
// earlier one finding room; that candidate's test fills the storage and throws
// PrimeTableFull. The candidates before it are sieved here and that test is left to the
// caller, so the primes printed and the table left behind are the same.
bool sieve_walk_primes_between(std::int64_t& candidate, std::int64_t upper, int count_only, std::int64_t& found,
                               const PrimeSink& sink) {
    const std::int64_t first = candidate;
    const std::int64_t last = upper % 2 != 0 ? upper : upper - 1;
    const std::uint64_t stop = bounds_walk_stop(first, upper);
    gen_step = 1;
    const std::span<const std::int64_t> divisors = divisors_through(stop);
    if (!divisors.empty()) {
        extend_table_to_prime(static_cast<std::int64_t>(stop));  // the primes are there: no throw
        found += sieve_candidates(first, last, divisors, count_only, sink);
        test_value = last;
        candidate = last <= INT64_MAX - 2 ? last + 2 : upper;
        return true;
    }
    // The storage is now full of primes, up to the largest prime that fits.
    const auto limit_prime = static_cast<std::uint64_t>(PrimeTable[generated_count]);
    const std::int64_t blocked = bounds_walk_first_past(first, upper, limit_prime);
    if (blocked == 0) return false;  // the stop fits after all: the tests settle it
    if (blocked > first) found += sieve_candidates(first, blocked - 2, generated_primes(), count_only, sink);
    candidate = blocked;
    return false;
}
