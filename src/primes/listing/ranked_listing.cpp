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

#include <limits>
#include <optional>
#include <span>
#include <string_view>

std::optional<Refusal> listing_command_refusal(std::int64_t target, bool equals, std::int64_t count,
                                               std::int64_t last_prime) {
    constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();
    if (equals && 0 < target && target < count)
        return Refusal{RefusalReason::too_small, {Question::listing_equals, count}};
    if (target == std::numeric_limits<std::int64_t>::min())  // -K has no 64-bit K
        return Refusal{RefusalReason::too_large, {Question::listing_k_at_most, int64_max}};
    if (-last_prime < target && target < 0)
        return Refusal{RefusalReason::too_small, {Question::listing_minus, last_prime}};
    std::int64_t target_rank;
    if (!equals && target > 0 && __builtin_add_overflow(target, count, &target_rank))
        return Refusal{RefusalReason::too_large, {Question::listing_k_at_most, int64_max - count}};
    return std::nullopt;
}

bool listing_command_refused(std::int64_t target, bool equals, std::int64_t count, std::int64_t last_prime) {
    return listing_command_refusal(target, equals, count, last_prime).has_value();
}

namespace {

void print_introduction(PrimeTable& table) {
    out::text(rule_line);
    out::text(message(M035));
    out::text(message(M036));
    print_table_extent(table);
    out::text(message(M037));
    out::text(message(M038));
    out::text(message(M039));
    out::integer(table_prime_count(table));
    out::text(message(M040));
    out::integer(table_last_prime(table));
    out::text(message(M041));
    out::text(message(M042));
    out::integer(table_last_prime(table));
    out::text(message(M043));
    for (const MessageSlot slot : {M044, M045, M046, M047}) out::text(message(slot));
}

// Asks until a command is accepted; * is accepted at once (the reader offers it only
// while prime_count > 2). A refused command clears equals_requested. Returns whether the
// command is *.
bool read_command(InputState& input, PrimeTable& table, RankedListing& listing) {
    for (;;) {
        input.star_allowed = table_beyond_seed(table);
        std::string_view prompt = message(M048);
        if (input.star_allowed) {
            out::text(message(M049));
            print_table_extent(table);
            prompt = message(M103);
        }
        const Answer command = read_input(input, kind_listing_command, prompt);
        if (command.equals_requested == 1) listing.equals_requested = 1;
        if (command.star_requested == 1) return true;
        listing.listing_target = command.input_value;
        const std::optional<Refusal> refusal = listing_command_refusal(
            listing.listing_target, listing.equals_requested == 1, table_prime_count(table), table_last_prime(table));
        if (!refusal) return false;
        show_refusal_hint(input, *refusal);
        listing.equals_requested = 0;
    }
}

// Ctrl-C stopped the list: the table goes back to the last pair on the screen, or to where
// the command found it when none is.
TablePutBack list_stopped_at(RankList& list, const TableExtent& found) {
    if (const std::optional<RankedPrime> last = list.settle_interrupted()) return {{last->prime, last->rank}};
    return {found};
}

// The rank of the frontier that -K moved: a full prime count when it is far from every
// count the table knows. Ctrl-C stops it before anything is printed, and the table then
// goes back to where the command found it.
std::int64_t count_moved_frontier(PrimeTable& table, const TableExtent& found) {
    try {
        return table_prime_count(table);
    } catch (const CommandInterrupted&) {
        throw TablePutBack{found};
    }
}

void print_heading(const RankedListing& listing) {
    if (listing.equals_requested == 0) {
        if (listing.rank_before == 2) {
            out::text(message(M050));
            out::text("  [ 1 : 2 ]   [ 2 : 3 ] ");
        } else {
            out::text(message(M051));
        }
    } else {
        out::text(" \n \n \t ");
        out::integer(listing.rank_last);
        out::text(message(M052));
    }
}

}  // namespace

void ranked_listing_dialogue(InputState& input, PrimeTable& table, ListingWork& work) {
    RankedListing& listing = work.listing;
    input.reject_zero = 0;
    listing.listing_target = 0;
    // After every normal return equals_requested is 0 already; a command abandoned because
    // the table was full may have left it at 1, which would turn the next K into =K.
    listing.equals_requested = 0;
    print_introduction(table);

    for (;;) {
        // The = of a token refused before the * stays for the command after the consultation.
        if (read_command(input, table, listing)) {
            consultation_dialogue(input, table, work.consultation);
            continue;
        }
        if (listing.equals_requested == 0 && listing.listing_target > 0)
            listing.listing_target += table_prime_count(table);  // checked above
        listing.rank_before = table_prime_count(table);
        const TableExtent found{table_last_prime(table), listing.rank_before};
        if (listing.listing_target > 0) extend_table_to_rank(table, listing.listing_target);
        if (listing.listing_target < 0) {  // never the minimum, refused above
            extend_table_past(table, -listing.listing_target);
            listing.rank_last = count_moved_frontier(table, found) - 1;
        } else {
            listing.rank_last = table_prime_count(table);
        }

        print_heading(listing);
        if (listing.equals_requested == 1) {
            print_rank_pair(listing.rank_last, table_prime(table, listing.rank_last));
        } else {
            RankList list;
            try {
                print_rank_list(table, listing.rank_before + 1, listing.rank_last, list);
            } catch (const CommandInterrupted&) {
                throw list_stopped_at(list, found);
            }
        }
        listing.equals_requested = 0;
        if (listing.listing_target == 0) return;
    }
}
