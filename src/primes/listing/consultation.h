// The consultation of the primes already computed (the listing's command *): five
// read-only views of the prime table. It never extends the table; prime_count is the
// same after it as before.
#pragma once

#include "input/read_input.h"
#include "primes/prime_table.h"

#include <cstdint>

// The consultation's answers and the gap view's counts. Each is set before it is read,
// on every visit: nothing carries from one visit to the next.
struct Consultation {
    int consult_choice = 0;       // the menu answer, 0 to 5
    std::int64_t rank_to = 0;     // the rank shown by views 1 and 2, the last of views 3 to 5
    std::int64_t rank_from = 0;   // the first rank of views 3 to 5
    std::int64_t value_to = 0;    // the upper value bound of views 2, 4 and 5
    std::int64_t value_from = 0;  // the lower value bound of views 4 and 5
    std::int64_t prime_gap = 0;   // view 5: the difference sought between consecutive primes
    std::int64_t min_run = 0;     // view 5: the fewest primes of a run that is shown
    std::int64_t gap_pairs = 0;   // view 5: the pairs at prime_gap met so far in the range
    std::int64_t run_length = 0;  // view 5: the primes of the current run
};

// Runs the consultation menu until the user chooses 0.
void consultation_dialogue(InputState& input, PrimeTable& table, Consultation& consultation);
