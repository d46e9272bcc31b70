// The range search: reads the bounds and the display mode, analyses every value of the
// range with the decomposition procedure and prints the qualifying values and their
// total. One set of tables, sized for the upper bound, serves every value.
//
// Two walks through the range print the same bytes and grow the prime table alike. The
// literal one holds each value in range_low and takes its digits and pieces through ZZ
// arithmetic. The fast one keeps the digits of the value in the tables and adds 1 to them
// in place, reads the pieces of up to 64 bits natively and decides them with a prime
// bitmap built once for the search (FastPieceTest); ZZ work is left to the pieces and
// values beyond 64 bits.
#include "concat/concat_search_range.h"

#include "shared/shared_values.h"
#include "concat/analysis_state.h"
#include "concat/concat_menu.h"
#include "concat/enumerate_decompositions.h"
#include "concat/number_digits.h"
#include "concat/piece_test_big.h"
#include "concat/piece_test_fast.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "primes/primality.h"
#include "primes/prime_table.h"
#include "primes/zz_native.h"
#include "runtime/progress.h"
#include "output/output.h"

#include <algorithm>

NTL::ZZ range_low;
NTL::ZZ range_high;
int qualified_early = 0;
std::int64_t qualifying_total = 0;

namespace {

void read_bound(MessageSlot slot, NTL::ZZ& bound) {
    read_nonzero_input(kind_big_number, message(slot));
    bound = input_big;
}

void print_bracket() {
    out::text("[");
    out::integer(found_count);
    out::text("]  ");
}

// What the two walks share for one value: threshold 2 decompositions in mode 3 (the
// prime itself and one more), 1 in mode 2; the action cuts the walk short in count-only
// mode once the value qualifies.
struct ValueRules {
    std::int64_t threshold;
    ChainAction check_qualified;
};

// The number of values from range_low to range_high, for the status line.
double values_in_range() { return NTL::conv<double>(range_high - range_low) + 1; }

void literal_range_walk(DecompositionTables& tables, const ValueRules& rules) {
    const PieceTest piece_test = program_piece_test(tables);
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
}

// The values come one after the other, so only the first one's digits are taken from a
// ZZ; the count of values left is a ZZ too (a range may be wider than 2^64), consumed in
// 64-bit batches. Mode 3 passes in one step over the composites that the bitmap vouches
// for: their tests would answer 0 and leave the table alone.
//
// Most values are analysed without the full scan. A piece test extends the table only
// for a piece n >= P^2, P the table's last prime at that moment (piece_test_fast.h), and
// no piece of a value exceeds the value. So when the value is below P^2 as the analysis
// begins, none of its piece tests moves the table, nor P with it: the full scan would
// only supply answers, and the walk may as well ask for the rows it reaches when it
// reaches them (PieceScan::on_demand), which leaves out the positions that no chain of
// prime pieces reaches and, in count-only mode, those after the walk ends. A value at
// or above P^2 gets the full scan, whose tests grow the table as the program's do.
void fast_range_walk(DecompositionTables& tables, const ValueRules& rules) {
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
}

}  // namespace

int concat_search_range() {
    range_low = 1;
    range_high = 0;
    while (range_low > range_high) {
        read_bound(M061, range_low);
        out::text(" \n  ");
        read_bound(M062, range_high);
    }
    set_prompt(message(M063));
    read_input(kind_yes_no, prompt_buffer);
    count_only = input_choice;

    digit_count = count_digits(range_high, piece_value);
    DecompositionTables tables(digit_count);

    if (count_only == 0) {
        out::text(message(M064));
        out::big(range_low);
        out::text(message(M105));
        out::big(range_high);
        out::text(message(M106));
    }

    ValueRules rules;
    rules.threshold = concat_choice == 3 ? 2 : 1;
    rules.check_qualified = [threshold = rules.threshold](const DecompositionTables&, int) {
        if (count_only == 1 && found_count >= threshold) {
            qualified_early = 1;
            return true;
        }
        return false;
    };

    qualifying_total = 0;
    if (literal_algorithms)
        literal_range_walk(tables, rules);
    else
        fast_range_walk(tables, rules);

    out::text(message(M065));
    out::integer(qualifying_total);
    out::text(message(M066));
    out::text(message(concat_choice == 3 ? M067 : M068));
    if (count_only == 0) {
        out::text(message(M069));
        out::text(message(M070));
    }
    return 1;
}
