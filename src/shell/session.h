// The state of one run of the program, made by main: the reader's state, the prime table
// with its engine, and each dialogue's working values, every one owned by the room that
// works on it and handed to the functions that use it. A run starts afresh by making a new
// session (the unit tests and the fuzzers make one per scripted session).
#pragma once

#include "bounds/bounds_dialogue.h"
#include "concat/concat_menu.h"
#include "factor/factorisation.h"
#include "input/read_input.h"
#include "primes/listing/ranked_listing.h"
#include "primes/prime_table.h"

#include <cstdint>

struct Session {
    int selected_language = 0;  // 1 to 7, read at start-up and kept for the run
    int menu_choice = 0;        // the main menu's last answer; the dialogues' answers never overwrite it
    InputState input;
    PrimeTable table;
    FactorLists factors;
    BoundsValues bounds;
    ListingWork listing;
    ConcatWork concat;
};

// A session before its first prompt: the table of the given engine holds 2 and 3. For
// the literal engine a positive `literal_capacity` caps the table at that many elements,
// so that a test stays short; reaching it behaves as reaching the memory budget.
Session make_session(TableEngine engine, std::int64_t literal_capacity = 0);
