// The prompted reader: every question of the program goes through read_input, which
// prints the prompt, reads one token and repeats silently until the token is valid for
// the input kind. End of input ends the program with status 1, as closing it does.
#pragma once

#include "input/token_scan.h"

#include <NTL/ZZ.h>

#include <cstdint>
#include <string_view>

extern int input_choice;
extern std::int64_t input_value;
extern NTL::ZZ input_big;
extern int star_requested;
extern int equals_requested;
extern int reject_zero;
// Whether the listing command * is accepted (the ranked listing sets it: only while the
// table holds more than its first two primes).
extern bool star_allowed;
extern char prompt_buffer[288];
extern char input_buffer[224];

// Copies a prompt text into prompt_buffer (cut to fit; every prompt of the program fits).
void set_prompt(std::string_view text);

int read_input(int kind, const char* prompt);

// Asks with `prompt_text` as the prompt, refusing 0 like any invalid answer.
int read_nonzero_input(int kind, std::string_view prompt_text);

// Called when standard input ends or can no longer be read. Tests replace it.
extern void (*on_end_of_input)();
