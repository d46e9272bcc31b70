#include "concat/range_walks.h"

#include "concat/analysis_state.h"
#include "concat/concat_menu.h"
#include "concat/concat_search_range.h"
#include "concat/fast_piece_test.h"
#include "concat/literal_piece_test.h"
#include "concat/number_digits.h"
#include "output/output.h"
#include "primes/primality.h"
#include "primes/prime_table.h"
#include "primes/zz_native.h"
#include "runtime/progress.h"
#include "shared/shared_values.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

void print_bracket() {
    out::text("[");
    out::integer(found_count);
    out::text("]  ");
}

// The number of values from range_low to range_high, for the status line.
double values_in_range() { return NTL::conv<double>(range_high - range_low) + 1; }

}  // namespace

// The plain walk runs out of memory long before its walks could pass the limit.
TableReach literal_range_walk(DecompositionTables& tables, const ValueRules& rules) {
    const PieceTest piece_test = literal_piece_test(tables);
    const double total = values_in_range();
    std::uint64_t done = 0;
    while (range_low <= range_high) {
        if (++done % 256 == 0) progress::checkpoint("searching", static_cast<double>(done), total);
        qualified_early = 0;
        bool analysed = true;
        if (concat_choice == 3) {
            test_big = range_low;
            analysed = prime_test_big() == 1;
        }
        if (analysed) {
            concat_number = range_low;
            found_count = 0;
            digit_count = count_digits(concat_number, piece_value);
            load_digits(concat_number, digit_count, piece_value, tables.digits);
            enumerate_decompositions(tables, digit_count, analysis_counters(), piece_test, {}, rules.check_qualified);
            if (found_count >= rules.threshold) {
                ++qualifying_total;
                if (count_only == 0) {
                    out::big(concat_number);
                    print_bracket();
                }
            }
        }
        range_low += 1;
    }
    return TableReach::within_limit;
}

// The values come one after the other, so only the first one's digits are taken from a
// ZZ; the count of values left is a ZZ too (a range may be wider than 2^64), consumed in
// 64-bit batches. Mode 3 passes in one step over the composites that the bitmap vouches
// for: their tests would answer 0 and leave the table alone.
//
// Most values are analysed without the full scan. A piece test extends the table only
// for a piece n >= P^2, P the table's last prime at that moment (fast_piece_test.h), and
// no piece of a value exceeds the value. So when the value is below P^2 as the analysis
// begins, none of its piece tests moves the table, nor P with it: the full scan would
// only supply answers, and the walk may as well ask for the rows it reaches when it
// reaches them (PieceScan::on_demand), which leaves out the positions that no chain of
// prime pieces reaches and, in count-only mode, those after the walk ends. A value at
// or above P^2 gets the full scan, whose tests grow the table as the program's do.
TableReach fast_range_walk(DecompositionTables& tables, const ValueRules& rules) {
    const TableExtent found_extent = table_extent();
    int n = count_digits(range_low, piece_value);
    load_digits(range_low, n, piece_value, tables.digits);
    NTL::ZZ values_left = range_high - range_low;  // after the current one
    const PrimeBitmap bitmap =
        search_bitmap(zz_to_u64(range_high).value_or(UINT64_MAX), zz_to_u64(values_left).value_or(UINT64_MAX));
    FastPieceTest piece_test(tables.digits, bitmap);
    const std::function<void()> nothing_after_scan;
    char text[256];  // the value's digits, for the list; at most 223 of them

    piece_test.load_number(n);
    auto analyse_value = [&] {
        qualified_early = 0;
        if (concat_choice == 3 && !piece_test.number_is_prime()) return;
        found_count = 0;
        digit_count = n;
        const PieceScan scan = piece_test.pieces_leave_table_alone() ? PieceScan::on_demand : PieceScan::full;
        enumerate_decompositions(tables, n, analysis_counters(), piece_test, nothing_after_scan,
                                 rules.check_qualified, scan);
        if (found_count < rules.threshold) return;
        ++qualifying_total;
        if (count_only == 0) {
            for (int p = 1; p <= n; ++p) text[p - 1] = static_cast<char>('0' + tables.digits[p]);
            out::text(std::string_view(text, static_cast<std::size_t>(n)));
            print_bracket();
        }
    };

    analyse_value();
    std::uint64_t left = 0;  // values after the current one, of those taken from values_left
    const double total = values_in_range();
    double done = 1;
    std::uint64_t steps = 0;
    for (;;) {
        if (++steps % 4096 == 0) progress::checkpoint("searching", done, total);
        if (left == 0) {
            if (values_left == 0) break;
            left = zz_to_u64(values_left).value_or(UINT64_MAX);
            values_left -= zz_from_u64(left);
        }
        const std::uint64_t skipped = concat_choice == 3 ? std::min(piece_test.composites_after(), left - 1) : 0;
        left -= skipped + 1;
        done += static_cast<double>(skipped + 1);
        const int first_changed =
            skipped == 0 ? increment_digits(tables.digits, n) : add_to_digits(tables.digits, n, skipped + 1);
        piece_test.load_number(n, first_changed);
        analyse_value();
    }
    range_low = range_high + 1;
    if (piece_test.reach() == TableReach::beyond_limit) retreat_table_to(found_extent.last_prime, found_extent.prime_count);
    return piece_test.reach();
}


TableReach walk_range(DecompositionTables& tables, const ValueRules& rules) {
    return literal_algorithms ? literal_range_walk(tables, rules) : fast_range_walk(tables, rules);
}
