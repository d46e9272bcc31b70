// The walks through the values of the range search, one for each engine.
//
// Two walks through the range print the same bytes and grow the prime table alike. The
// literal one holds each value in a ZZ and takes its digits and pieces through ZZ
// arithmetic. The fast one takes the values below 10^19 ten at a time: below P^2 no test
// of theirs can move the table, so their counts come from the decompositions of their
// common prefix (prefix_ways.h) and prime bitmaps (search_primes.h); a group that reaches
// P^2 is analysed value by value with FastPieceTest, whose tests extend the table as the
// walk's would, and so are the values from 10^19 on.
#pragma once

#include "concat/enumerate_decompositions.h"
#include "output/list_writer.h"
#include "primes/prime_table.h"

#include <NTL/ZZ.h>

#include <cstdint>

// What the two walks share for every value: the mode (concat_choice 2, any number, or 3,
// prime numbers only), whether the values are only counted, and the threshold, 2
// decompositions in mode 3 (the prime itself and one more), 1 in mode 2. In count-only
// mode a value's walk ends as soon as the value qualifies.
// `lines` prints each value as "value count" on a line of its own (the command line's
// form) instead of the menu's "value[count]  ".
struct ValueRules {
    int mode;
    bool count_only;
    std::int64_t threshold;
    bool lines = false;
};

ValueRules value_rules(int mode, bool count_only);

// A list of the printed values, each remembered by the extent at which the search leaves
// the table when it stops right after that value: as the table stood once the value was
// analysed, or as the search found it once a piece's walk went beyond the limit (the
// search would have put it back there at its end).
using ValueList = out::ListWriter<TableExtent>;

// What a walk found: the number of qualifying values, and beyond_limit when a piece's
// walk would have passed the largest prime below 2^63 (the table is then put back where
// the search found it).
struct RangeResult {
    std::int64_t qualifying_total;
    TableReach reach;
};

// Analyses every value from range_low to range_high (1 <= range_low <= range_high) in
// tables sized for range_high, counting the qualifying ones and, unless count_only,
// printing each with its count of decompositions (and handing it to `list` when there is
// one). Dispatches on the table's engine.
RangeResult walk_range(PrimeTable& table, DecompositionTables& tables, const NTL::ZZ& range_low,
                       const NTL::ZZ& range_high, const ValueRules& rules, ValueList* list = nullptr);

// The two roads behind walk_range.
RangeResult literal_range_walk(PrimeTable& table, DecompositionTables& tables, const NTL::ZZ& range_low,
                               const NTL::ZZ& range_high, const ValueRules& rules, ValueList* list = nullptr);
RangeResult fast_range_walk(PrimeTable& table, DecompositionTables& tables, const NTL::ZZ& range_low,
                            const NTL::ZZ& range_high, const ValueRules& rules, ValueList* list = nullptr);
