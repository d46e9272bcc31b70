// The range search: reads the bounds and the display mode, analyses every value of the
// range with the decomposition procedure (range_walks.h) and prints the qualifying values
// and their total. One set of tables, sized for the upper bound, serves every value.
#include "concat/concat_search_range.h"

#include "concat/analysis_state.h"
#include "concat/concat_menu.h"
#include "concat/enumerate_decompositions.h"
#include "concat/number_digits.h"
#include "concat/range_walks.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "output/output.h"
#include "runtime/interrupt.h"
#include "primes/primality.h"
#include "primes/prime_table.h"
#include "primes/zz_native.h"
#include "runtime/progress.h"
#include "shared/shared_values.h"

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
    const std::uint64_t list_start = out::appended();
    TableReach reach = TableReach::within_limit;
    try {
        reach = walk_range(tables, rules);
    } catch (const CommandInterrupted&) {
        out::settle_interrupted_list(list_start, "]  ");  // the walk already left the table where it stopped
        throw;
    }

    out::text(message(M065));
    out::integer(qualifying_total);
    out::text(message(M066));
    out::text(message(concat_choice == 3 ? M067 : M068));
    if (count_only == 0) {
        out::text(message(M069));
        out::text(message(M070));
    }
    if (reach == TableReach::beyond_limit) out::text(fixed_text(table_kept_texts));
    return 1;
}
