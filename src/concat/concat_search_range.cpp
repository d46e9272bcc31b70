// The range search: reads the bounds and the display mode, analyses every value of the
// range with the decomposition procedure and prints the qualifying values and their
// total. One set of tables, sized for the upper bound, serves every value.
#include "concat/concat_search_range.h"

#include "bounds/bounds_dialogue.h"
#include "concat/analysis_state.h"
#include "concat/concat_menu.h"
#include "concat/enumerate_decompositions.h"
#include "concat/number_digits.h"
#include "concat/piece_test_big.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "primes/primality.h"
#include "shell/output.h"

NTL::ZZ range_low;
NTL::ZZ range_high;
int qualified_early = 0;
std::int64_t qualifying_total = 0;

namespace {

void read_bound(int slot, NTL::ZZ& bound) {
    set_prompt(message(slot));
    reject_zero = 1;
    read_input(kind_big_number, prompt_buffer);
    reject_zero = 0;
    bound = input_big;
}

}  // namespace

int concat_search_range() {
    range_low = 1;
    range_high = 0;
    while (range_low > range_high) {
        read_bound(61, range_low);
        out::text(" \n  ");
        read_bound(62, range_high);
    }
    set_prompt(message(63));
    read_input(kind_yes_no, prompt_buffer);
    count_only = input_choice;

    digit_count = count_digits(range_high, piece_value);
    DecompositionTables tables(digit_count);
    const PieceTest piece_test = program_piece_test(tables);

    if (count_only == 0) {
        out::text(message(64));
        out::big(range_low);
        out::text(message(105));
        out::big(range_high);
        out::text(message(106));
    }

    // Mode 3 asks for a second decomposition besides the prime itself.
    const std::int64_t threshold = concat_choice == 3 ? 2 : 1;
    const ChainAction check_qualified = [threshold](const DecompositionTables&, int) {
        if (count_only == 1 && found_count >= threshold) {
            qualified_early = 1;
            return true;
        }
        return false;
    };

    qualifying_total = 0;
    while (range_low <= range_high) {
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
            enumerate_decompositions(tables, digit_count, analysis_counters(), piece_test, {}, check_qualified);
            if (found_count >= threshold) {
                ++qualifying_total;
                if (count_only == 0) {
                    out::big(concat_number);
                    out::text("[");
                    out::integer(found_count);
                    out::text("]  ");
                }
            }
        }
        range_low += 1;
    }

    out::text(message(65));
    out::integer(qualifying_total);
    out::text(message(66));
    out::text(message(concat_choice == 3 ? 67 : 68));
    if (count_only == 0) {
        out::text(message(69));
        out::text(message(70));
    }
    return 1;
}
