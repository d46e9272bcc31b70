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
#include <optional>
#include <string>
#include <string_view>

NTL::ZZ range_low;
NTL::ZZ range_high;
int qualified_early = 0;
std::int64_t qualifying_total = 0;

namespace {

void read_bound(MessageSlot slot, NTL::ZZ& bound) {
    read_nonzero_input(kind_big_number, message(slot));
    bound = input_big;
}

// The last value of a list of "value[count]  " items, or nothing when the list is empty.
std::optional<NTL::ZZ> last_listed_value(std::string_view shown) {
    const std::size_t bracket = shown.rfind('[');
    if (bracket == std::string_view::npos) return std::nullopt;
    std::size_t first = bracket;
    while (first > 0 && shown[first - 1] >= '0' && shown[first - 1] <= '9') --first;
    if (first == bracket) return std::nullopt;
    return NTL::conv<NTL::ZZ>(std::string(shown.substr(first, bracket - first)).c_str());
}

// Ctrl-C stopped a listed search: the table is left as the walk through the values up to
// the last one on the screen leaves it, in either build, whatever the walk had analysed
// beyond (values whose lines were dropped unwritten). The table goes back to where the
// search began and the walk runs again, silently, up to that value; with nothing listed,
// the table stays where the search began.
void leave_table_at_last_shown(DecompositionTables& tables, const ValueRules& rules, const TableExtent& found_extent,
                               const NTL::ZZ& first_value, std::string_view shown) {
    retreat_table_to(found_extent.last_prime, found_extent.prime_count);
    const std::optional<NTL::ZZ> last_shown = last_listed_value(shown);
    if (!last_shown) return;
    interrupt_requested = 0;  // a second Ctrl-C stops the replay where it stands
    const std::int64_t total = qualifying_total;
    range_low = first_value;
    range_high = *last_shown;
    count_only = 1;  // the same tests, nothing printed
    walk_range(tables, rules);
    count_only = 0;
    qualifying_total = total;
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

    const ValueRules rules = value_rules(concat_choice);

    qualifying_total = 0;
    const std::uint64_t list_start = out::appended();
    const TableExtent found_extent = table_extent();
    const NTL::ZZ first_value = range_low;
    TableReach reach = TableReach::within_limit;
    try {
        reach = walk_range(tables, rules);
    } catch (const CommandInterrupted&) {
        const std::string shown = out::settle_interrupted_list(list_start, "]  ");
        if (count_only == 0) leave_table_at_last_shown(tables, rules, found_extent, first_value, shown);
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
