// The frontier engine. State: P, its rank when counted (0 until then), and checkpoints,
// pairs of rank and prime known exactly (former frontiers, answers of the counting
// library). A question near a checkpoint is answered by sieving the short distance to
// it; any other by the counting library (π(x), the n-th prime), which needs no table.
//
// A command interrupted while it counts the rank of a frontier that it moved itself puts
// the frontier back where the command found it: the table is then as before the command,
// and the next command need not count that rank again before it can answer.
#include "primes/fast_prime_table.h"

#include "primes/prime_counting.h"
#include "primes/prime_math.h"
#include "runtime/progress.h"

#include <limits>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace fast_table {
namespace {

struct Checkpoint {
    std::int64_t rank;
    std::int64_t prime;
};

std::int64_t last = 3;
std::int64_t last_rank = 2;  // 0: not counted since P last moved

// The frontier as the current command found it, kept when the command first moves it
// without ranks.
struct FoundFrontier {
    std::int64_t last;
    std::int64_t rank;
    std::uint64_t command;
};
constexpr std::uint64_t no_command = std::numeric_limits<std::uint64_t>::max();
FoundFrontier found{3, 2, no_command};

constexpr std::size_t checkpoint_slots = 64;
std::vector<Checkpoint> checkpoints;
std::size_t oldest_checkpoint = 0;

// A rank at most this far from a checkpoint is reached by stepping through the primes in
// between; a value at most this far is counted by sieving the gap.
constexpr std::int64_t rank_reach = std::int64_t{1} << 21;
constexpr std::int64_t value_reach = std::int64_t{1} << 27;

void remember(std::int64_t rank, std::int64_t prime) {
    if (rank <= 0) return;
    for (const Checkpoint& c : checkpoints)
        if (c.rank == rank) return;
    if (checkpoints.size() < checkpoint_slots) {
        checkpoints.push_back({rank, prime});
    } else {
        checkpoints[oldest_checkpoint] = {rank, prime};
        oldest_checkpoint = (oldest_checkpoint + 1) % checkpoint_slots;
    }
}

const Checkpoint* nearest_by_rank(std::int64_t rank) {
    const Checkpoint* best = nullptr;
    for (const Checkpoint& c : checkpoints)
        if (best == nullptr || std::llabs(c.rank - rank) < std::llabs(best->rank - rank)) best = &c;
    return best;
}

const Checkpoint* nearest_by_value(std::int64_t value) {
    const Checkpoint* best = nullptr;
    for (const Checkpoint& c : checkpoints)
        if (best == nullptr || std::llabs(c.prime - value) < std::llabs(best->prime - value)) best = &c;
    return best;
}

// A bound on the values that `ranks` consecutive primes after `prime` can span.
std::uint64_t span_hint(std::int64_t prime, std::int64_t ranks) {
    const double per_prime = std::log(static_cast<double>(std::max<std::int64_t>(prime, 3))) * 1.3 + 8;
    const double span = per_prime * static_cast<double>(ranks) + 2000;
    const double top = static_cast<double>(prime) + span;
    return top >= 9.2e18 ? static_cast<std::uint64_t>(largest_table_prime) : static_cast<std::uint64_t>(top);
}

// The prime `steps` ranks after `prime` (steps >= 0).
std::int64_t step_forward(std::int64_t prime, std::int64_t steps) {
    if (steps == 0) return prime;
    PrimeRun run(static_cast<std::uint64_t>(prime) + 1, span_hint(prime, steps));
    std::uint64_t p = 0;
    for (std::int64_t i = 0; i < steps; ++i) {
        p = run.next();
        if (i % 4096 == 4095) progress::checkpoint("primes", static_cast<double>(i), static_cast<double>(steps));
    }
    return static_cast<std::int64_t>(p);
}

// The prime `steps` ranks before `prime` (steps >= 0, the rank of `prime` above steps).
std::int64_t step_backward(std::int64_t prime, std::int64_t steps) {
    if (steps == 0) return prime;
    if (steps <= 16) {
        auto p = static_cast<std::uint64_t>(prime);
        for (std::int64_t i = 0; i < steps; ++i) p = prime_below(p);
        return static_cast<std::int64_t>(p);
    }
    std::int64_t span = static_cast<std::int64_t>(span_hint(prime, steps)) - prime;
    for (;;) {
        const std::int64_t low = std::max<std::int64_t>(2, prime - span);
        std::vector<std::int64_t> primes;
        PrimeRun run(static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(prime));
        for (std::uint64_t p = run.next(); p != 0 && static_cast<std::int64_t>(p) < prime; p = run.next()) {
            primes.push_back(static_cast<std::int64_t>(p));
            if (primes.size() % 4096 == 0)
                progress::checkpoint("primes", static_cast<double>(p - low), static_cast<double>(prime - low));
        }
        if (static_cast<std::int64_t>(primes.size()) >= steps) return primes[primes.size() - static_cast<std::size_t>(steps)];
        span *= 2;
    }
}

}  // namespace

void reset() {
    last = 3;
    last_rank = 2;
    found = {3, 2, no_command};
    checkpoints.clear();
    oldest_checkpoint = 0;
}

std::int64_t last_prime() { return last; }

std::int64_t prime_count() {
    if (last_rank == 0) {
        try {
            last_rank = rank_at_most(last);
        } catch (const CommandInterrupted&) {
            if (found.command == command_serial) {
                last = found.last;
                last_rank = found.rank;
            }
            throw;
        }
        remember(last_rank, last);
    }
    return last_rank;
}

std::int64_t rank_at_most(std::int64_t value) {
    if (value < static_cast<std::int64_t>(small_prime_limit)) return prime_pi(value);
    if (value == last && last_rank != 0) return last_rank;
    if (const Checkpoint* c = nearest_by_value(value); c != nullptr && std::llabs(c->prime - value) <= value_reach) {
        if (value >= c->prime) return c->rank + count_primes_in(c->prime + 1, value);
        return c->rank - count_primes_in(value + 1, c->prime);
    }
    const std::int64_t rank = prime_pi(value);
    remember(rank, static_cast<std::int64_t>(prime_below(static_cast<std::uint64_t>(value) + 1)));
    return rank;
}

std::int64_t prime_at(std::int64_t rank) {
    if (rank <= 0) return 0;
    const auto& small = small_primes();
    if (rank <= static_cast<std::int64_t>(small.size())) return small[static_cast<std::size_t>(rank - 1)];
    if (last_rank != 0 && rank == last_rank) return last;
    if (const Checkpoint* c = nearest_by_rank(rank); c != nullptr && std::llabs(c->rank - rank) <= rank_reach) {
        return rank >= c->rank ? step_forward(c->prime, rank - c->rank) : step_backward(c->prime, c->rank - rank);
    }
    const std::int64_t prime = nth_prime(rank);
    remember(rank, prime);
    return prime;
}

void for_each_prime(std::int64_t from, std::int64_t to, const RankedBatchSink& emit) {
    if (to < from) return;
    std::array<std::int64_t, PrimeRun::batch_size> batch;
    const std::int64_t first = prime_at(from);
    PrimeRun run(static_cast<std::uint64_t>(first), span_hint(first, to - from));
    for (std::int64_t rank = from; rank <= to;) {
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(to - rank + 1, PrimeRun::batch_size));
        const std::size_t n = run.fill(batch.data(), wanted, UINT64_MAX);  // ranks up to P: all exist
        if (n == 0) return;
        emit(rank, {batch.data(), n});
        rank += static_cast<std::int64_t>(n);
    }
}

void retreat_to(std::int64_t prime, std::int64_t rank) {
    if (prime >= last || prime < 3) return;
    if (last_rank != 0) remember(last_rank, last);
    last = prime;
    last_rank = rank;
}

void advance_one() {
    if (last >= largest_table_prime) throw PrimeLimitReached{};
    last = static_cast<std::int64_t>(next_prime_above(static_cast<std::uint64_t>(last)));
    if (last_rank != 0) ++last_rank;
}

void extend_to_rank(std::int64_t rank) {
    if (rank > largest_table_rank) throw PrimeLimitReached{};
    const std::int64_t count = prime_count();
    if (rank <= count) return;
    remember(count, last);
    if (rank <= static_cast<std::int64_t>(small_primes().size()))
        last = small_primes()[static_cast<std::size_t>(rank - 1)];
    else
        last = rank - count <= rank_reach ? step_forward(last, rank - count) : nth_prime(rank);
    last_rank = rank;
    remember(last_rank, last);
}

void extend_past(std::int64_t value) {
    if (last > value) return;
    if (value >= largest_table_prime) throw PrimeLimitReached{};
    if (last_rank != 0) remember(last_rank, last);
    if (found.command != command_serial) found = {last, last_rank, command_serial};
    last = static_cast<std::int64_t>(next_prime_above(static_cast<std::uint64_t>(value)));
    last_rank = 0;
}

}  // namespace fast_table
