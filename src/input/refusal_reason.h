// Why an answer was refused, and what the question takes, as pure functions of the
// question and the token, so that a terminal user can be told in one line what went wrong
// and what to type instead. The hint's texts (messages/refusal_hints.h) are one row per
// language: the reasons first, then the questions, in the orders below.
#pragma once

#include <cstdint>
#include <string_view>

// Why an answer is not taken: the opening words of the hint.
enum class RefusalReason {
    not_offered,   // not one of the answers this question offers
    not_a_number,  // not a number in plain digits (a letter, a separator, a sign, a leading zero)
    too_large,     // above what the question takes
    too_small,     // below what the question takes, 0 included
    expression,    // written as an expression: the command line reads those
    reversed,      // the first of two bounds above the second
};
inline constexpr int refusal_reason_count = 6;

// What a question takes: the rest of the hint. Some carry a number, `limit` below.
enum class Question {
    menu,               // one of the numbers shown
    yes_no,             // 1 or 0
    count_only,         // 1 for the count only, 0 for the full list
    listing,            // K, =K, -K, =-K or 0
    listing_with_star,  // the same and *
    listing_equals,     // =K with a rank K of at least `limit`
    listing_minus,      // -K or =-K with a value K of at least `limit`
    listing_k_at_most,  // K of at most `limit`
    big_number,         // a positive number of at most 223 digits
    number_up_to,       // a number from 1 to `limit`
    rank_up_to,         // a rank from 1 to `limit`
    run_length,         // a number from 2 to `limit`
    bound_order,        // two bounds, the smaller first
};
inline constexpr int question_count = 13;

// A question as the hint names it: what it takes, and the number it names, if any.
struct QuestionHint {
    Question question = Question::menu;
    std::int64_t limit = 0;
};

// A refused answer's hint: why, and what the question takes.
struct Refusal {
    RefusalReason reason = RefusalReason::not_offered;
    QuestionHint takes;
};

// The question an input kind asks when its caller says nothing more: a menu, yes or no,
// the listing's commands (with * while `star_allowed`), a number of any size, or a
// 64-bit number from 1 up.
QuestionHint question_of_kind(int kind, bool star_allowed);

// Why the reader refuses `token` (or a token too long to keep, when `too_long`) at a
// question of input kind `kind` that takes `takes`; the hint may name a narrower
// question than `takes` (a listing's K too large names the largest K).
Refusal reader_refusal(int kind, QuestionHint takes, std::string_view token, bool too_long);

// The texts of one hint, in the order they are written: the reason, the question's text
// up to its number, the number, and the rest. `texts` is one language's row of
// messages/refusal_hints.h; a question's text marks where its number goes with "{}".
struct HintParts {
    std::string_view reason, before, after;
    bool with_number = false;
    std::int64_t number = 0;
};
HintParts hint_parts(const char* const* texts, const Refusal& refusal);
