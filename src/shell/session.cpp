#include "shell/session.h"

#include "bounds/bounds_dialogue.h"
#include "concat/concat_menu.h"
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
    listing_target = 0;
    rank_before = 0;
    rank_last = 0;
    consult_choice = 0;
    rank_to = 0;
    rank_from = 0;
    value_to = 0;
    value_from = 0;
    prime_gap = 0;
    min_run = 0;
    gap_pairs = 0;
    run_length = 0;
    session_concat_work() = {};

    literal_algorithms = literal;
    restart_prime_table(table_capacity);
}
