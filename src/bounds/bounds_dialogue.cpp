#include "bounds/bounds_dialogue.h"

#include "bounds/bounds_walk.h"
#include "bounds/fast_bounds_walk.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "output/output.h"
#include "primes/prime_table.h"
#include "runtime/interrupt.h"
#include "shared/shared_values.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <span>
#include <string>

std::int64_t lower_bound = 0;
std::int64_t upper_bound = 0;

namespace {

std::int64_t read_bound(MessageSlot slot) {
    read_nonzero_input(kind_bound, message(slot));
    return input_value;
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
// the walk from the lower bound to the last prime written leaves it, or where the
// command found it when no prime was written.
void stop_list_at_screen(std::uint64_t list_start, std::int64_t prime_before) {
    const std::string listed = out::settle_interrupted_list(list_start, " , ");
    std::int64_t target = prime_before;
    if (const std::size_t end = listed.rfind(" , "); end != std::string::npos) {
        const std::size_t space = listed.rfind(' ', end - 1);
        std::int64_t last_listed = 0;
        if (space != std::string::npos) std::from_chars(listed.data() + space + 1, listed.data() + end, last_listed);
        if (last_listed >= 5) {
            const auto stop = static_cast<std::int64_t>(bounds_walk_stop(lower_bound, last_listed));
            target = std::max(target, stop);
        }
    }
    retreat_table_to(target, 0);
}

}  // namespace

int bounds_dialogue() {
    lower_bound = 1;
    upper_bound = 0;
    out::text(" \n ");
    while (lower_bound > upper_bound) {
        lower_bound = read_bound(M056);
        out::text(" \n  ");
        upper_bound = read_bound(M057);
    }
    set_prompt(message(M058));
    read_input(kind_yes_no, prompt_buffer);
    count_only = input_choice;
    if (count_only == 0) out::text(message(M059));

    found_count = 0;
    const std::int64_t prime_before = table_last_prime();
    const std::uint64_t list_start = out::appended();
    try {
        std::int64_t candidate = lower_bound;
        walk_primes_between(candidate, upper_bound, count_only, found_count, print_listed_primes);
        lower_bound = candidate;
    } catch (const CommandInterrupted&) {
        if (count_only == 0) stop_list_at_screen(list_start, prime_before);
        throw;
    }

    out::text(message(M060));
    out::integer(found_count);
    out::text(message(M104));
    return 1;
}
