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
#include "shared/shared_values.h"

#include <algorithm>
#include <cstdint>
#include <vector>

int consult_choice = 0;
std::int64_t rank_to = 0;
std::int64_t rank_from = 0;
std::int64_t value_to = 0;
std::int64_t value_from = 0;
std::int64_t prime_gap = 0;
std::int64_t min_run = 0;
std::int64_t gap_pairs = 0;
std::int64_t run_length = 0;

namespace {

std::int64_t last_prime() { return table_last_prime(); }

// Asks message `slot` for a positive number until the answer is at most `limit`; the
// reader itself refuses 0 and anything that is not a decimal integer.
std::int64_t ask_at_most(MessageSlot slot, std::int64_t limit) {
    for (;;) {
        read_nonzero_input(kind_consult_number, message(slot));
        if (input_value <= limit) return input_value;
    }
}

void print_menu() {
    const std::int64_t p = last_prime();
    out::text(message(M082));
    out::text(message(M083));
    const std::int64_t count = table_prime_count();
    out::integer(count);
    out::text(" : ");
    out::integer(p);
    out::text(" ] .");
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
void ask_value_range(MessageSlot lower_slot, MessageSlot upper_slot) {
    do {
        value_from = ask_at_most(lower_slot, last_prime());
        out::text(" \n  ");
        value_to = ask_at_most(upper_slot, last_prime());
    } while (value_from > value_to);
}

// rank_from: the first prime at least value_from (it exists, value_from <= P);
// rank_to: the last prime not above value_to, rank_from - 1 when none lies between.
void value_range_to_ranks() {
    rank_from = table_rank_at_most(value_from - 1) + 1;
    rank_to = table_rank_at_most(value_to);
}

void view_by_rank() {
    rank_to = ask_at_most(M093, table_prime_count());
    print_single_answer(rank_to, table_prime(rank_to));
}

void view_largest_below_bound() {
    value_to = ask_at_most(M094, last_prime());
    rank_to = table_rank_at_most(value_to);
    print_single_answer(rank_to, table_prime(rank_to));  // rank 0 shows 0
}

// A list of the table's pairs; stopped by Ctrl-C, it finishes the pair being written.
void print_listed_ranks(std::int64_t from, std::int64_t to) {
    const std::uint64_t list_start = out::appended();
    try {
        print_rank_list(from, to);
    } catch (const CommandInterrupted&) {
        out::settle_interrupted_list(list_start, "] ");
        throw;
    }
}

void view_rank_range() {
    do {
        rank_from = ask_at_most(M095, table_prime_count());
        out::text(" \n  ");
        rank_to = ask_at_most(M096, table_prime_count());
    } while (rank_from > rank_to);
    out::text(" \n \n ");
    print_listed_ranks(rank_from, rank_to);
}

void view_value_range() {
    ask_value_range(M097, M098);
    value_range_to_ranks();
    out::text(" \n \n ");
    print_listed_ranks(rank_from, rank_to);
}

// A run is printed once it reaches min_run primes, headed by the ordinal of its first
// pair among all pairs of the range at the sought difference (gap_pairs - min_run + 2),
// and then grows on the same line while it lasts.
void view_gap_runs() {
    ask_value_range(M099, M100);
    prime_gap = ask_at_most(M101, INT64_MAX);
    do min_run = ask_at_most(M102, INT64_MAX); while (min_run <= 1);
    value_range_to_ranks();
    out::text(" \n \n ");

    // The primes arrive in batches; a run may straddle two of them, so its pairs are kept
    // aside until it is printed (it can then grow on the same line).
    gap_pairs = 0;
    run_length = 1;
    std::int64_t previous = 0;
    std::vector<std::int64_t> pending;  // the run's primes while it is shorter than min_run
    std::int64_t rank_cursor = rank_from;  // the rank of the prime being read
    for_each_table_prime(rank_from, rank_to, [&](std::int64_t first_rank, std::span<const std::int64_t> primes) {
        rank_cursor = first_rank;
        for (const std::int64_t prime : primes) {
            const bool first_of_range = rank_cursor == rank_from;
            const std::int64_t gap = prime - previous;
            previous = prime;
            if (first_of_range || gap != prime_gap) {
                run_length = 1;
                pending.assign(1, prime);
                ++rank_cursor;
                continue;
            }
            ++run_length;
            ++gap_pairs;
            if (run_length < min_run) {
                pending.push_back(prime);
            } else if (run_length == min_run) {
                pending.push_back(prime);
                out::text(" \n    ");
                out::integer(gap_pairs - min_run + 2);  // gap_pairs >= min_run - 1 here
                out::text("  :  ");
                print_rank_run(rank_cursor - min_run + 1, pending);
                pending.clear();
            } else {
                print_rank_pair(rank_cursor, prime);
            }
            ++rank_cursor;
        }
        progress::checkpoint("gaps", static_cast<double>(rank_cursor - rank_from),
                             static_cast<double>(rank_to - rank_from) + 1);
    });
}

}  // namespace

int consultation_dialogue() {
    consult_choice = 5;
    while (consult_choice != 0) {
        print_menu();
        set_prompt(message(M092));
        read_input(kind_consult_menu, prompt_buffer);
        consult_choice = input_choice;
        switch (consult_choice) {
            case 1: view_by_rank(); break;
            case 2: view_largest_below_bound(); break;
            case 3: view_rank_range(); break;
            case 4: view_value_range(); break;
            case 5: view_gap_runs(); break;
        }
    }
    return 1;
}
