// Sizing of the per-analysis tables from a digit count.
//
// Every index that the scan and the walk use stays below n + 2: at most n rows, n + 1
// lengths in a row with its closing 0, a sentinel row n + 1 and at most n chain levels.
#include "concat/decomposition_tables.h"

namespace {
std::size_t line_size(int n) { return static_cast<std::size_t>(n < 0 ? 0 : n) + 2; }
}  // namespace

DecompositionTables::DecompositionTables(int n)
    : capacity(n < 0 ? 0 : n),
      stride(line_size(n)),
      digits(line_size(n), 0),
      row_start(line_size(n), 0),
      row_lengths(line_size(n) * line_size(n), 0),
      chain_row(line_size(n), 0),
      chain_choice(line_size(n), 0) {}
