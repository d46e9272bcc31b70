// The prompted reader: every question of the program goes through read_input, which
// prints the prompt, reads one token and repeats silently until the token is valid for
// the input kind, then returns what the token says. End of input ends the program with
// status 1, as closing it does. On a terminal a refused answer gets one line on standard
// error saying what the question takes; a piped run stays silent.
#pragma once

#include "input/refusal_reason.h"
#include "input/token_scan.h"

#include <NTL/ZZ.h>

#include <cstdint>
#include <string>
#include <string_view>

// One accepted answer. Only the value of the kind asked is meaningful: input_choice for
// the choice kinds, input_value for the 64-bit number kinds, input_big for kind 9.
struct Answer {
    int input_choice = 0;
    std::int64_t input_value = 0;
    NTL::ZZ input_big;
    int star_requested = 0;    // kind 7: the command *
    int equals_requested = 0;  // kind 7: the number came after =, a value rather than a rank
};

// What the reader keeps between answers, owned by the session.
struct InputState {
    int reject_zero = 0;        // 1 while a number prompt refuses 0 (kinds 4, 9 and 11)
    bool star_allowed = false;  // whether kind 7 accepts * (while the table holds more than 2 and 3)
    char prompt_buffer[288] = {};  // the prompt of the current question, cut to fit
    char input_buffer[224] = {};   // the token last read, NUL-terminated; kind 7 drops its '='
    std::string token;             // reserved once, so that taking an answer never allocates
    // The session language's hint texts (refusal_reason.h order: the reasons, then the
    // questions), said on a terminal after a refused answer; none before a language is chosen.
    const char* const* refusal_hints = nullptr;
};

// Asks `prompt` until an answer valid for `kind` comes. A refused answer's hint names
// `takes`, or what the kind takes (question_of_kind) when the caller gives nothing more.
Answer read_input(InputState& input, int kind, std::string_view prompt);
Answer read_input(InputState& input, int kind, std::string_view prompt, QuestionHint takes);

// The same, refusing 0 like any invalid answer.
Answer read_nonzero_input(InputState& input, int kind, std::string_view prompt);
Answer read_nonzero_input(InputState& input, int kind, std::string_view prompt, QuestionHint takes);

// For a dialogue that refuses an answer the reader took (a rank beyond the table, bounds
// in the wrong order): on a terminal, the hint's line on standard error; else nothing.
void show_refusal_hint(const InputState& input, const Refusal& refusal);
