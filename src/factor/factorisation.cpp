/*
 * Reads a number, has factorise fill the caller's lists, prints the product from them, and repeats
 * while the answer is 1. The lists outlive each number, so factor_count alone tells which entries
 * are current. Printing must follow the walk, which sets that count and the marks the printer
 * resolves.
 */
#include "factor/factorisation.h"

#include "factor/factor_walk.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "messages/fixed_texts.h"
#include "primes/primality.h"
#include "primes/prime_table.h"
#include "output/output.h"

namespace {

// A line feed and the 107 underscores of rule_line, without its final line feed.
constexpr std::string_view heading_rule = rule_line.substr(0, rule_line.size() - 1);

}  // namespace

void print_factorisation(const NTL::ZZ& n, const std::vector<std::int64_t>& factors,
                         const std::vector<std::int64_t>& exponents, int count, const NTL::ZZ& large,
                         const std::vector<NTL::ZZ>& wide) {
    out::text(" \n \n \t ");
    out::big(n);
    // A lone factor with exponent 1 is n itself, as for 7; 4 has one factor too, but exponent 2,
    // and prints as (2)^2.
    if (count == 1 && exponents[1] == 1) {
        out::text(message(M054));
        return;
    }
    out::text(" =  ");
    // Moves on only at a wide mark, so the factors must be printed in the order recorded.
    std::size_t next_wide = 0;
    for (int i = 1; i <= count; ++i) {
        out::text("(");
        if (factors[i] == large_factor_mark)
            out::big(large);
        else if (factors[i] == wide_factor_mark)
            out::big(wide.at(next_wide++));
        else
            out::integer(factors[i]);
        out::text(")");
        if (exponents[i] != 1) {
            out::text("^");
            out::integer(exponents[i]);
        }
        if (i != count) out::text(" X ");
    }
}

void factorisation_dialogue(InputState& input, PrimeTable& table, FactorLists& factors) {
    out::text(heading_rule);
    out::text(message(M053));
    do {
        factors.n_entered = read_nonzero_input(input, kind_big_number, number_prompt).input_big;

        // The walk divides its cofactor down to 1, so it gets a copy: n_entered is still to be
        // printed.
        NTL::ZZ cofactor = factors.n_entered;
        std::int64_t trial_rank = 0;
        NTL::ZZ trial_remainder;
        NTL::ZZ cofactor_root;
        // Restarts recording at index 1, overwriting the previous number's entries; without it
        // they would be printed again.
        factors.factor_count = 0;
        const TableReach reach = factorise(
            table, {cofactor, trial_rank, trial_remainder, cofactor_root, factors.exponent_count, factors.FactorList,
                    factors.ExponentList, factors.factor_count, factors.large_factor, factors.WideFactorList});
        print_factorisation(factors.n_entered, factors.FactorList, factors.ExponentList, factors.factor_count,
                            factors.large_factor, factors.WideFactorList);
        // The factors are complete even here; only the table stayed as it was.
        if (reach == TableReach::beyond_limit) out::text(fixed_text(table_kept_texts));
    } while (read_input(input, kind_yes_no, message(M055)).input_choice == 1);
}
