// The bounds walk without a test per candidate. Which primes the tests find is known (the
// primes of the range); what remains is where they leave the table, which
// bounds_walk_stop names.
#include "bounds/fast_bounds_walk.h"

#include "primes/primality.h"
#include "primes/primality_stops.h"
#include "primes/prime_counting.h"
#include "primes/prime_math.h"
#include "primes/prime_table.h"
#include "runtime/progress.h"

#include <array>

// The bounds walk tests every odd c from max(lo, 5) to hi, and the table ends at the
// largest stop among them. Let P be the largest prime candidate. For a prime candidate
// c < P the stop is the first prime above the double root of c, and that root does not
// decrease with c. For a composite candidate c < P the stop is its smallest factor,
// at most isqrt(c) <= isqrt(P) <= double_root(P) + 1, hence at most the first prime above
// double_root(P), which is P's stop. So only P and the composites above it matter: the
// walk from hi downwards to the first prime candidate finds them all.
//
// That stop also reaches isqrt(hi): P's stop is at least isqrt(P), and a prime r with
// isqrt(P) < r <= isqrt(hi) has its square, odd and composite, among the candidates
// above P, with r as its stop.
std::uint64_t bounds_walk_stop(std::int64_t lo, std::int64_t hi) {
    const std::int64_t first = std::max<std::int64_t>(lo, 5);
    std::int64_t c = hi % 2 != 0 ? hi : hi - 1;
    std::uint64_t furthest = 0;
    for (; c >= first; c -= 2) {
        const TrialStop t = value_test_stop(c);
        furthest = std::max(furthest, t.stop);
        if (t.is_prime) break;
    }
    return furthest;
}

namespace {

// The primes of [first, last], handed to the sink a batch at a time.
std::int64_t stream_primes(std::int64_t first, std::int64_t last, const PrimeSink& sink) {
    std::array<std::int64_t, PrimeRun::batch_size> batch;
    PrimeRun run(static_cast<std::uint64_t>(first), static_cast<std::uint64_t>(last));
    std::int64_t found = 0;
    for (;;) {
        const std::size_t n = run.fill(batch.data(), batch.size(), static_cast<std::uint64_t>(last));
        sink({batch.data(), n});
        found += static_cast<std::int64_t>(n);
        if (n < batch.size()) return found;
        progress::checkpoint("primes", static_cast<double>(batch[n - 1]) - static_cast<double>(first),
                             static_cast<double>(last) - static_cast<double>(first));
    }
}

}  // namespace

void fast_walk_primes_between(PrimeTable& table, std::int64_t& candidate, std::int64_t upper, int count_only,
                              std::int64_t& found, const PrimeSink& sink) {
    const std::int64_t first = candidate;
    const std::int64_t last = upper % 2 != 0 ? upper : upper - 1;
    const std::uint64_t stop = bounds_walk_stop(first, upper);
    if (stop != 0) extend_table_to_prime(table, static_cast<std::int64_t>(stop));
    if (count_only != 0)
        found += table_count_primes_in(table, first, last);
    else
        found += stream_primes(first, last, sink);
    candidate = last <= INT64_MAX - 2 ? last + 2 : upper;
}
