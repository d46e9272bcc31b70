// concat: the concatenation analyses of the menu, one line per finding. For numbers,
// each cut of N's digits into prime pieces as "N: piece piece ..." (leading zeros of a
// piece kept); for a range, each value that can be cut as "value count", with the
// menu's two searches: any value (--range) or primes with a cut other than themselves (--prime-range).
// The same piece tests and walks as the menu's, on a table of this run.
#include "concat/analysis_state.h"
#include "concat/decomposition_tables.h"
#include "concat/enumerate_decompositions.h"
#include "concat/number_digits.h"
#include "concat/number_piece_test.h"
#include "concat/range_walks.h"
#include "output/output.h"
#include "primes/prime_table.h"
#include "shell/commands/command_arguments.h"

#include <sstream>
#include <string>

namespace {

// As the menu's questions take them: positive, at most 223 digits.
constexpr long most_digits = 223;

std::optional<NTL::ZZ> read_concat_number(CommandRun& run, std::string_view argument) {
    std::optional<NTL::ZZ> value = read_expression(run, argument);
    if (!value) return std::nullopt;
    if (NTL::sign(*value) <= 0) {
        refuse_argument(run, argument, "not a positive integer");
        return std::nullopt;
    }
    NTL::ZZ work;
    if (count_digits(*value, work) > most_digits) {
        refuse_argument(run, argument, "more than 223 digits");
        return std::nullopt;
    }
    return value;
}

void print_cuts(PrimeTable& table, const NTL::ZZ& number) {
    NumberAnalysis analysis;
    analysis.concat_number = number;
    analysis.digit_count = count_digits(number, analysis.piece_value);
    DecompositionTables tables(analysis.digit_count);
    load_digits(number, analysis.digit_count, analysis.piece_value, tables.digits);
    std::string head;
    {
        std::ostringstream text;
        text << number << ":";
        head = text.str();
    }
    auto analyse = [&](auto&& piece_test, auto&& settle) {
        enumerate_decompositions(
            tables, analysis.digit_count, analysis_counters(analysis), piece_test, [&] { settle(); },
            [&head](const DecompositionTables& t, int depth) {
                out::text(head);
                for (int level = 1; level <= depth; ++level) {
                    out::text(" ");
                    const int start = t.piece_start(level);
                    for (int p = start; p < start + t.piece_length(level); ++p) out::integer(t.digits[p]);
                }
                out::text("\n");
                return false;
            });
    };
    with_number_piece_test(table, tables, analyse);
}

void search_range(CommandRun& run, std::string_view low, std::string_view high, int mode) {
    const auto a = read_concat_number(run, low);
    const auto b = read_concat_number(run, high);
    if (!a || !b || *b < *a) return;
    PrimeTable table = make_prime_table(TableEngine::fast);
    NTL::ZZ work;
    DecompositionTables tables(count_digits(*b, work));
    ValueRules rules = value_rules(mode, false);
    rules.lines = true;
    walk_range(table, tables, *a, *b, rules);
}

}  // namespace

bool concat_usage_fits(int count, char** arguments) {
    if (count >= 1 && (std::string_view(arguments[0]) == "--range" || std::string_view(arguments[0]) == "--prime-range"))
        return count == 3;
    return count >= 1;
}

void concat_command(CommandRun& run, int count, char** arguments) {
    const std::string_view first = arguments[0];
    if (first == "--range" || first == "--prime-range") {
        search_range(run, arguments[1], arguments[2], first == "--range" ? 2 : 3);
        return;
    }
    PrimeTable table = make_prime_table(TableEngine::fast);
    for (int i = 0; i < count; ++i) {
        if (const auto number = read_concat_number(run, arguments[i])) print_cuts(table, *number);
    }
}
