// Integer expressions typed on the command line: decimal integers, + - * ^ (power),
// parentheses and AeB for A·10^B. Pure: a function of the text alone, total over every
// byte string, exact at any size (NTL ZZ), with a cap on the size of any value so that
// 10^10^10 is refused instead of filling the memory.
#pragma once

#include <NTL/ZZ.h>

#include <cstddef>
#include <string>
#include <string_view>

enum class ExpressionError {
    none,
    empty,             // nothing but blanks
    unexpected,        // a byte that does not fit where it stands (at `position`)
    missing_operand,   // the text ends where a number or '(' is needed
    unbalanced,        // a '(' never closed
    negative_power,    // a ^ with a negative exponent: not an integer
    too_large,         // a value beyond max_expression_bits
    too_deep,          // parentheses or signs nested beyond max_expression_depth
};

// No value of an expression, final or intermediate, may have more bits than this
// (2^100000 has 30103 decimal digits).
inline constexpr long max_expression_bits = 100000;
inline constexpr int max_expression_depth = 200;

struct ExpressionValue {
    NTL::ZZ value;
    ExpressionError error = ExpressionError::none;
    std::size_t position = 0;  // the offset of the byte at fault (unexpected, unbalanced)
};

// The value of `text`. Blanks and tabs may stand between the tokens; a power is right
// associative and binds tighter than a sign (-2^2 = -4); 'e' or 'E' joins two decimal
// integers written without blanks (1e18, 3E5).
ExpressionValue evaluate_expression(std::string_view text);

// One short English phrase for an error ("unexpected 'x' at position 3"), for messages on
// standard error; `text` is the expression the error was found in.
std::string describe_expression_error(const ExpressionValue& result, std::string_view text);
