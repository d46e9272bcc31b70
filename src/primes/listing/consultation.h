// The consultation of the primes already computed (the listing's command *): five
// read-only views of the prime table. It never extends the table; prime_count is the
// same after it as before.
#pragma once

#include <cstdint>

extern int consult_choice;
extern std::int64_t rank_to;
extern std::int64_t rank_from;
extern std::int64_t value_to;
extern std::int64_t value_from;
extern std::int64_t prime_gap;
extern std::int64_t min_run;
extern std::int64_t gap_pairs;
extern std::int64_t run_length;

// Runs the consultation menu until the user chooses 0; returns 1.
int consultation_dialogue();
