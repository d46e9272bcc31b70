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

}  // namespace

void concat_search_range(InputState& input, PrimeTable& table, RangeSearch& search, int concat_choice) {
    search.range_low = 1;
    search.range_high = 0;
    for (;;) {
        search.range_low = read_bound(input, M061);
        out::text(" \n  ");
        search.range_high = read_bound(input, M062);
        if (search.range_low <= search.range_high) break;
        show_refusal_hint(input, {RefusalReason::reversed, {Question::bound_order, 0}});
    }
    search.count_only = read_input(input, kind_yes_no, message(M063), {Question::count_only, 0}).input_choice;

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
        // Listed: the table goes back to where the walk through the values up to the last
        // one on the screen leaves it, in either build, whatever the walk had analysed
        // beyond (values whose lines were dropped unwritten).
        const std::optional<TableExtent> shown = list.settle_interrupted();
        if (search.count_only == 0) throw TablePutBack{shown.value_or(found_extent)};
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
