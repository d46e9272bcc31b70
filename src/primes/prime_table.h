// The table of the primes computed during the run, indexed by rank (2 has rank 1), and
// the one road by which every other module reads or grows it.
//
// Its extent is its last prime P and P's rank, prime_count: every prime up to P belongs
// to it, and no other. Two engines hold it. The literal engine of the reference build
// stores every prime and appends the next one by trial division with the table's own
// primes. The fast engine holds only the frontier (P, its rank once counted) and a few
// checkpoints of rank and value (published prime counts among them): a prime of any rank
// up to prime_count, and the rank of any value up to P, are computed when asked, by prime
// counting or a short sieve from a checkpoint. Both engines grow the table to exactly
// the same extents; the rank of a frontier reached without ranks (a factorisation, a
// bounds walk) is counted only when first asked for.
//
// Nothing beyond the largest prime below 2^63 can enter the table. A request that would
// need it throws PrimeLimitReached before the table changes. The literal engine also
// has a memory budget: PrimeTableFull when its storage is full, the table then holding
// every prime that fits, as the one-prime-at-a-time generator would leave it.
#pragma once

#include "primes/table_basics.h"

#include <cstdint>
#include <memory>

// The engine of a table, chosen once when the session is made: the reference build's
// literal engine, or the fast one.
enum class TableEngine { literal, fast };

// The engine and its state, seen by prime_table.cpp alone.
struct TableEngineState;

// Made by make_prime_table (a literal table needs its storage reserved and seeded), then
// moved, never copied; a table moved from may only be assigned to or destroyed. A table
// made by default is a fast one holding 2 and 3.
struct PrimeTable {
    PrimeTable();
    PrimeTable(PrimeTable&&) noexcept;
    PrimeTable& operator=(PrimeTable&&) noexcept;
    ~PrimeTable();

    std::unique_ptr<TableEngineState> engine;
};

// A table holding 2 and 3, the run's first extent. For the literal engine a positive
// `literal_capacity` caps its storage at that many elements (tests keep runs short with
// it): reaching it behaves as reaching the memory budget.
PrimeTable make_prime_table(TableEngine engine, std::int64_t literal_capacity = 0);

// ---- The walks' road ----
// The walks over the table (primality, factorisation, bounds, concatenations) have twins:
// the literal road, one trial division at a time as the reference build has it, and the
// fast road, which sieves, counts and defers. Both print the same and leave the same
// table; the road is chosen with the table's engine, and each pair of twins meets in
// the one function that reads it.
enum class WalkRoad { literal, fast };
WalkRoad walk_road(const PrimeTable& table);

// ---- Reading ----
// The reads that take a non-const table may count with the fast engine (a rank not yet
// known) and remember what they counted; counting can be stopped by Ctrl-C
// (CommandInterrupted), which leaves the table's extent as it was before the read.

// P, the last prime of the table.
std::int64_t table_last_prime(const PrimeTable& table);

// prime_count, the rank of P (counted now when the frontier moved without ranks).
std::int64_t table_prime_count(PrimeTable& table);

// P^2, saturated at 2^64 - 1: no trial-division walk of an operand below it moves the table
// (a composite stops at its smallest factor, a prime at the first prime above its root).
std::uint64_t table_last_prime_square(const PrimeTable& table);

// Whether the table holds more than its first two primes (prime_count > 2).
inline bool table_beyond_seed(const PrimeTable& table) { return table_last_prime(table) > 3; }

// The prime of rank `rank`, 1 <= rank <= prime_count; 0 for rank 0.
std::int64_t table_prime(PrimeTable& table, std::int64_t rank);

// The rank of the largest prime not above `value` (0 when value < 2), value <= P.
std::int64_t table_rank_at_most(PrimeTable& table, std::int64_t value);

// The primes of ranks from..to (1 <= from, to <= prime_count), increasing, handed to
// `emit` in batches with the rank of each batch's first prime; nothing when to < from.
void for_each_table_prime(PrimeTable& table, std::int64_t from, std::int64_t to, const RankedBatchSink& emit);

// The number of primes in [lo, hi] (0 when hi < lo; any signed 64-bit bounds), the count
// of every command and menu that counts between bounds. The fast engine takes the cheaper
// of sieving the interval and the difference of its ends' ranks, each counted from the
// nearest checkpoint (published or found earlier in the run) or by the counting library,
// and remembers the costly ranks; the literal engine sieves or counts from zero. The
// table's extent does not move: a dialogue that must leave the table where its tests
// would extends it itself.
std::int64_t table_count_primes_in(PrimeTable& table, std::int64_t lo, std::int64_t hi);

// Where the table ends, read without counting. A command that must leave the table as it
// found it (its walks would pass the largest prime below 2^63) reads it first and
// retreats to it at the end.
TableExtent table_extent(const PrimeTable& table);

// ---- Growing ----

// Appends the smallest prime above P.
void next_prime(PrimeTable& table);

// Grows the table until prime_count reaches `rank` (nothing when it has).
void extend_table_to_rank(PrimeTable& table, std::int64_t rank);

// Grows the table until P exceeds `value` (nothing when it does).
void extend_table_past(PrimeTable& table, std::int64_t value);

// As extend_table_past(prime - 1): the table then holds `prime`.
inline void extend_table_to_prime(PrimeTable& table, std::int64_t prime) { extend_table_past(table, prime - 1); }

// Moves the table back so that `prime` (of rank `rank`, 0 when not known) is its last
// prime, as a walk that had stopped there would have left it. Nothing when the table does
// not reach beyond `prime`.
void retreat_table_to(PrimeTable& table, std::int64_t prime, std::int64_t rank);

// Ctrl-C stopped a command whose table had grown beyond what its screen shows. Thrown in
// place of CommandInterrupted, once the output is settled, by the dialogue that knows the
// extent from the last item on its screen (or from where its command began); the main
// menu moves the table back to that extent, the one place where a stopped command's
// table is put back.
struct TablePutBack {
    TableExtent extent;
};
