// The frontier engine. State: P, its rank when counted (0 until then), and checkpoints,
// values whose prime count is known exactly: the published counts and the top prime of
// known_prime_counts.h, which are there from the start, and the former frontiers, the
// answers of the counting library and the costlier counts from a checkpoint, remembered
// on the way. A question near a checkpoint, below it or above, is answered by sieving or
// stepping the short distance to it; any other by the counting library (π(x), the n-th
// prime), which needs no table. The count of an interval is the cheaper of sieving it and
// the difference of its ends' ranks, so a count that ends next to a checkpoint is quick.
#include "primes/fast_prime_table.h"

#include "primes/known_prime_counts.h"
#include "primes/prime_counting.h"
#include "primes/prime_math.h"
#include "runtime/progress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace fast_table {
namespace {

using Checkpoint = FastTable::Checkpoint;

// A rank at most this far from a checkpoint is reached by stepping through the primes in
// between (downwards they are held: 16 MiB at most). A value, or a rank further away, is
// counted from the nearest checkpoint when counting the gap is estimated cheaper than
// π(value) or the n-th prime: up to some 10^9 numbers away at 10^12, 10^11 at 10^18 and
// more next to 2^63, where π takes minutes.
constexpr std::int64_t rank_reach = std::int64_t{1} << 21;

constexpr std::size_t checkpoint_slots = 64;

void remember(FastTable& t, std::int64_t rank, std::int64_t prime) {
    if (rank <= 0) return;
    for (const Checkpoint& c : t.checkpoints)
        if (c.rank == rank) return;
    if (t.checkpoints.size() < checkpoint_slots) {
        t.checkpoints.push_back({rank, prime});
    } else {
        t.checkpoints[t.oldest_checkpoint] = {rank, prime};
        t.oldest_checkpoint = (t.oldest_checkpoint + 1) % checkpoint_slots;
    }
}

// The checkpoint for which `distance` is least, the published ones included.
template <class Distance>
Checkpoint nearest(const FastTable& t, Distance distance) {
    const KnownPrimeCount top = known_prime_counts().back();
    Checkpoint best{top.count, top.value};
    for (const KnownPrimeCount& k : known_prime_counts())
        if (distance(k.count, k.value) < distance(best.rank, best.value)) best = {k.count, k.value};
    for (const Checkpoint& c : t.checkpoints)
        if (distance(c.rank, c.value) < distance(best.rank, best.value)) best = c;
    return best;
}

Checkpoint nearest_by_rank(const FastTable& t, std::int64_t rank) {
    return nearest(t, [rank](std::int64_t r, std::int64_t) { return std::llabs(r - rank); });
}

Checkpoint nearest_by_value(const FastTable& t, std::int64_t value) {
    return nearest(t, [value](std::int64_t, std::int64_t v) { return std::llabs(v - value); });
}

// A bound on the distance that `ranks` consecutive primes next to `prime` can span.
double span_estimate(std::int64_t prime, std::int64_t ranks) {
    const double per_prime = std::log(static_cast<double>(std::max<std::int64_t>(prime, 3))) * 1.3 + 8;
    return per_prime * static_cast<double>(ranks) + 2000;
}

// A bound on the values that `ranks` consecutive primes after `prime` can span.
std::uint64_t span_hint(std::int64_t prime, std::int64_t ranks) {
    const double top = static_cast<double>(prime) + span_estimate(prime, ranks);
    return top >= 9.2e18 ? static_cast<std::uint64_t>(largest_table_prime) : static_cast<std::uint64_t>(top);
}

// The `steps`-th prime above `after` (steps >= 1; `after` need not be prime).
std::int64_t step_forward(std::int64_t after, std::int64_t steps) {
    PrimeRun run(static_cast<std::uint64_t>(after) + 1, span_hint(after, steps));
    std::uint64_t p = 0;
    for (std::int64_t i = 0; i < steps; ++i) {
        p = run.next();
        if (i % 4096 == 4095) progress::checkpoint("primes", static_cast<double>(i), static_cast<double>(steps));
    }
    return static_cast<std::int64_t>(p);
}

// The `steps`-th prime below `below` (steps >= 1, at most π(below - 1); `below` need not
// be prime). The span is estimated, not clipped at the top of the range as the forward
// hint is: next to 2^63 the clipped hint would leave nothing to search.
std::int64_t step_backward(std::int64_t below, std::int64_t steps) {
    if (steps <= 16) {
        auto p = static_cast<std::uint64_t>(below);
        for (std::int64_t i = 0; i < steps; ++i) p = prime_below(p);
        return static_cast<std::int64_t>(p);
    }
    auto span = static_cast<std::int64_t>(span_estimate(below, steps));
    for (;;) {
        const std::int64_t low = span < below - 2 ? below - span : 2;
        std::vector<std::int64_t> primes;
        PrimeRun run(static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(below));
        for (std::uint64_t p = run.next(); p != 0 && static_cast<std::int64_t>(p) < below; p = run.next()) {
            primes.push_back(static_cast<std::int64_t>(p));
            if (primes.size() % 4096 == 0)
                progress::checkpoint("primes", static_cast<double>(p - low), static_cast<double>(below - low));
        }
        if (static_cast<std::int64_t>(primes.size()) >= steps) return primes[primes.size() - static_cast<std::size_t>(steps)];
        span = span < below / 2 ? 2 * span : below;  // from 2 at the latest, where every prime below counts
    }
}

// The prime `rank - c.rank` ranks away from the checkpoint c, at most rank_reach.
std::int64_t step_from(const Checkpoint& c, std::int64_t rank) {
    return rank > c.rank ? step_forward(c.value, rank - c.rank) : step_backward(c.value + 1, c.rank - rank + 1);
}

// About the value of the prime `ranks` ranks away from `value` (either way), from the
// density of the primes halfway there; within the range of the table.
std::int64_t value_estimate(std::int64_t value, std::int64_t ranks) {
    const double v = static_cast<double>(value);
    const double d = static_cast<double>(ranks);
    const double first = v + d * std::log(v);
    const double x = v + d * std::log(std::max((v + first) / 2, 3.0));
    if (x <= static_cast<double>(small_prime_limit)) return static_cast<std::int64_t>(small_prime_limit);
    if (x >= static_cast<double>(largest_table_prime)) return largest_table_prime;
    return static_cast<std::int64_t>(x);
}

// The prime of rank `rank` (beyond the small primes): from the nearest checkpoint when it
// is close enough; further away, whichever costs less: counting the primes from that
// checkpoint to about where the prime lies, then stepping the few ranks left, or the
// library's n-th prime. What was counted is remembered.
std::int64_t prime_of_rank(FastTable& t, std::int64_t rank) {
    const Checkpoint c = nearest_by_rank(t, rank);
    if (std::llabs(c.rank - rank) <= rank_reach) return step_from(c, rank);
    const std::int64_t near = value_estimate(c.value, rank - c.rank);
    const std::int64_t lo = std::min(near, c.value) + 1;
    const std::int64_t hi = std::max(near, c.value);
    if (lo <= hi && count_primes_in_seconds(lo, hi) < prime_pi_seconds(near)) {
        const std::int64_t counted = count_primes_in(lo, hi);
        const Checkpoint at_near{near > c.value ? c.rank + counted : c.rank - counted, near};
        remember(t, at_near.rank, at_near.value);
        if (std::llabs(at_near.rank - rank) <= rank_reach) {
            const std::int64_t prime = step_from(at_near, rank);
            remember(t, rank, prime);
            return prime;
        }
    }
    const std::int64_t prime = nth_prime(rank);
    remember(t, rank, prime);
    return prime;
}

// How π(value) is found, and about how long it takes: at once (the small primes, a
// checkpoint at the value itself, the frontier once counted), by counting the primes
// between the value and the nearest checkpoint, or by the counting library from zero,
// whichever is estimated cheaper.
enum class RankRoad { small, known, from_checkpoint, library };

struct RankPlan {
    RankRoad road;
    Checkpoint from;  // the checkpoint counted from (known: the answer itself)
    double seconds;
};

RankPlan rank_plan(const FastTable& t, std::int64_t value) {
    if (value < static_cast<std::int64_t>(small_prime_limit)) return {RankRoad::small, {}, 0};
    if (value == t.last && t.last_rank != 0) return {RankRoad::known, {t.last_rank, t.last}, 0};
    const Checkpoint c = nearest_by_value(t, value);
    if (c.value == value) return {RankRoad::known, c, 0};
    const double counting = value > c.value ? count_primes_in_seconds(c.value + 1, value)
                                            : count_primes_in_seconds(value + 1, c.value);
    const double library = prime_pi_seconds(value);
    return counting < library ? RankPlan{RankRoad::from_checkpoint, c, counting}
                              : RankPlan{RankRoad::library, c, library};
}

// A rank counted from a checkpoint becomes one itself when counting it again would cost
// more than this; cheaper ones would only push out the costly ones among the 64 slots.
constexpr double worth_remembering_seconds = 0.01;

}  // namespace

std::int64_t prime_count(FastTable& t) {
    if (t.last_rank == 0) {
        t.last_rank = rank_at_most(t, t.last);
        remember(t, t.last_rank, t.last);
    }
    return t.last_rank;
}

std::int64_t rank_at_most(FastTable& t, std::int64_t value) {
    const RankPlan plan = rank_plan(t, value);
    switch (plan.road) {
        case RankRoad::known: return plan.from.rank;
        case RankRoad::small: return prime_pi(value);
        case RankRoad::from_checkpoint: break;
        case RankRoad::library: {
            const std::int64_t rank = prime_pi(value);
            remember(t, rank, static_cast<std::int64_t>(prime_below(static_cast<std::uint64_t>(value) + 1)));
            return rank;
        }
    }
    const Checkpoint& c = plan.from;
    const std::int64_t rank = value >= c.value ? c.rank + count_primes_in(c.value + 1, value)
                                               : c.rank - count_primes_in(value + 1, c.value);
    if (plan.seconds >= worth_remembering_seconds) remember(t, rank, value);
    return rank;
}

std::int64_t count_between(FastTable& t, std::int64_t lo, std::int64_t hi) {
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::min(hi, largest_table_prime);  // no prime lies above it below 2^63
    if (hi < lo) return 0;
    const double by_ranks = rank_plan(t, hi).seconds + rank_plan(t, lo - 1).seconds;
    if (count_primes_in_seconds(lo, hi) <= by_ranks) return count_primes_in(lo, hi);
    const std::int64_t upper = rank_at_most(t, hi);
    return upper - rank_at_most(t, lo - 1);
}

std::int64_t prime_at(FastTable& t, std::int64_t rank) {
    if (rank <= 0) return 0;
    const auto& small = small_primes();
    if (rank <= static_cast<std::int64_t>(small.size())) return small[static_cast<std::size_t>(rank - 1)];
    if (t.last_rank != 0 && rank == t.last_rank) return t.last;
    return prime_of_rank(t, rank);
}

void for_each_prime(FastTable& t, std::int64_t from, std::int64_t to, const RankedBatchSink& emit) {
    if (to < from) return;
    std::array<std::int64_t, PrimeRun::batch_size> batch;
    const std::int64_t first = prime_at(t, from);
    PrimeRun run(static_cast<std::uint64_t>(first), span_hint(first, to - from));
    for (std::int64_t rank = from; rank <= to;) {
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(to - rank + 1, PrimeRun::batch_size));
        const std::size_t n = run.fill(batch.data(), wanted, UINT64_MAX);  // ranks up to P: all exist
        if (n == 0) return;
        emit(rank, {batch.data(), n});
        rank += static_cast<std::int64_t>(n);
    }
}

void retreat_to(FastTable& t, std::int64_t prime, std::int64_t rank) {
    if (prime >= t.last || prime < 3) return;
    if (t.last_rank != 0) remember(t, t.last_rank, t.last);
    t.last = prime;
    t.last_rank = rank;
}

void advance_one(FastTable& t) {
    if (t.last >= largest_table_prime) throw PrimeLimitReached{};
    t.last = static_cast<std::int64_t>(next_prime_above(static_cast<std::uint64_t>(t.last)));
    if (t.last_rank != 0) ++t.last_rank;
}

void extend_to_rank(FastTable& t, std::int64_t rank) {
    if (rank > largest_table_rank) throw PrimeLimitReached{};
    const std::int64_t count = prime_count(t);
    if (rank <= count) return;
    remember(t, count, t.last);
    if (rank <= static_cast<std::int64_t>(small_primes().size()))
        t.last = small_primes()[static_cast<std::size_t>(rank - 1)];
    else
        t.last = prime_of_rank(t, rank);  // the frontier, just remembered, is one of the checkpoints
    t.last_rank = rank;
    remember(t, t.last_rank, t.last);
}

void extend_past(FastTable& t, std::int64_t value) {
    if (t.last > value) return;
    if (value >= largest_table_prime) throw PrimeLimitReached{};
    if (t.last_rank != 0) remember(t, t.last_rank, t.last);
    t.last = static_cast<std::int64_t>(next_prime_above(static_cast<std::uint64_t>(value)));
    t.last_rank = 0;
}

}  // namespace fast_table
