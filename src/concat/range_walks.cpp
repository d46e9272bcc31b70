#include "concat/range_walks.h"

#include "concat/analysis_state.h"
#include "concat/fast_piece_test.h"
#include "concat/literal_piece_test.h"
#include "concat/number_digits.h"
#include "concat/prefix_ways.h"
#include "concat/search_primes.h"
#include "output/output.h"
#include "primes/primality.h"
#include "primes/prime_table.h"
#include "primes/zz_native.h"
#include "runtime/progress.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace {

void print_bracket(std::int64_t found_count, const ValueRules& rules) {
    out::text(rules.lines ? " " : "[");
    out::integer(found_count);
    out::text(rules.lines ? "\n" : "]  ");
}

// The number of values from range_low to range_high, for the status line.
double values_in_range(const NTL::ZZ& range_low, const NTL::ZZ& range_high) {
    return NTL::conv<double>(range_high - range_low) + 1;
}

// Ends a value's walk in count-only mode once `found_count` reaches the threshold.
ChainAction qualified_check(const ValueRules& rules, const std::int64_t& found_count) {
    return [count_only = rules.count_only, threshold = rules.threshold, &found_count](const DecompositionTables&, int) {
        return count_only && found_count >= threshold;
    };
}

}  // namespace

// The plain walk runs out of memory long before its walks could pass the limit.
RangeResult literal_range_walk(PrimeTable& table, DecompositionTables& tables, const NTL::ZZ& range_low,
                               const NTL::ZZ& range_high, const ValueRules& rules, ValueList* list) {
    const PieceTest piece_test = literal_piece_test(table, tables);
    NumberAnalysis value;
    const ChainAction check_qualified = qualified_check(rules, value.found_count);
    const double total = values_in_range(range_low, range_high);
    std::int64_t qualifying_total = 0;
    std::uint64_t done = 0;
    for (value.concat_number = range_low; value.concat_number <= range_high; value.concat_number += 1) {
        if (++done % 256 == 0) progress::checkpoint("searching", static_cast<double>(done), total);
        if (rules.mode == 3 && prime_test_big(table, value.concat_number) != 1) continue;
        value.found_count = 0;
        value.digit_count = count_digits(value.concat_number, value.piece_value);
        load_digits(value.concat_number, value.digit_count, value.piece_value, tables.digits);
        enumerate_decompositions(tables, value.digit_count, analysis_counters(value), piece_test, {}, check_qualified);
        if (value.found_count >= rules.threshold) {
            ++qualifying_total;
            if (!rules.count_only) {
                out::big(value.concat_number);
                print_bracket(value.found_count, rules);
                if (list != nullptr) list->item_written(table_extent(table));
            }
        }
    }
    return {qualifying_total, TableReach::within_limit};
}

namespace {

// The values of up to 19 digits, read natively.
constexpr std::uint64_t native_values_end = 10000000000000000000ULL;  // 10^19

// Prefixes per stretch of the range whose windows are sieved together: 2^22 of them
// hold 4 * 10^7 values, 2.6 MB of odd bits.
constexpr std::uint64_t stretch_prefixes = std::uint64_t{1} << 22;

// What one fast search carries from value to value. piece_test reads primes.low and
// check_qualified value.found_count, so the struct stays where it was made.
struct FastSearch {
    PrimeTable& table;
    DecompositionTables& tables;
    const ValueRules& rules;
    ValueList* list;  // the printed values, when there is a list
    TableExtent found_extent;  // where the search found the table
    SearchPrimes primes;
    FastPieceTest piece_test;
    NumberAnalysis value;  // the counters of the value under test
    ChainAction check_qualified;
    std::int64_t qualifying_total = 0;
    double total;  // values in the range, for the status line
    double done = 0;

    FastSearch(PrimeTable& p, DecompositionTables& t, const ValueRules& r, ValueList* l, PrimeBitmap low, double values)
        : table(p), tables(t), rules(r), list(l), found_extent(table_extent(p)), primes{std::move(low), {}, {}},
          piece_test(p, t.digits, primes.low), check_qualified(qualified_check(r, value.found_count)), total(values) {}

    // A value was printed: the list remembers where the search leaves the table if the
    // screen ends with it.
    void value_listed() {
        if (list == nullptr) return;
        list->item_written(piece_test.reach() == TableReach::beyond_limit ? found_extent : table_extent(table));
    }
};


// The value in tables.digits[1..n], taken in by the piece test, analysed as the program
// does: its tests grow the table as theirs would. A value below P^2 has its rows filled
// on demand (PieceScan::on_demand): none of its tests can move the table, since no piece
// exceeds the value, so the tests that the full scan would add are unobservable.
void analyse_loaded_value(FastSearch& search, int n) {
    FastPieceTest& piece_test = search.piece_test;
    if (search.rules.mode == 3 && !piece_test.number_is_prime()) return;
    std::int64_t& found_count = search.value.found_count;
    found_count = 0;
    const PieceScan scan = piece_test.pieces_leave_table_alone() ? PieceScan::on_demand : PieceScan::full;
    enumerate_decompositions(search.tables, n, analysis_counters(search.value), piece_test, {}, search.check_qualified,
                             scan);
    if (found_count < search.rules.threshold) return;
    ++search.qualifying_total;
    if (!search.rules.count_only) {
        out::formatted(search.tables.capacity, [&](char* at) {
            for (int p = 1; p <= n; ++p) *at++ = static_cast<char>('0' + search.tables.digits[p]);
            return at;
        });
        print_bracket(found_count, search.rules);
        search.value_listed();
    }
}

void analyse_native_value(FastSearch& search, std::uint64_t value) {
    int n = 0;
    for (std::uint64_t rest = value; rest != 0; rest /= 10) ++n;
    std::uint64_t rest = value;
    for (int p = n; p >= 1; --p, rest /= 10) search.tables.digits[p] = static_cast<int>(rest % 10);
    search.piece_test.load_number(n);
    analyse_loaded_value(search, n);
}

// The values 10 u + d for d from first_digit to last_digit, all below P^2, so that none of
// their tests would move the table: their counts come from ways, and the primes among them
// (mode 3) from the decade of u. A value ending in 0, 4, 6 or 8 has no prime last piece, nor
// one ending in 2 or 5 unless that piece is 2 or 5 after zeros: the decades say so.
void analyse_block(FastSearch& search, PrefixWays& ways, unsigned first_digit, unsigned last_digit) {
    unsigned wanted = (2u << last_digit) - (1u << first_digit);
    if (search.rules.mode == 3) {
        wanted &= search.primes.decade(prefix_value(ways));
        if (wanted == 0) return;
    }
    complete_ways(ways, search.primes);
    if (search.rules.count_only) {
        const unsigned qualifying = last_digit_primes(ways, search.primes) & wanted;
        for (unsigned rest = qualifying; rest != 0; rest &= rest - 1) ++search.qualifying_total;
        return;
    }
    std::uint64_t counts[10];
    last_digit_counts(ways, search.primes, wanted, counts);
    const auto threshold = static_cast<std::uint64_t>(search.rules.threshold);
    for (; wanted != 0; wanted &= wanted - 1) {
        const int d = __builtin_ctz(wanted);
        if (counts[d] < threshold) continue;
        ++search.qualifying_total;
        const std::uint64_t value = 10 * prefix_value(ways) + static_cast<std::uint64_t>(d);
        const bool lines = search.rules.lines;
        out::formatted(48, [&](char* at) {
            at = std::to_chars(at, at + 20, value).ptr;
            *at++ = lines ? ' ' : '[';
            at = std::to_chars(at, at + 20, counts[d]).ptr;
            if (lines) {
                *at++ = '\n';
            } else {
                for (char c : {']', ' ', ' '}) *at++ = c;
            }
            return at;
        });
        search.value_listed();
    }
}

// Mode 3: the first prefix after u whose ten values hold a prime, or at least a value at or
// above P^2 (which its composites' tests might move) or beyond the low bitmap; at most
// last_prefix. The values passed over are composites below P^2: their tests would answer 0
// and leave the table alone.
std::uint64_t next_prime_prefix(const FastSearch& search, std::uint64_t u, std::uint64_t high, std::uint64_t square) {
    const PrimeBitmap& low = search.primes.low;
    const std::uint64_t from = 10 * (u + 1);
    const std::uint64_t bound = std::min({low.limit(), square, high + 1});
    if (from >= bound) return u + 1;
    return std::min(low.next_prime(from, bound), high) / 10;
}

// The values from low to high (1 <= low <= high < 10^19), ten at a time. A group with a
// value at or above P^2 goes through analyse_native_value, whose tests extend the table
// where the walk's would; P^2 is read again after it.
void walk_native_values(FastSearch& search, std::uint64_t low, std::uint64_t high) {
    const std::uint64_t first_prefix = low / 10, last_prefix = high / 10;
    PrefixWays ways;
    ways.reach_only = search.rules.count_only;
    // Counted in mode 3: the prime itself, and one more with a cut; listed: every decomposition.
    ways.first_cut = search.rules.mode == 3 && search.rules.count_only ? 1 : 0;
    start_prefix(ways, first_prefix);
    std::uint64_t square = table_last_prime_square(search.table);
    std::uint64_t stretch_last = 0;
    std::uint64_t groups = 0;
    for (std::uint64_t u = first_prefix;;) {
        if (u == first_prefix || u > stretch_last) {
            stretch_last = u + std::min(last_prefix - u, stretch_prefixes - 1);
            cover_stretch(search.primes, u, stretch_last);
        }
        const auto first_digit = static_cast<unsigned>(u == first_prefix ? low % 10 : 0);
        const auto last_digit = static_cast<unsigned>(u == last_prefix ? high % 10 : 9);
        if (10 * u + last_digit < square) {
            analyse_block(search, ways, first_digit, last_digit);
        } else {
            for (unsigned d = first_digit; d <= last_digit; ++d) analyse_native_value(search, 10 * u + d);
            square = table_last_prime_square(search.table);
        }
        if (++groups % 4096 == 0) {
            search.done = static_cast<double>(10 * u + last_digit + 1 - low);
            progress::checkpoint("searching", search.done, search.total);
        }
        if (u == last_prefix) break;
        u = search.rules.mode == 3 ? next_prime_prefix(search, u, high, square) : u + 1;
        advance_prefix(ways, u);
    }
    search.done = static_cast<double>(high - low + 1);
}

// The values from low to high, of 20 digits and more. Only the first one's digits are
// taken from a ZZ; the count of values left is a ZZ too (a range may be wider than 2^64),
// consumed in 64-bit batches. Mode 3 passes in one step over the composites that the
// bitmap vouches for: their tests would answer 0 and leave the table alone.
void walk_long_values(FastSearch& search, const NTL::ZZ& low, const NTL::ZZ& high) {
    DecompositionTables& tables = search.tables;
    NTL::ZZ work;
    int n = count_digits(low, work);
    load_digits(low, n, work, tables.digits);
    NTL::ZZ values_left = high - low;  // after the current one
    FastPieceTest& piece_test = search.piece_test;
    piece_test.load_number(n);
    analyse_loaded_value(search, n);
    std::uint64_t left = 0;  // values after the current one, of those taken from values_left
    std::uint64_t steps = 0;
    for (;;) {
        if (++steps % 4096 == 0) progress::checkpoint("searching", search.done, search.total);
        if (left == 0) {
            if (values_left == 0) break;
            left = zz_to_u64(values_left).value_or(UINT64_MAX);
            values_left -= zz_from_u64(left);
        }
        const std::uint64_t skipped = search.rules.mode == 3 ? std::min(piece_test.composites_after(), left - 1) : 0;
        left -= skipped + 1;
        search.done += static_cast<double>(skipped + 1);
        const int first_changed =
            skipped == 0 ? increment_digits(tables.digits, n) : add_to_digits(tables.digits, n, skipped + 1);
        piece_test.load_number(n, first_changed);
        analyse_loaded_value(search, n);
    }
}

}  // namespace

// Values below 10^19 go ten at a time through the ways of their common prefix (prefix_ways.h),
// those from 10^19 on one by one through the piece test. When a wide piece's walk would
// pass the largest prime below 2^63, the table goes back to where the search found it.
RangeResult fast_range_walk(PrimeTable& table, DecompositionTables& tables, const NTL::ZZ& range_low,
                            const NTL::ZZ& range_high, const ValueRules& rules, ValueList* list) {
    const NTL::ZZ values_left = range_high - range_low;
    FastSearch search(table, tables, rules, list,
                      search_bitmap(zz_to_u64(range_high).value_or(UINT64_MAX), zz_to_u64(values_left).value_or(UINT64_MAX)),
                      values_in_range(range_low, range_high));
    NTL::ZZ long_low = range_low;  // the first value of 20 digits or more
    if (range_low < zz_from_u64(native_values_end)) {
        const std::uint64_t high = std::min(zz_to_u64(range_high).value_or(UINT64_MAX), native_values_end - 1);
        walk_native_values(search, *zz_to_u64(range_low), high);
        long_low = zz_from_u64(high) + 1;
    }
    if (long_low <= range_high) walk_long_values(search, long_low, range_high);
    const TableReach reach = search.piece_test.reach();
    if (reach == TableReach::beyond_limit)
        retreat_table_to(table, search.found_extent.last_prime, search.found_extent.prime_count);
    return {search.qualifying_total, reach};
}

ValueRules value_rules(int mode, bool count_only) { return ValueRules{mode, count_only, mode == 3 ? 2 : 1}; }

RangeResult walk_range(PrimeTable& table, DecompositionTables& tables, const NTL::ZZ& range_low,
                       const NTL::ZZ& range_high, const ValueRules& rules, ValueList* list) {
    return walk_road(table) == WalkRoad::literal
               ? literal_range_walk(table, tables, range_low, range_high, rules, list)
               : fast_range_walk(table, tables, range_low, range_high, rules, list);
}
