// The decomposition procedure shared by the one-number analysis and the range search:
// the scan that builds the piece table, then the depth-first walk that completes every
// cut of the digits into prime pieces, in a fixed order. No I/O and no globals: the
// piece test, the caller's action and the counters are all passed in (the walk only
// checks for Ctrl-C now and then, since one number may have billions of decompositions). The piece test and
// the row lookup are template parameters so that neither costs an indirect call.
#pragma once

#include "concat/decomposition_tables.h"
#include "runtime/progress.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>

// Whether the piece of `length` digits that begins at `first_position` is prime. Any
// callable of this shape serves as a piece test; this is the type-erased one.
using PieceTest = std::function<bool(int first_position, int length)>;

// Run on each completed decomposition (chain levels 1..chain_depth of the tables);
// answering true ends the walk.
using ChainAction = std::function<bool(const DecompositionTables& tables, int chain_depth)>;

// The counters of one analysis, bound to the fields of the caller's analysis.
struct WalkCounters {
    std::int64_t& found_count;
    int& row_count;
    int& scan_stopped;
};

// How the piece table is built.
//   full: the program's scan (scan_pieces), complete before the walk begins.
//   on_demand: no scan. The row of a position is filled (all its lengths tested, shortest
//     first) when the walk first reaches that position; row r is then the row of
//     position r. Only for a number none of whose piece tests can extend the prime table:
//     the tests left out are then unobservable, and the walk, which sees the same lengths
//     at every position it reaches, completes the same decompositions in the same order.
//     row_count and scan_stopped are left at 0.
enum class PieceScan { full, on_demand };

// Tests the pieces at `position` of digits[1..n] in increasing order of length and stores
// the prime lengths in line `row` of row_lengths, closed by a 0; returns their number.
template <class Test>
int fill_row(DecompositionTables& tables, int row, int position, int n, Test& is_prime_piece) {
    int k = 0;
    for (int length = 1; length <= n - position + 1; ++length)
        if (is_prime_piece(position, length)) tables.row_length(row, ++k) = length;
    tables.row_length(row, k + 1) = 0;
    return k;
}

// Builds the piece table of digits[1..n]: positions in increasing order, lengths in
// increasing order within a position, every piece tested, except that the scan ends
// after position 1 when no prime piece begins there. Needs n <= tables.capacity.
//
// The set of pieces tested is part of the behaviour: each test may extend the prime
// table, so every piece of every position is tested, whether or not it can belong to a
// decomposition, and the order is the program's (position, then length).
template <class Test>
void scan_pieces(DecompositionTables& tables, int n, int& row_count, int& scan_stopped, Test&& is_prime_piece) {
    row_count = 0;
    scan_stopped = 0;
    for (int p = 1; p <= n && scan_stopped == 0; ++p) {
        if (fill_row(tables, row_count + 1, p, n, is_prime_piece) > 0)
            tables.row_start[++row_count] = p;
        else if (p == 1)
            scan_stopped = 1;
    }
    tables.row_start[row_count + 1] = 0;
}

// The row lookup of a scanned table: rows come in increasing order of position, so the
// row of `position` is searched for upwards from the row after `from_row`.
inline auto scanned_row_at(const DecompositionTables& tables) {
    return [row_start = tables.row_start.data()](int position, int from_row) {
        int j = from_row + 1;
        while (row_start[j] != 0 && row_start[j] < position) ++j;
        return row_start[j] == position ? j : 0;
    };
}

// Walks the piece table depth first, shorter piece first: adds 1 to found_count and runs
// `on_decomposition` for each decomposition, until the walk is over (chain_depth 0) or the
// action ends it. row_at(position, from_row) is the row that begins at `position`, 0 when
// no prime piece begins there; from_row is the row of the deepest level of the chain (0
// for position 1), which begins before `position`.
//
// The chain is a stack of (row, index of length) pairs. A complete chain, or one that no
// row continues, gives way to the next longer piece at the deepest level that has one;
// this yields the decompositions in increasing lexicographic order of their length
// sequences, each exactly once.
//
// The count lives in a local during the walk (the field it is bound to would otherwise be
// read and written at every step) and is stored back before each action, which may read it.
template <class RowAt>
void walk_decompositions(DecompositionTables& tables, int n, WalkCounters counters, RowAt&& row_at,
                         const ChainAction& on_decomposition) {
    const int first_row = row_at(1, 0);
    if (first_row == 0) return;
    int* const chain_row = tables.chain_row.data();
    int* const chain_choice = tables.chain_choice.data();
    std::int64_t found = counters.found_count;
    int depth = 1;
    chain_row[1] = first_row;
    chain_choice[1] = 1;
    int covered = tables.row_length(first_row, 1);

    // Drops the deepest level; `covered` keeps its value once the chain is empty.
    auto drop_level = [&] {
        const int dropped = tables.row_length(chain_row[depth], chain_choice[depth]);
        --depth;
        if (depth > 0) covered -= dropped;
    };

    bool ended = false;
    std::uint32_t steps = 0;
    while (depth != 0 && !ended) {
        if ((++steps & 0x3fff) == 0) progress::checkpoint_at("decompositions", found);
        if (covered == n) {
            counters.found_count = ++found;
            ended = on_decomposition(tables, depth);
            drop_level();
        } else {
            const int j = row_at(covered + 1, chain_row[depth]);
            if (j != 0) {
                ++depth;
                chain_row[depth] = j;
                chain_choice[depth] = 1;
                covered += tables.row_length(j, 1);
                continue;
            }
        }
        while (depth != 0 && tables.row_length(chain_row[depth], chain_choice[depth] + 1) == 0) drop_level();
        if (depth > 0) {
            const int row = chain_row[depth];
            const int choice = chain_choice[depth];
            covered = covered - tables.row_length(row, choice) + tables.row_length(row, choice + 1);
            chain_choice[depth] = choice + 1;
        }
    }
}

// The whole procedure on digits[1..n], which the caller has filled (load_digits) after
// setting found_count to 0: the piece table as `scan` says, then `after_scan` (may be
// empty), then the walk.
template <class Test>
void enumerate_decompositions(DecompositionTables& tables, int n, WalkCounters counters, Test&& is_prime_piece,
                              const std::function<void()>& after_scan, const ChainAction& on_decomposition,
                              PieceScan scan = PieceScan::full) {
    assert(n >= 0 && n <= tables.capacity);
    if (scan == PieceScan::full) {
        scan_pieces(tables, n, counters.row_count, counters.scan_stopped, is_prime_piece);
        if (after_scan) after_scan();
        walk_decompositions(tables, n, counters, scanned_row_at(tables), on_decomposition);
        return;
    }
    counters.row_count = 0;
    counters.scan_stopped = 0;
    std::fill_n(tables.row_start.begin() + 1, n + 1, 0);  // no row filled yet (n + 1 too, read when n is 0)
    if (after_scan) after_scan();
    auto filled_row_at = [&](int position, int) {
        if (tables.row_start[position] == 0) {
            fill_row(tables, position, position, n, is_prime_piece);
            tables.row_start[position] = position;
        }
        return tables.row_length(position, 1) != 0 ? position : 0;
    };
    walk_decompositions(tables, n, counters, filled_row_at, on_decomposition);
}
