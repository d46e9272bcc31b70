#include "bounds/bounds_dialogue.h"

#include "bounds/bounds_walk.h"
#include "bounds/fast_bounds_walk.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "output/list_writer.h"
#include "output/output.h"
#include "primes/prime_table.h"
#include "runtime/interrupt.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <span>

namespace {

std::int64_t read_bound(InputState& input, MessageSlot slot) {
    return read_nonzero_input(input, kind_bound, message(slot)).input_value;
}

// " ", at most 19 digits, " , ".
constexpr std::size_t listed_prime_bytes = 1 + 19 + 3;

// One blank, the prime and " , " for each prime: every prime stays on the line that M059
// began. A listing may run to billions of primes, so the digits go straight into the
// output buffer.
void print_listed_primes(std::span<const std::int64_t> primes, out::ListWriter<std::int64_t>& list) {
    for (const std::int64_t prime : primes) {
        out::formatted(listed_prime_bytes, [prime](char* at) {
            *at++ = ' ';
            at = std::to_chars(at, at + 19, prime).ptr;
            std::memcpy(at, " , ", 3);
            return at + 3;
        });
        list.item_written(prime);
    }
}

// Ctrl-C stopped the list: the table goes back to where the walk from `lower` to the last
// prime on the screen leaves it, or to where the command found it when none is.
TablePutBack list_stopped_at(std::int64_t lower, out::ListWriter<std::int64_t>& list, std::int64_t prime_before) {
    std::int64_t target = prime_before;
    if (const std::optional<std::int64_t> last_listed = list.settle_interrupted(); last_listed && *last_listed >= 5)
        target = std::max(target, static_cast<std::int64_t>(bounds_walk_stop(lower, *last_listed)));
    return {{target, 0}};
}

}  // namespace

void bounds_dialogue(InputState& input, PrimeTable& table, BoundsValues& bounds) {
    bounds.lower_bound = 1;
    bounds.upper_bound = 0;
    out::text(" \n ");
    for (;;) {
        bounds.lower_bound = read_bound(input, M056);
        out::text(" \n  ");
        bounds.upper_bound = read_bound(input, M057);
        if (bounds.lower_bound <= bounds.upper_bound) break;
        show_refusal_hint(input, {RefusalReason::reversed, {Question::bound_order, 0}});
    }
    bounds.count_only = read_input(input, kind_yes_no, message(M058), {Question::count_only, 0}).input_choice;
    if (bounds.count_only == 0) out::text(message(M059));

    bounds.found_count = 0;
    const std::int64_t prime_before = table_last_prime(table);
    out::ListWriter<std::int64_t> list;
    try {
        std::int64_t candidate = bounds.lower_bound;
        walk_primes_between(table, candidate, bounds.upper_bound, bounds.count_only, bounds.found_count,
                            [&list](std::span<const std::int64_t> primes) { print_listed_primes(primes, list); });
    } catch (const CommandInterrupted&) {
        if (bounds.count_only == 0) throw list_stopped_at(bounds.lower_bound, list, prime_before);
        throw;
    }

    out::text(message(M060));
    out::integer(bounds.found_count);
    out::text(message(M104));
}
