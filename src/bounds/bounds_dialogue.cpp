#include "bounds/bounds_dialogue.h"

#include "bounds/bounds_walk.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "output/output.h"
#include "shared/shared_values.h"

#include <charconv>
#include <cstring>
#include <span>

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
    walk_primes_between(lower_bound, upper_bound, count_only, found_count, print_listed_primes);

    out::text(message(M060));
    out::integer(found_count);
    out::text(message(M104));
    return 1;
}
