// The decomposition procedure shared by the one-number analysis and the range search:
// the scan that builds the piece table, then the depth-first walk that completes every
// cut of the digits into prime pieces, in a fixed order. No I/O and no globals: the
// piece test, the caller's action and the counters are all passed in. The piece test is
// a template parameter so that a fast test costs no indirect call per piece.
#pragma once

#include "concat/decomposition_tables.h"

#include <cassert>
#include <cstdint>
#include <functional>

// Whether the piece of `length` digits that begins at `first_position` is prime. Any
// callable of this shape serves as a piece test; this is the type-erased one.
using PieceTest = std::function<bool(int first_position, int length)>;

// Run on each completed decomposition (chain levels 1..chain_depth of the tables);
// answering true ends the walk.
using ChainAction = std::function<bool(const DecompositionTables& tables, int chain_depth)>;

// The counters of one analysis; the dialogues bind them to the process-wide values.
struct WalkCounters {
    std::int64_t& found_count;
    int& row_count;
    int& scan_stopped;
    int& chain_depth;
    int& covered;
};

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
        int k = 0;  // prime pieces found at p so far
        for (int length = 1; length <= n - p + 1; ++length) {
            if (!is_prime_piece(p, length)) continue;
            ++k;
            if (k == 1) {
                ++row_count;
                tables.row_start[row_count] = p;
            }
            tables.row_length(row_count, k) = length;
        }
        if (k > 0) tables.row_length(row_count, k + 1) = 0;
        if (p == 1 && k == 0) scan_stopped = 1;
    }
    tables.row_start[row_count + 1] = 0;
}

// Walks the piece table built by scan_pieces, depth first, shorter piece first: adds 1 to
// found_count and runs `on_decomposition` for each decomposition, until the walk is over
// (chain_depth 0) or the action ends it.
void walk_decompositions(DecompositionTables& tables, int n, WalkCounters counters,
                         const ChainAction& on_decomposition);

// The whole procedure on digits[1..n], which the caller has filled (load_digits) after
// setting found_count to 0: scan, then `after_scan` (may be empty), then the walk.
template <class Test>
void enumerate_decompositions(DecompositionTables& tables, int n, WalkCounters counters, Test&& is_prime_piece,
                              const std::function<void()>& after_scan, const ChainAction& on_decomposition) {
    assert(n >= 0 && n <= tables.capacity);
    scan_pieces(tables, n, counters.row_count, counters.scan_stopped, is_prime_piece);
    if (after_scan) after_scan();
    walk_decompositions(tables, n, counters, on_decomposition);
}
