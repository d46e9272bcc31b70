#include "shell/session.h"

#include "bounds/bounds_dialogue.h"
#include "concat/analysis_state.h"
#include "concat/concat_menu.h"
#include "concat/concat_search_range.h"
#include "factor/factorisation.h"
#include "input/console_input.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "primes/listing/consultation.h"
#include "primes/primality.h"
#include "primes/prime_table.h"
#include "primes/listing/ranked_listing.h"
#include "runtime/interrupt.h"
#include "shared/shared_values.h"
#include "shell/main_menu.h"

void reset_session(std::string input, std::int64_t table_capacity, bool literal) {
    console::use_string_input(std::move(input));
    input_choice = 0;
    input_value = 0;
    input_big = 0;
    star_requested = 0;
    equals_requested = 0;
    reject_zero = 0;
    star_allowed = false;
    prompt_buffer[0] = '\0';
    input_buffer[0] = '\0';
    menu_choice = 0;
    load_catalogue(2);
    interrupt_requested = 0;

    count_only = 0;
    found_count = 0;
    session_bounds_values() = {};
    session_factor_lists() = {};
    test_big = 0;
    test_value = 0;
    session_listing_work() = {};
    concat_menu_active = 0;
    concat_choice = 0;
    concat_number = 0;
    piece_value = 0;
    digit_count = 0;
    row_count = 0;
    scan_stopped = 0;
    chain_depth = 0;
    covered = 0;
    range_low = 0;
    range_high = 0;
    qualified_early = 0;
    qualifying_total = 0;

    literal_algorithms = literal;
    restart_prime_table(table_capacity);
}
