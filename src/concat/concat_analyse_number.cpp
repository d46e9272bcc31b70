// The one-number dialogue: reads N, prints each decomposition the moment the walk
// completes it, then the count, and offers another N.
#include "concat/concat_analyse_number.h"

#include "concat/analysis_state.h"
#include "concat/enumerate_decompositions.h"
#include "concat/number_piece_test.h"
#include "concat/number_digits.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "messages/fixed_texts.h"
#include "output/list_writer.h"
#include "output/output.h"
#include "primes/prime_table.h"
#include "runtime/interrupt.h"

void print_decomposition(const DecompositionTables& tables, int depth) {
    out::text(" ( ");
    for (int level = 1; level <= depth; ++level) {
        const int start = tables.piece_start(level);
        const int length = tables.piece_length(level);
        for (int p = start; p < start + length; ++p) out::integer(tables.digits[p]);
        out::text(" ");
    }
    out::text(") ");
}

void concat_analyse_number(InputState& input, PrimeTable& table, NumberAnalysis& analysis) {
    for (;;) {
        analysis.concat_number = read_nonzero_input(input, kind_big_number, number_prompt).input_big;
        analysis.found_count = 0;
        analysis.digit_count = count_digits(analysis.concat_number, analysis.piece_value);
        {
            DecompositionTables tables(analysis.digit_count);  // released before the next N is read
            load_digits(analysis.concat_number, analysis.digit_count, analysis.piece_value, tables.digits);
            TableReach reach = TableReach::within_limit;
            out::ListWriter<std::int64_t> list;  // the decompositions by their ordinal
            auto analyse = [&](auto&& piece_test, auto&& settle) {
                enumerate_decompositions(
                    tables, analysis.digit_count, analysis_counters(analysis), piece_test,
                    [&] {
                        // Before anything is printed: what may still fail (a factorisation
                        // in a child process) cannot cut a list already on the screen.
                        reach = settle();
                        out::text(message(M071));
                        out::big(analysis.concat_number);
                        out::text(" : ");
                    },
                    [&](const DecompositionTables& t, int depth) {
                        print_decomposition(t, depth);
                        list.item_written(analysis.found_count);
                        return false;
                    });
            };
            try {
                with_number_piece_test(table, tables, analyse);
            } catch (const CommandInterrupted&) {
                list.settle_interrupted();  // Ctrl-C: the decomposition being written ends
                throw;
            }
            out::text(message(M072));
            out::integer(analysis.found_count);
            if (reach == TableReach::beyond_limit) out::text(fixed_text(table_kept_texts));
            out::text(message(M073));
            if (read_input(input, kind_yes_no, message(M074)).input_choice == 0) return;
        }
    }
}
