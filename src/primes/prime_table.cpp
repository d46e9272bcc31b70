// The prime table's one boundary: every read and every growth goes to the table's engine,
// the stored literal table or the fast one (fast_prime_table.h). Both refuse, before any
// change, a rank or a value beyond the last prime below 2^63.
#include "primes/prime_table.h"

#include "primes/fast_prime_table.h"
#include "primes/literal_prime_table.h"
#include "primes/prime_counting.h"

// Holds the states of both engines side by side behind one tag, and the functions below read that
// tag on each call to pick the engine that answers. The table functions keep no primes of their
// own: they settle empty ranges, ranks below 1 and limits where they can, then forward to the
// literal or the fast namespace. The tag is set in make_prime_table before any prime is read or
// added, since the two states are never synchronised with each other.
struct TableEngineState {
    TableEngine engine = TableEngine::fast;
    LiteralTable literal;  // the literal engine's primes; unused by the fast engine
    FastTable fast;        // the fast engine's frontier; unused by the literal engine
};

// The special members are defined here because unique_ptr needs the complete TableEngineState to
// destroy it. A move leaves the source's engine null, and the accessors below dereference it
// unchecked.
PrimeTable::PrimeTable() : engine(std::make_unique<TableEngineState>()) {}
PrimeTable::PrimeTable(PrimeTable&&) noexcept = default;
PrimeTable& PrimeTable::operator=(PrimeTable&&) noexcept = default;
PrimeTable::~PrimeTable() = default;

namespace {

bool uses_literal_engine(const PrimeTable& table) { return table.engine->engine == TableEngine::literal; }
// A const table still yields a mutable engine: the constness of a unique_ptr does not reach what
// it points to.
LiteralTable& literal_of(const PrimeTable& table) { return table.engine->literal; }
FastTable& fast_of(const PrimeTable& table) { return table.engine->fast; }

}  // namespace

PrimeTable make_prime_table(TableEngine engine, std::int64_t literal_capacity) {
    PrimeTable table;
    table.engine->engine = engine;
    if (engine == TableEngine::literal) {
        // The cap goes in before seed runs, so that seeding already sees it; the fast engine
        // ignores literal_capacity.
        literal_of(table).capacity_cap = literal_capacity;
        literal_table::seed(literal_of(table));
    }
    return table;
}

WalkRoad walk_road(const PrimeTable& table) { return uses_literal_engine(table) ? WalkRoad::literal : WalkRoad::fast; }

std::int64_t table_last_prime(const PrimeTable& table) {
    return uses_literal_engine(table) ? literal_table::last_prime(literal_of(table)) : fast_of(table).last;
}

std::uint64_t table_last_prime_square(const PrimeTable& table) {
    const auto last = static_cast<std::uint64_t>(table_last_prime(table));
    std::uint64_t square;
    // P = 7 gives 49; from P = 2^32 upwards the product no longer fits in 64 bits and UINT64_MAX
    // is returned instead.
    return __builtin_mul_overflow(last, last, &square) ? UINT64_MAX : square;
}

std::int64_t table_prime_count(PrimeTable& table) {
    return uses_literal_engine(table) ? literal_of(table).prime_count : fast_table::prime_count(fast_of(table));
}

std::int64_t table_prime(PrimeTable& table, std::int64_t rank) {
    if (rank <= 0) return 0;
    return uses_literal_engine(table) ? literal_table::prime_at(literal_of(table), rank)
                                      : fast_table::prime_at(fast_of(table), rank);
}

std::int64_t table_rank_at_most(PrimeTable& table, std::int64_t value) {
    return uses_literal_engine(table) ? literal_table::rank_at_most(literal_of(table), value)
                                      : fast_table::rank_at_most(fast_of(table), value);
}

void for_each_table_prime(PrimeTable& table, std::int64_t from, std::int64_t to, const RankedBatchSink& emit) {
    if (to < from) return;
    if (uses_literal_engine(table))
        literal_table::for_each_prime(literal_of(table), from, to, emit);
    else
        fast_table::for_each_prime(fast_of(table), from, to, emit);
}

std::int64_t table_count_primes_in(PrimeTable& table, std::int64_t lo, std::int64_t hi) {
    // The literal branch passes only the bounds, so its count does not depend on how far the table
    // reaches.
    return uses_literal_engine(table) ? count_primes_in(lo, hi) : fast_table::count_between(fast_of(table), lo, hi);
}

TableExtent table_extent(const PrimeTable& table) {
    // The fast rank is copied as stored, whereas table_prime_count goes through
    // fast_table::prime_count; it may therefore be one not yet counted.
    return uses_literal_engine(table)
               ? TableExtent{literal_table::last_prime(literal_of(table)), literal_of(table).prime_count}
               : TableExtent{fast_of(table).last, fast_of(table).last_rank};
}

void next_prime(PrimeTable& table) {
    if (uses_literal_engine(table))
        literal_table::append_next_prime(literal_of(table));
    else
        fast_table::advance_one(fast_of(table));
}

void extend_table_to_rank(PrimeTable& table, std::int64_t rank) {
    if (rank > largest_table_rank) throw PrimeLimitReached{};
    if (uses_literal_engine(table))
        literal_table::extend_to_rank(literal_of(table), rank);
    else
        fast_table::extend_to_rank(fast_of(table), rank);
}

void extend_table_past(PrimeTable& table, std::int64_t value) {
    // This test comes first so that a value already passed never throws. With P = 7, value 6
    // returns here, while value 7 grows the table to 11.
    if (table_last_prime(table) > value) return;
    // Equality is refused too, as passing the largest prime would need a larger one; one less is
    // accepted, which lets extend_table_to_prime reach that prime.
    if (value >= largest_table_prime) throw PrimeLimitReached{};
    if (uses_literal_engine(table))
        literal_table::extend_past(literal_of(table), value);
    else
        fast_table::extend_past(fast_of(table), value);
}

void retreat_table_to(PrimeTable& table, std::int64_t prime, std::int64_t rank) {
    // A prime below 3 is ignored, so the seed primes 2 and 3 always stay.
    if (prime >= table_last_prime(table) || prime < 3) return;
    if (uses_literal_engine(table))
        literal_table::retreat_to(literal_of(table),
                                  rank > 0 ? rank : literal_table::rank_at_most(literal_of(table), prime));
    else
        fast_table::retreat_to(fast_of(table), prime, rank);
}
