// The ranked listing dialogue. A command is read and checked, the table is extended
// (all of it before anything is printed, so a command abandoned when the table is full
// leaves no half-printed list), then the heading and the pairs are printed.
#include "primes/listing/ranked_listing.h"

#include "input/read_input.h"
#include "messages/catalogue.h"
#include "messages/fixed_texts.h"
#include "output/output.h"
#include "primes/listing/consultation.h"
#include "primes/prime_table.h"
#include "primes/listing/rank_pairs.h"
#include "runtime/interrupt.h"
#include "shared/shared_values.h"

#include <charconv>
#include <limits>
#include <span>
#include <string>

std::int64_t listing_target = 0;
std::int64_t rank_before = 0;
std::int64_t rank_last = 0;

bool listing_command_refused(std::int64_t target, bool equals, std::int64_t count, std::int64_t last_prime) {
    if (equals && 0 < target && target < count) return true;
    if (target == std::numeric_limits<std::int64_t>::min()) return true;  // -K has no 64-bit K
    if (-last_prime < target && target < 0) return true;
    std::int64_t target_rank;
    return !equals && target > 0 && __builtin_add_overflow(target, count, &target_rank);
}

namespace {

std::int64_t last_prime() { return table_last_prime(); }

// rank " : " prime " ] ." after the texts that open the introduction and the status line.
void print_count_and_last_prime() {
    out::integer(table_prime_count());
    out::text(" : ");
    out::integer(last_prime());
    out::text(" ] .");
}

void print_introduction() {
    out::text(rule_line);
    out::text(message(M035));
    out::text(message(M036));
    print_count_and_last_prime();
    out::text(message(M037));
    out::text(message(M038));
    out::text(message(M039));
    out::integer(table_prime_count());
    out::text(message(M040));
    out::integer(last_prime());
    out::text(message(M041));
    out::text(message(M042));
    out::integer(last_prime());
    out::text(message(M043));
    for (const MessageSlot slot : {M044, M045, M046, M047}) out::text(message(slot));
}

// Asks until a command is accepted; * is accepted at once (the reader offers it only
// while prime_count > 2). A refused command clears equals_requested.
void read_command() {
    for (;;) {
        star_allowed = table_beyond_seed();
        if (!star_allowed) {
            set_prompt(message(M048));
        } else {
            out::text(message(M049));
            print_count_and_last_prime();
            set_prompt(message(M103));
        }
        read_input(kind_listing_command, prompt_buffer);
        listing_target = input_value;
        if (star_requested == 1) return;
        if (!listing_command_refused(listing_target, equals_requested == 1, table_prime_count(), last_prime())) return;
        equals_requested = 0;
    }
}

// Ctrl-C stopped the list that began at stream offset `list_start`: the table ends at the
// last pair written, or where the command found it when none was.
void stop_list_at_screen(std::uint64_t list_start, std::int64_t prime_before) {
    const std::string listed = out::settle_interrupted_list(list_start, "] ");
    std::int64_t rank = rank_before;
    std::int64_t prime = prime_before;
    if (const std::size_t close = listed.rfind("] "); close != std::string::npos) {
        const std::size_t open = listed.rfind("[ ", close);
        const std::size_t colon = listed.find(" : ", open == std::string::npos ? close : open);
        if (open != std::string::npos && colon < close) {
            std::from_chars(listed.data() + open + 2, listed.data() + colon, rank);
            std::from_chars(listed.data() + colon + 3, listed.data() + close, prime);
        }
    }
    retreat_table_to(prime, rank);
}

void print_heading() {
    if (equals_requested == 0) {
        if (rank_before == 2) {
            out::text(message(M050));
            out::text("  [ 1 : 2 ]   [ 2 : 3 ] ");
        } else {
            out::text(message(M051));
        }
    } else {
        out::text(" \n \n \t ");
        out::integer(rank_last);
        out::text(message(M052));
    }
}

}  // namespace

int ranked_listing_dialogue() {
    reject_zero = 0;
    listing_target = 0;
    star_requested = 0;
    // After every normal return equals_requested is 0 already; a command abandoned because
    // the table was full may have left it at 1, which would turn the next K into =K.
    equals_requested = 0;
    print_introduction();

    for (;;) {
        read_command();
        if (star_requested == 1) {
            consultation_dialogue();
            continue;
        }
        if (equals_requested == 0 && listing_target > 0) listing_target += table_prime_count();  // checked above
        rank_before = table_prime_count();
        const std::int64_t prime_before = last_prime();
        if (listing_target > 0) extend_table_to_rank(listing_target);
        if (listing_target < 0) extend_table_past(-listing_target);  // never the minimum, refused above
        rank_last = listing_target < 0 ? table_prime_count() - 1 : table_prime_count();

        print_heading();
        if (equals_requested == 1) {
            print_rank_pair(rank_last, table_prime(rank_last));
        } else {
            const std::uint64_t list_start = out::appended();
            try {
                print_rank_list(rank_before + 1, rank_last);
            } catch (const CommandInterrupted&) {
                stop_list_at_screen(list_start, prime_before);
                throw;
            }
        }
        equals_requested = 0;
        star_requested = 0;
        if (listing_target == 0) return 1;
    }
}
