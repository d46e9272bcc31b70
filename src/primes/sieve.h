// Segmented sieve of Eratosthenes over the mod-30 wheel: one byte holds the eight
// numbers 30i + {1, 7, 11, 13, 17, 19, 23, 29}. The multiples of 7 to 103 are removed by
// copying periodic patterns, the other sieving primes are crossed off per segment (small
// ones with an unrolled wheel loop, large ones through buckets of the segments they hit).
// Pure: the sieving primes come from the caller (in the program, the prime table itself),
// and nothing outlives a SegmentedSieve object apart from the immutable pattern tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// The largest prime whose multiples the patterns remove; sieving primes up to it are not
// needed (nor read) by the sieve.
inline constexpr std::uint64_t presieved_prime_max = 103;

// Exclusive upper end that every range must respect: [lo, hi) with hi <= 2^63 covers
// every signed 64-bit value.
inline constexpr std::uint64_t sieve_range_end = std::uint64_t{1} << 63;

class SegmentedSieve {
public:
    // Sieves [lo, hi), lo <= hi <= 2^63. `sieving_primes` is an increasing list of the
    // first primes (2, 3, 5, ... with none missing); it must hold every prime up to
    // isqrt(hi - 1) that exceeds presieved_prime_max, and may hold more. Only the primes
    // actually needed are read, and only during construction and next_segment().
    // Throws std::invalid_argument when the range or the list does not fit.
    SegmentedSieve(std::uint64_t lo, std::uint64_t hi, std::span<const std::int64_t> sieving_primes);
    ~SegmentedSieve();
    SegmentedSieve(const SegmentedSieve&) = delete;
    SegmentedSieve& operator=(const SegmentedSieve&) = delete;

    // Sieves the next segment of the range; false when the range is exhausted. Segments
    // come in increasing order and together cover [lo, hi) exactly once.
    bool next_segment();

    // The current segment: its numbers are [segment_low(), segment_high()).
    std::uint64_t segment_low() const;
    std::uint64_t segment_high() const;

    // The number of primes in the current segment.
    std::uint64_t segment_count() const;

    // Writes the current segment's primes, increasing, to out[0 .. segment_count()); out
    // must have room for segment_count() values. Returns the number written.
    std::size_t segment_primes(std::int64_t* out) const;

    // The first `limit` primes of the current segment (all when limit >= segment_count()),
    // returning how many were written; nothing is written past them.
    std::size_t segment_primes(std::int64_t* out, std::size_t limit) const;

    // The largest prime of the current segment, 0 when it holds none.
    std::uint64_t segment_last_prime() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The number of primes in [lo, hi); same preconditions as SegmentedSieve.
std::uint64_t count_primes_between(std::uint64_t lo, std::uint64_t hi,
                                   std::span<const std::int64_t> sieving_primes);

// Calls emit(int64_t prime) for every prime in [lo, hi), increasing; same preconditions
// as SegmentedSieve. Primes are handed over in batches of one segment, so emit may be an
// output routine.
template <class Emit>
void for_each_prime_between(std::uint64_t lo, std::uint64_t hi,
                            std::span<const std::int64_t> sieving_primes, Emit&& emit);

// Appends primes to a table laid out like PrimeTable (element r is the prime of rank r,
// elements 1..count are the first `count` primes, count >= 2). The primes that follow
// table[count] are written at table[count + 1], table[count + 2], ..., in order, as long
// as the rank stays at most max_count and the prime at most max_value; the first prime
// that breaks either limit is not written. Returns the new count. The table itself
// supplies the sieving primes, so it may start from just 2 and 3. max_value is capped
// at 2^63 - 1.
std::int64_t extend_prime_array(std::int64_t* table, std::int64_t count, std::int64_t max_count,
                                std::uint64_t max_value);

// Implementation of the template above.
template <class Emit>
void for_each_prime_between(std::uint64_t lo, std::uint64_t hi,
                            std::span<const std::int64_t> sieving_primes, Emit&& emit) {
    SegmentedSieve sieve(lo, hi, sieving_primes);
    std::unique_ptr<std::int64_t[]> batch;
    std::size_t batch_capacity = 0;
    while (sieve.next_segment()) {
        const std::size_t n = static_cast<std::size_t>(sieve.segment_count());
        if (n > batch_capacity) {
            batch = std::make_unique<std::int64_t[]>(n);
            batch_capacity = n;
        }
        sieve.segment_primes(batch.get());
        for (std::size_t i = 0; i < n; ++i) emit(batch[i]);
    }
}
