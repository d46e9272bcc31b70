// The consultation menu and its five views. Every rank it accepts is at most prime_count
// and every value at most P, the last computed prime, so the views only read the table.
// Values become ranks, and ranks primes, through the table's reading interface.
#include "primes/listing/consultation.h"

#include "input/read_input.h"
#include "messages/catalogue.h"
#include "output/output.h"
#include "primes/prime_table.h"
#include "primes/listing/rank_pairs.h"
#include "runtime/progress.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Asks message `slot` for a positive number until the answer is at most `limit`; the
// reader itself refuses 0 and anything that is not a decimal integer. `question` is how
// the hint names what the question takes (a rank, a value, a run's length).
std::int64_t ask_at_most(InputState& input, MessageSlot slot, std::int64_t limit,
                         Question question = Question::number_up_to) {
    const QuestionHint takes{question, limit};
    for (;;) {
        const std::int64_t value = read_nonzero_input(input, kind_consult_number, message(slot), takes).input_value;
        if (value <= limit) return value;
        show_refusal_hint(input, {RefusalReason::too_large, takes});
    }
}

// The hint after two bounds or ranks in the wrong order, both asked again.
void refuse_reversed(const InputState& input) {
    show_refusal_hint(input, {RefusalReason::reversed, {Question::bound_order, 0}});
}

void print_menu(PrimeTable& table) {
    out::text(message(M082));
    out::text(message(M083));
    print_table_extent(table);
    const std::int64_t p = table_last_prime(table);
    const std::int64_t count = table_prime_count(table);
    out::text(message(M084));
    const struct { MessageSlot slot; bool shows_rank; } lines[] = {
        {M085, true}, {M086, false}, {M087, true}, {M088, false}, {M089, false},
    };
    for (const auto& line : lines) {
        out::text(message(line.slot));
        out::integer(line.shows_rank ? count : p);
        out::text(" ? ");
    }
    out::text(message(M090));
    out::integer(p);
    out::text(message(M091));
    out::integer(count);
    out::text(" ? ");
}

// Both bounds of a value range, asked again together while the lower exceeds the upper.
void ask_value_range(InputState& input, const PrimeTable& table, Consultation& c, MessageSlot lower_slot,
                     MessageSlot upper_slot) {
    for (;;) {
        c.value_from = ask_at_most(input, lower_slot, table_last_prime(table));
        out::text(" \n  ");
        c.value_to = ask_at_most(input, upper_slot, table_last_prime(table));
        if (c.value_from <= c.value_to) return;
        refuse_reversed(input);
    }
}

// rank_from: the first prime at least value_from (it exists, value_from <= P);
// rank_to: the last prime not above value_to, rank_from - 1 when none lies between.
void value_range_to_ranks(PrimeTable& table, Consultation& c) {
    c.rank_from = table_rank_at_most(table, c.value_from - 1) + 1;
    c.rank_to = table_rank_at_most(table, c.value_to);
}

void view_by_rank(InputState& input, PrimeTable& table, Consultation& c) {
    c.rank_to = ask_at_most(input, M093, table_prime_count(table), Question::rank_up_to);
    print_single_answer(c.rank_to, table_prime(table, c.rank_to));
}

void view_largest_below_bound(InputState& input, PrimeTable& table, Consultation& c) {
    c.value_to = ask_at_most(input, M094, table_last_prime(table));
    c.rank_to = table_rank_at_most(table, c.value_to);
    print_single_answer(c.rank_to, table_prime(table, c.rank_to));  // rank 0 shows 0
}

// A list of the table's pairs; stopped by Ctrl-C, it finishes the pair being written.
void print_listed_ranks(PrimeTable& table, std::int64_t from, std::int64_t to) {
    RankList list;
    try {
        print_rank_list(table, from, to, list);
    } catch (const CommandInterrupted&) {
        list.settle_interrupted();
        throw;
    }
}

void view_rank_range(InputState& input, PrimeTable& table, Consultation& c) {
    for (;;) {
        c.rank_from = ask_at_most(input, M095, table_prime_count(table), Question::rank_up_to);
        out::text(" \n  ");
        c.rank_to = ask_at_most(input, M096, table_prime_count(table), Question::rank_up_to);
        if (c.rank_from <= c.rank_to) break;
        refuse_reversed(input);
    }
    out::text(" \n \n ");
    print_listed_ranks(table, c.rank_from, c.rank_to);
}

void view_value_range(InputState& input, PrimeTable& table, Consultation& c) {
    ask_value_range(input, table, c, M097, M098);
    value_range_to_ranks(table, c);
    out::text(" \n \n ");
    print_listed_ranks(table, c.rank_from, c.rank_to);
}

// A run is printed once it reaches min_run primes, headed by the ordinal of its first
// pair among all pairs of the range at the sought difference (gap_pairs - min_run + 2),
// and then grows on the same line while it lasts.
void view_gap_runs(InputState& input, PrimeTable& table, Consultation& c) {
    ask_value_range(input, table, c, M099, M100);
    c.prime_gap = ask_at_most(input, M101, INT64_MAX);
    for (;;) {
        c.min_run = ask_at_most(input, M102, INT64_MAX, Question::run_length);
        if (c.min_run > 1) break;
        show_refusal_hint(input, {RefusalReason::too_small, {Question::run_length, INT64_MAX}});
    }
    value_range_to_ranks(table, c);
    out::text(" \n \n ");

    // The primes arrive in batches; a run may straddle two of them, so its pairs are kept
    // aside until it is printed (it can then grow on the same line).
    c.gap_pairs = 0;
    c.run_length = 1;
    std::int64_t previous = 0;
    std::vector<std::int64_t> pending;  // the run's primes while it is shorter than min_run
    std::int64_t rank_cursor = c.rank_from;  // the rank of the prime being read
    const auto scan_batch = [&](std::int64_t first_rank, std::span<const std::int64_t> primes) {
        rank_cursor = first_rank;
        for (const std::int64_t prime : primes) {
            const bool first_of_range = rank_cursor == c.rank_from;
            const std::int64_t gap = prime - previous;
            previous = prime;
            if (first_of_range || gap != c.prime_gap) {
                c.run_length = 1;
                pending.assign(1, prime);
                ++rank_cursor;
                continue;
            }
            ++c.run_length;
            ++c.gap_pairs;
            if (c.run_length < c.min_run) {
                pending.push_back(prime);
            } else if (c.run_length == c.min_run) {
                pending.push_back(prime);
                out::text(" \n    ");
                out::integer(c.gap_pairs - c.min_run + 2);  // gap_pairs >= min_run - 1 here
                out::text("  :  ");
                print_rank_run(rank_cursor - c.min_run + 1, pending);
                pending.clear();
            } else {
                print_rank_pair(rank_cursor, prime);
            }
            ++rank_cursor;
        }
        progress::checkpoint("gaps", static_cast<double>(rank_cursor - c.rank_from),
                             static_cast<double>(c.rank_to - c.rank_from) + 1);
    };
    for_each_table_prime(table, c.rank_from, c.rank_to, scan_batch);
}

}  // namespace

void consultation_dialogue(InputState& input, PrimeTable& table, Consultation& consultation) {
    consultation.consult_choice = 5;
    while (consultation.consult_choice != 0) {
        print_menu(table);
        consultation.consult_choice = read_input(input, kind_consult_menu, message(M092)).input_choice;
        switch (consultation.consult_choice) {
            case 1: view_by_rank(input, table, consultation); break;
            case 2: view_largest_below_bound(input, table, consultation); break;
            case 3: view_rank_range(input, table, consultation); break;
            case 4: view_value_range(input, table, consultation); break;
            case 5: view_gap_runs(input, table, consultation); break;
        }
    }
}
