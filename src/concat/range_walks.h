// The walks through the values of the range search, one for each engine.
//
// Two walks through the range print the same bytes and grow the prime table alike. The
// literal one holds each value in range_low and takes its digits and pieces through ZZ
// arithmetic. The fast one takes the values below 10^19 ten at a time: below P^2 no test
// of theirs can move the table, so their counts come from the decompositions of their
// common prefix (prefix_ways.h) and prime bitmaps (search_primes.h); a group that reaches
// P^2 is analysed value by value with FastPieceTest, whose tests extend the table as the
// walk's would, and so are the values from 10^19 on.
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

// The rules of mode 2 (any number) or 3 (prime numbers only), count_only read at each check.
ValueRules value_rules(int mode);

// Analyses every value from range_low to range_high (concat_choice 2 or 3), adding the
// qualifying ones to qualifying_total and, unless count_only, printing each with its
// count of decompositions; range_low ends past range_high. beyond_limit when a piece's
// walk would have passed the largest prime below 2^63: the table is then put back where
// the search found it.
TableReach walk_range(DecompositionTables& tables, const ValueRules& rules);

// The two roads behind walk_range.
TableReach literal_range_walk(DecompositionTables& tables, const ValueRules& rules);
TableReach fast_range_walk(DecompositionTables& tables, const ValueRules& rules);
