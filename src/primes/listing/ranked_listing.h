// The ranked listing (main menu choice 2): primes with their ranks, computed on demand by
// the commands K, =K, -K, =-K, * (the consultation) and 0 or =0 (back to the menu).
#pragma once

#include "input/read_input.h"
#include "input/refusal_reason.h"
#include "primes/listing/consultation.h"
#include "primes/prime_table.h"

#include <cstdint>
#include <optional>

// The command being read or carried out.
struct RankedListing {
    std::int64_t listing_target = 0;  // K as read; for the plain form, then the rank K + prime_count
    std::int64_t rank_before = 0;     // prime_count when the command began
    std::int64_t rank_last = 0;       // the highest rank the command shows
    // 1 once the reader has seen = since the last command that was refused or carried out:
    // the = of a token refused before a * stays for the command after the consultation.
    int equals_requested = 0;
};

struct ListingWork {
    RankedListing listing;
    Consultation consultation;
};

void ranked_listing_dialogue(InputState& input, PrimeTable& table, ListingWork& work);

// Why the listing refuses the command that the reader delivered (`target` with the flag
// `equals`), given the table's prime_count and last prime, or nothing when it carries it
// out. Besides the usual refusals (=K below prime_count, -K below P) it refuses the
// commands that cannot be computed in signed 64 bits: a plain K with K + prime_count past
// the range, and -K or =-K with K = 2^63.
std::optional<Refusal> listing_command_refusal(std::int64_t target, bool equals, std::int64_t count,
                                               std::int64_t last_prime);
bool listing_command_refused(std::int64_t target, bool equals, std::int64_t count, std::int64_t last_prime);
