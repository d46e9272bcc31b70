// The walks through the values of the range search, one for each engine.
//
// Two walks through the range print the same bytes and grow the prime table alike. The
// literal one holds each value in range_low and takes its digits and pieces through ZZ
// arithmetic. The fast one keeps the digits of the value in the tables and adds 1 to them
// in place, reads the pieces of up to 64 bits natively and decides them with a prime
// bitmap built once for the search (FastPieceTest); ZZ work is left to the pieces and
// values beyond 64 bits.
#pragma once

#include "concat/enumerate_decompositions.h"
#include "primes/prime_table.h"

#include <cstdint>

// What the two walks share for one value: threshold 2 decompositions in mode 3 (the
// prime itself and one more), 1 in mode 2; the action cuts the walk short in count-only
// mode once the value qualifies.
struct ValueRules {
    std::int64_t threshold;
    ChainAction check_qualified;
};

// Analyses every value from range_low to range_high (concat_choice 2 or 3), adding the
// qualifying ones to qualifying_total and, unless count_only, printing each with its
// count of decompositions; range_low ends past range_high. beyond_limit when a piece's
// walk would have passed the largest prime below 2^63: the table is then put back where
// the search found it.
TableReach walk_range(DecompositionTables& tables, const ValueRules& rules);

// The two roads behind walk_range.
TableReach literal_range_walk(DecompositionTables& tables, const ValueRules& rules);
TableReach fast_range_walk(DecompositionTables& tables, const ValueRules& rules);
