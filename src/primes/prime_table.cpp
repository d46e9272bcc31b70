// The prime table's one boundary: every read and every growth goes to the table's engine,
// the stored literal table or the fast one (fast_prime_table.h). Both refuse, before any
// change, a rank or a value beyond the last prime below 2^63.
#include "primes/prime_table.h"

PrimeTable make_prime_table(TableEngine engine, std::int64_t literal_capacity) {
    PrimeTable table;
    table.engine = engine;
    if (engine == TableEngine::literal) {
        table.literal.capacity_cap = literal_capacity;
        literal_table::seed(table.literal);
    }
    return table;
}

std::int64_t table_last_prime(const PrimeTable& table) {
    return uses_literal_engine(table) ? literal_table::last_prime(table.literal) : table.fast.last;
}

std::uint64_t table_last_prime_square(const PrimeTable& table) {
    const auto last = static_cast<std::uint64_t>(table_last_prime(table));
    std::uint64_t square;
    return __builtin_mul_overflow(last, last, &square) ? UINT64_MAX : square;
}

std::int64_t table_prime_count(PrimeTable& table) {
    return uses_literal_engine(table) ? table.literal.prime_count : fast_table::prime_count(table.fast);
}

std::int64_t table_prime(PrimeTable& table, std::int64_t rank) {
    if (rank <= 0) return 0;
    return uses_literal_engine(table) ? literal_table::prime_at(table.literal, rank) : fast_table::prime_at(table.fast, rank);
}

std::int64_t table_rank_at_most(PrimeTable& table, std::int64_t value) {
    return uses_literal_engine(table) ? literal_table::rank_at_most(table.literal, value)
                                      : fast_table::rank_at_most(table.fast, value);
}

void for_each_table_prime(PrimeTable& table, std::int64_t from, std::int64_t to, const RankedBatchSink& emit) {
    if (to < from) return;
    if (uses_literal_engine(table))
        literal_table::for_each_prime(table.literal, from, to, emit);
    else
        fast_table::for_each_prime(table.fast, from, to, emit);
}

TableExtent table_extent(const PrimeTable& table) {
    return uses_literal_engine(table) ? TableExtent{literal_table::last_prime(table.literal), table.literal.prime_count}
                                      : TableExtent{table.fast.last, table.fast.last_rank};
}

void next_prime(PrimeTable& table) {
    if (uses_literal_engine(table))
        literal_table::append_next_prime(table.literal);
    else
        fast_table::advance_one(table.fast);
}

void extend_table_to_rank(PrimeTable& table, std::int64_t rank) {
    if (rank > largest_table_rank) throw PrimeLimitReached{};
    if (uses_literal_engine(table))
        literal_table::extend_to_rank(table.literal, rank);
    else
        fast_table::extend_to_rank(table.fast, rank);
}

void extend_table_past(PrimeTable& table, std::int64_t value) {
    if (table_last_prime(table) > value) return;
    if (value >= largest_table_prime) throw PrimeLimitReached{};
    if (uses_literal_engine(table))
        literal_table::extend_past(table.literal, value);
    else
        fast_table::extend_past(table.fast, value);
}

void retreat_table_to(PrimeTable& table, std::int64_t prime, std::int64_t rank) {
    if (prime >= table_last_prime(table) || prime < 3) return;
    if (uses_literal_engine(table))
        literal_table::retreat_to(table.literal, rank > 0 ? rank : literal_table::rank_at_most(table.literal, prime));
    else
        fast_table::retreat_to(table.fast, prime, rank);
}
