// The range search: reads the bounds and the display mode, analyses every value of the
// range with the decomposition procedure (range_walks.h) and prints the qualifying values
// and their total. One set of tables, sized for the upper bound, serves every value.
#include "concat/concat_search_range.h"

#include "concat/enumerate_decompositions.h"
#include "concat/number_digits.h"
#include "concat/range_walks.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "output/output.h"
#include "runtime/interrupt.h"
#include "primes/prime_table.h"

#include <algorithm>
#include <optional>

namespace {

NTL::ZZ read_bound(InputState& input, MessageSlot slot) {
    return read_nonzero_input(input, kind_big_number, message(slot)).input_big;
}

// Ctrl-C stopped a listed search: the table is left as the walk through the values up to
// the last one on the screen leaves it, in either build, whatever the walk had analysed
// beyond (values whose lines were dropped unwritten). The table goes back to where the
// search began and the walk runs again, silently, up to that value; with nothing listed,
// the table stays where the search began.
void leave_table_at_last_shown(PrimeTable& table, DecompositionTables& tables, int mode,
                               const TableExtent& found_extent, const NTL::ZZ& first_value,
                               const std::optional<ListedValue>& last_shown) {
    retreat_table_to(table, found_extent.last_prime, found_extent.prime_count);
    if (!last_shown) return;
    interrupt_requested = 0;  // a second Ctrl-C stops the replay where it stands
    // The same tests, nothing printed.
    walk_range(table, tables, first_value, listed_value_zz(*last_shown), value_rules(mode, true));
}

}  // namespace

void concat_search_range(InputState& input, PrimeTable& table, RangeSearch& search, int concat_choice) {
    search.range_low = 1;
    search.range_high = 0;
    while (search.range_low > search.range_high) {
        search.range_low = read_bound(input, M061);
        out::text(" \n  ");
        search.range_high = read_bound(input, M062);
    }
    search.count_only = read_input(input, kind_yes_no, message(M063)).input_choice;

    NTL::ZZ work;
    DecompositionTables tables(count_digits(search.range_high, work));

    if (search.count_only == 0) {
        out::text(message(M064));
        out::big(search.range_low);
        out::text(message(M105));
        out::big(search.range_high);
        out::text(message(M106));
    }

    const ValueRules rules = value_rules(concat_choice, search.count_only != 0);

    ValueList list;
    const TableExtent found_extent = table_extent(table);
    RangeResult result{};
    try {
        result = walk_range(table, tables, search.range_low, search.range_high, rules, &list);
    } catch (const CommandInterrupted&) {
        const std::optional<ListedValue> shown = list.settle_interrupted();
        if (search.count_only == 0)
            leave_table_at_last_shown(table, tables, concat_choice, found_extent, search.range_low, shown);
        throw;
    }
    search.qualifying_total = result.qualifying_total;

    out::text(message(M065));
    out::integer(search.qualifying_total);
    out::text(message(M066));
    out::text(message(concat_choice == 3 ? M067 : M068));
    if (search.count_only == 0) {
        out::text(message(M069));
        out::text(message(M070));
    }
    if (result.reach == TableReach::beyond_limit) out::text(fixed_text(table_kept_texts));
}
