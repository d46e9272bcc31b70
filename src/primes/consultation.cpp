// The consultation menu and its five views. Every rank it accepts is at most prime_count
// and every value at most P, the last computed prime, so the views only read the table.
// Values become ranks by binary search; the stepping twins stay as the reference.
#include "primes/consultation.h"

#include "input/read_input.h"
#include "messages/catalogue.h"
#include "primes/prime_table.h"
#include "primes/rank_pairs.h"
#include "primes/ranked_listing.h"
#include "shell/output.h"

#include <algorithm>
#include <cstdint>

int consult_choice = 0;
std::int64_t rank_to = 0;
std::int64_t rank_from = 0;
std::int64_t value_to = 0;
std::int64_t value_from = 0;
std::int64_t prime_gap = 0;
std::int64_t min_run = 0;
std::int64_t gap_pairs = 0;
std::int64_t run_length = 0;

std::int64_t count_primes_at_most(std::span<const std::int64_t> primes, std::int64_t value) {
    return std::upper_bound(primes.begin(), primes.end(), value) - primes.begin();
}

std::int64_t first_rank_at_least(std::span<const std::int64_t> primes, std::int64_t value) {
    return std::lower_bound(primes.begin(), primes.end(), value) - primes.begin() + 1;
}

std::int64_t count_primes_at_most_stepping(std::span<const std::int64_t> primes, std::int64_t value) {
    const auto count = static_cast<std::int64_t>(primes.size());
    std::int64_t rank = 1;
    while (rank <= count && primes[static_cast<std::size_t>(rank - 1)] <= value) ++rank;
    return rank - 1;
}

std::int64_t first_rank_at_least_stepping(std::span<const std::int64_t> primes, std::int64_t value) {
    const auto count = static_cast<std::int64_t>(primes.size());
    std::int64_t rank = 1;
    while (rank <= count && primes[static_cast<std::size_t>(rank - 1)] < value) ++rank;
    return rank;
}

namespace {

std::int64_t last_prime() { return PrimeTable[prime_count]; }

// PrimeTable[0..prime_count], indexed by rank.
std::span<const std::int64_t> table_by_rank() {
    return {PrimeTable.data, static_cast<std::size_t>(prime_count + 1)};
}

// PrimeTable[1..prime_count].
std::span<const std::int64_t> computed_primes() {
    return {PrimeTable.data + 1, static_cast<std::size_t>(prime_count)};
}

// Asks message `slot` for a positive number until the answer is at most `limit`; the
// reader itself refuses 0 and anything that is not a decimal integer.
std::int64_t ask_at_most(int slot, std::int64_t limit) {
    for (;;) {
        read_nonzero_input(kind_consult_number, message(slot));
        if (input_value <= limit) return input_value;
    }
}

void print_menu() {
    const std::int64_t p = last_prime();
    out::text(message(82));
    out::text(message(83));
    out::integer(prime_count);
    out::text(" : ");
    out::integer(p);
    out::text(" ] .");
    out::text(message(84));
    const struct { int slot; bool shows_rank; } lines[] = {
        {85, true}, {86, false}, {87, true}, {88, false}, {89, false},
    };
    for (const auto& line : lines) {
        out::text(message(line.slot));
        out::integer(line.shows_rank ? prime_count : p);
        out::text(" ? ");
    }
    out::text(message(90));
    out::integer(p);
    out::text(message(91));
    out::integer(prime_count);
    out::text(" ? ");
}

// Both bounds of a value range, asked again together while the lower exceeds the upper.
void ask_value_range(int lower_slot, int upper_slot) {
    do {
        value_from = ask_at_most(lower_slot, last_prime());
        out::text(" \n  ");
        value_to = ask_at_most(upper_slot, last_prime());
    } while (value_from > value_to);
}

// rank_from: the first prime at least value_from (it exists, value_from <= P);
// rank_to: the last prime not above value_to, rank_from - 1 when none lies between.
void value_range_to_ranks() {
    rank_from = first_rank_at_least(computed_primes(), value_from);
    rank_to = count_primes_at_most(computed_primes(), value_to);
}

void view_by_rank() {
    rank_to = ask_at_most(93, prime_count);
    print_single_answer(rank_to, PrimeTable[rank_to]);
}

void view_largest_below_bound() {
    value_to = ask_at_most(94, last_prime());
    rank_to = count_primes_at_most(computed_primes(), value_to);
    print_single_answer(rank_to, PrimeTable[rank_to]);  // rank 0 shows element 0, which is 0
}

void view_rank_range() {
    do {
        rank_from = ask_at_most(95, prime_count);
        out::text(" \n  ");
        rank_to = ask_at_most(96, prime_count);
    } while (rank_from > rank_to);
    out::text(" \n \n ");
    print_rank_list(table_by_rank(), rank_from, rank_to);
    rank_cursor = rank_to + 1;
}

void view_value_range() {
    ask_value_range(97, 98);
    value_range_to_ranks();
    out::text(" \n \n ");
    print_rank_list(table_by_rank(), rank_from, rank_to);
    rank_cursor = rank_to + 1;
}

// A run is printed once it reaches min_run primes, headed by the ordinal of its first
// pair among all pairs of the range at the sought difference (gap_pairs - min_run + 2),
// and then grows on the same line while it lasts.
void view_gap_runs() {
    ask_value_range(99, 100);
    prime_gap = ask_at_most(101, INT64_MAX);
    do min_run = ask_at_most(102, INT64_MAX); while (min_run <= 1);
    value_range_to_ranks();
    out::text(" \n \n ");

    const std::span<const std::int64_t> table = table_by_rank();
    gap_pairs = 0;
    run_length = 1;
    for (rank_cursor = rank_from + 1; rank_cursor <= rank_to; ++rank_cursor) {
        const std::int64_t prime = table[static_cast<std::size_t>(rank_cursor)];
        if (prime - table[static_cast<std::size_t>(rank_cursor - 1)] != prime_gap) {
            run_length = 1;
            continue;
        }
        ++run_length;
        ++gap_pairs;
        if (run_length == min_run) {
            out::text(" \n    ");
            out::integer(gap_pairs - min_run + 2);  // gap_pairs >= min_run - 1 here
            out::text("  :  ");
            print_rank_run(table, rank_cursor - min_run + 1, rank_cursor);
        } else if (run_length > min_run) {
            print_rank_pair(rank_cursor, prime);
        }
    }
}

}  // namespace

int consultation_dialogue() {
    consult_choice = 5;
    while (consult_choice != 0) {
        print_menu();
        set_prompt(message(92));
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
