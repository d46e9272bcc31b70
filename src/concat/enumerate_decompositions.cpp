// The scan and the walk of the decomposition procedure.
//
// The order of the piece tests is part of the behaviour: each test may extend the prime
// table, so the scan tests every piece of every position (whether or not it can belong
// to a decomposition) and stops early only when no prime piece begins at the first digit.
#include "concat/enumerate_decompositions.h"

#include <cassert>

void scan_pieces(DecompositionTables& tables, int n, int& row_count, int& scan_stopped,
                 const PieceTest& is_prime_piece) {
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

// The chain is a stack of (row, index of length) pairs. A complete chain, or one that no
// row continues, gives way to the next longer piece at the deepest level that has one;
// this yields the decompositions in increasing lexicographic order of their length
// sequences, each exactly once.
void walk_decompositions(DecompositionTables& tables, int n, WalkCounters counters,
                         const ChainAction& on_decomposition) {
    int& depth = counters.chain_depth;
    int& covered = counters.covered;
    if (counters.row_count == 0) {
        depth = 0;
        return;
    }
    depth = 1;
    tables.chain_row[1] = 1;
    tables.chain_choice[1] = 1;
    covered = tables.row_length(1, 1);

    // Drops the deepest level; `covered` keeps its value once the chain is empty.
    auto drop_level = [&] {
        const int dropped = tables.piece_length(depth);
        --depth;
        if (depth > 0) covered -= dropped;
    };

    bool ended = false;
    while (depth != 0 && !ended) {
        if (covered == n) {
            ++counters.found_count;
            ended = on_decomposition(tables, depth);
            drop_level();
        } else {
            int j = tables.chain_row[depth] + 1;
            while (tables.row_start[j] != 0 && tables.row_start[j] <= covered) ++j;
            if (tables.row_start[j] == covered + 1) {
                ++depth;
                tables.chain_row[depth] = j;
                tables.chain_choice[depth] = 1;
                covered += tables.row_length(j, 1);
                continue;
            }
        }
        while (depth != 0 && tables.row_length(tables.chain_row[depth], tables.chain_choice[depth] + 1) == 0)
            drop_level();
        if (depth > 0) {
            const int row = tables.chain_row[depth];
            const int choice = tables.chain_choice[depth];
            covered = covered - tables.row_length(row, choice) + tables.row_length(row, choice + 1);
            tables.chain_choice[depth] = choice + 1;
        }
    }
}

void enumerate_decompositions(DecompositionTables& tables, int n, WalkCounters counters,
                              const PieceTest& is_prime_piece, const std::function<void()>& after_scan,
                              const ChainAction& on_decomposition) {
    assert(n >= 0 && n <= tables.capacity);
    scan_pieces(tables, n, counters.row_count, counters.scan_stopped, is_prime_piece);
    if (after_scan) after_scan();
    walk_decompositions(tables, n, counters, on_decomposition);
}
