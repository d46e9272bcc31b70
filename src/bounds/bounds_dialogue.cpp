#include "bounds/bounds_dialogue.h"

#include "bounds/bounds_walk.h"
#include "bounds/fast_bounds_walk.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "output/output.h"
#include "primes/prime_table.h"
#include "runtime/interrupt.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <span>
#include <string>

namespace {

std::int64_t read_bound(InputState& input, MessageSlot slot) {
    return read_nonzero_input(input, kind_bound, message(slot)).input_value;
}

// " ", at most 19 digits, " , ".
constexpr std::size_t listed_prime_bytes = 1 + 19 + 3;

// One blank, the prime and " , " for each prime: every prime stays on the line that M059
// began. A listing may run to billions of primes, so the digits go straight into the
// output buffer.
void print_listed_primes(std::span<const std::int64_t> primes) {
    for (const std::int64_t prime : primes) {
        out::formatted(listed_prime_bytes, [prime](char* at) {
            *at++ = ' ';
            at = std::to_chars(at, at + 19, prime).ptr;
            std::memcpy(at, " , ", 3);
            return at + 3;
        });
    }
}

// Ctrl-C stopped the list that began at stream offset `list_start`: the table ends where
// the walk from `lower` to the last prime written leaves it, or where the command found
// it when no prime was written.
void stop_list_at_screen(PrimeTable& table, std::int64_t lower, std::uint64_t list_start, std::int64_t prime_before) {
    const std::string listed = out::settle_interrupted_list(list_start, " , ");
    std::int64_t target = prime_before;
    if (const std::size_t end = listed.rfind(" , "); end != std::string::npos) {
        const std::size_t space = listed.rfind(' ', end - 1);
        std::int64_t last_listed = 0;
        if (space != std::string::npos) std::from_chars(listed.data() + space + 1, listed.data() + end, last_listed);
        if (last_listed >= 5) {
            const auto stop = static_cast<std::int64_t>(bounds_walk_stop(lower, last_listed));
            target = std::max(target, stop);
        }
    }
    retreat_table_to(table, target, 0);
}

}  // namespace

void bounds_dialogue(InputState& input, PrimeTable& table, BoundsValues& bounds) {
    bounds.lower_bound = 1;
    bounds.upper_bound = 0;
    out::text(" \n ");
    while (bounds.lower_bound > bounds.upper_bound) {
        bounds.lower_bound = read_bound(input, M056);
        out::text(" \n  ");
        bounds.upper_bound = read_bound(input, M057);
    }
    bounds.count_only = read_input(input, kind_yes_no, message(M058)).input_choice;
    if (bounds.count_only == 0) out::text(message(M059));

    bounds.found_count = 0;
    const std::int64_t prime_before = table_last_prime(table);
    const std::uint64_t list_start = out::appended();
    try {
        std::int64_t candidate = bounds.lower_bound;
        walk_primes_between(table, candidate, bounds.upper_bound, bounds.count_only, bounds.found_count,
                            print_listed_primes);
    } catch (const CommandInterrupted&) {
        if (bounds.count_only == 0) stop_list_at_screen(table, bounds.lower_bound, list_start, prime_before);
        throw;
    }

    out::text(message(M060));
    out::integer(bounds.found_count);
    out::text(message(M104));
}
