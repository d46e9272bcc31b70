// Why an answer was refused, as a pure function of the question's kind and the token, so
// that a terminal user can be told in one line what the question accepts. The hints'
// texts (messages/refusal_hints.h) are indexed by these values.
#pragma once

#include <string_view>

enum class RefusalReason {
    choice,       // a menu: one of the numbers shown
    yes_no,       // 1 or 0
    digits,       // a number in plain digits
    zero,         // 0 where it is refused
    beyond_2_63,  // a 64-bit kind: the value does not fit
    too_long,     // more than 223 characters
    listing,      // the ranked listing's commands
    expression,   // written as an expression: the command line reads those
};
inline constexpr int refusal_reason_count = 8;

// Why `token` (refused, or too long when `too_long`) does not answer a question of `kind`.
RefusalReason refusal_reason(int kind, std::string_view token, bool too_long, bool reject_zero);
