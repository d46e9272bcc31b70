// The per-analysis tables of the decomposition procedure: the digits of the number, the
// piece table (row_start, row_lengths) and the chain of the walk (chain_row, chain_choice).
// One set is created for a digit count and serves any number with at most that many
// digits; the elements are used from index 1, as positions and levels count from 1.
#pragma once

#include <cstddef>
#include <vector>

struct DecompositionTables {
    int capacity;                   // most digits a number may have to use these tables
    std::size_t stride;             // capacity + 2: one line of row_lengths per row
    std::vector<int> digits;        // digits[p], p = 1..n, digits[1] the leading digit
    std::vector<int> row_start;     // position of row r; 0 after the last row
    std::vector<int> row_lengths;   // (capacity + 2)^2: lengths of the prime pieces of row r, 0 after the last
    std::vector<int> chain_row;     // row used at level d of the current chain
    std::vector<int> chain_choice;  // index of the length used at level d, within its row

    // Tables for numbers of up to n digits (n >= 0).
    explicit DecompositionTables(int n);

    int& row_length(int row, int c) { return row_lengths[static_cast<std::size_t>(row) * stride + c]; }
    int row_length(int row, int c) const { return row_lengths[static_cast<std::size_t>(row) * stride + c]; }

    // First position and length of the piece used at level d of the current chain.
    int piece_start(int level) const { return row_start[chain_row[level]]; }
    int piece_length(int level) const { return row_length(chain_row[level], chain_choice[level]); }
};
