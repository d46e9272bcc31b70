// The prime table's one boundary: every read and every growth goes to the engine of the
// run, the stored literal table or the fast one (fast_prime_table.h). Both refuse,
// before any change, a rank or a value beyond the last prime below 2^63.
#include "primes/prime_table.h"

#include "primes/fast_prime_table.h"
#include "primes/literal_prime_table.h"

bool literal_algorithms = false;
std::int64_t gen_step = 0;
std::int64_t gen_trial_rank = 0;

void seed_prime_table() {
    if (literal_algorithms)
        literal_table::reset(-1);
    else
        fast_table::reset();
}

void restart_prime_table(std::int64_t capacity) {
    if (literal_algorithms)
        literal_table::reset(capacity);
    else
        fast_table::reset();
    gen_step = 0;
    gen_trial_rank = 0;
}

std::int64_t table_last_prime() { return literal_algorithms ? literal_table::last_prime() : fast_table::last_prime(); }

std::uint64_t table_last_prime_square() {
    const auto last = static_cast<std::uint64_t>(table_last_prime());
    std::uint64_t square;
    return __builtin_mul_overflow(last, last, &square) ? UINT64_MAX : square;
}

std::int64_t table_prime_count() {
    return literal_algorithms ? literal_table::prime_count() : fast_table::prime_count();
}

std::int64_t table_prime(std::int64_t rank) {
    if (rank <= 0) return 0;
    return literal_algorithms ? literal_table::prime_at(rank) : fast_table::prime_at(rank);
}

std::int64_t table_rank_at_most(std::int64_t value) {
    return literal_algorithms ? literal_table::rank_at_most(value) : fast_table::rank_at_most(value);
}

void for_each_table_prime(std::int64_t from, std::int64_t to, const RankedBatchSink& emit) {
    if (to < from) return;
    if (literal_algorithms)
        literal_table::for_each_prime(from, to, emit);
    else
        fast_table::for_each_prime(from, to, emit);
}

int next_prime() {
    gen_step = 1;
    if (literal_algorithms) return literal_next_prime();
    fast_table::advance_one();
    return 1;
}

void extend_table_to_rank(std::int64_t rank) {
    if (rank > largest_table_rank) throw PrimeLimitReached{};
    gen_step = 1;
    if (literal_algorithms)
        literal_table::extend_to_rank(rank);
    else
        fast_table::extend_to_rank(rank);
}

void retreat_table_to(std::int64_t prime, std::int64_t rank) {
    if (prime >= table_last_prime() || prime < 3) return;
    if (literal_algorithms)
        literal_table::retreat_to(rank > 0 ? rank : literal_table::rank_at_most(prime));
    else
        fast_table::retreat_to(prime, rank);
}

void extend_table_past(std::int64_t value) {
    if (table_last_prime() > value) return;
    if (value >= largest_table_prime) throw PrimeLimitReached{};
    gen_step = 1;
    if (literal_algorithms)
        literal_table::extend_past(value);
    else
        fast_table::extend_past(value);
}

TableExtent table_extent() {
    return literal_algorithms ? TableExtent{literal_table::last_prime(), literal_table::prime_count()}
                              : fast_table::extent();
}
