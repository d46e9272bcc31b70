// The concatenation menu: cutting a number's digits into prime pieces, for one number
// (choice 1) or for every number between two values (choices 2 and 3).
#pragma once

#include "concat/analysis_state.h"
#include "concat/concat_search_range.h"
#include "input/read_input.h"
#include "primes/prime_table.h"

struct ConcatMenuValues {
    int concat_menu_active = 0;  // 1 while the menu is to be shown again
    int concat_choice = 0;       // the last answer: 0 to 3; the range search reads 2 or 3
};

// The working values of the concatenation tasks.
struct ConcatWork {
    ConcatMenuValues menu;
    NumberAnalysis analysis;
    RangeSearch search;
};

void concat_menu(InputState& input, PrimeTable& table, ConcatWork& concat);
