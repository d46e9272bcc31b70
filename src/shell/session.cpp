#include "shell/session.h"

#include "input/console_input.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "primes/prime_table.h"

#include <algorithm>

void reset_session(std::string input, std::int64_t table_capacity) {
    console::use_string_input(std::move(input));
    input_choice = 0;
    input_value = 0;
    input_big = 0;
    star_requested = 0;
    equals_requested = 0;
    reject_zero = 0;
    prompt_buffer[0] = '\0';
    input_buffer[0] = '\0';
    selected_language = 0;
    load_catalogue(2);
    restart_prime_table(table_capacity);
}
