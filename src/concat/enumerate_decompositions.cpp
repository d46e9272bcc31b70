// The walk of the decomposition procedure (the scan is a template in the header).
#include "concat/enumerate_decompositions.h"

// The chain is a stack of (row, index of length) pairs. A complete chain, or one that no
// row continues, gives way to the next longer piece at the deepest level that has one;
// this yields the decompositions in increasing lexicographic order of their length
// sequences, each exactly once.
//
// The counters live in locals during the walk (the process-wide ones they are bound to
// would otherwise be read and written at every step) and are stored back before each
// action, which may read them, and at the end.
void walk_decompositions(DecompositionTables& tables, int n, WalkCounters counters,
                         const ChainAction& on_decomposition) {
    if (counters.row_count == 0) {
        counters.chain_depth = 0;
        return;
    }
    int* const row_start = tables.row_start.data();
    int* const chain_row = tables.chain_row.data();
    int* const chain_choice = tables.chain_choice.data();
    std::int64_t found = counters.found_count;
    int depth = 1;
    chain_row[1] = 1;
    chain_choice[1] = 1;
    int covered = tables.row_length(1, 1);

    // Drops the deepest level; `covered` keeps its value once the chain is empty.
    auto drop_level = [&] {
        const int dropped = tables.row_length(chain_row[depth], chain_choice[depth]);
        --depth;
        if (depth > 0) covered -= dropped;
    };

    bool ended = false;
    while (depth != 0 && !ended) {
        if (covered == n) {
            counters.found_count = ++found;
            counters.chain_depth = depth;
            counters.covered = covered;
            ended = on_decomposition(tables, depth);
            drop_level();
        } else {
            int j = chain_row[depth] + 1;
            while (row_start[j] != 0 && row_start[j] <= covered) ++j;
            if (row_start[j] == covered + 1) {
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
    counters.chain_depth = depth;
    counters.covered = covered;
}
