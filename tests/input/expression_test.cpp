// The command line's integer expressions: values from arithmetic, and every kind of
// refusal with the position it names.
#include "input/expression.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string decimal(const NTL::ZZ& v) {
    std::ostringstream text;
    text << v;
    return text.str();
}

TEST(Expression, Values) {
    const struct {
        const char* text;
        std::string value;
    } cases[] = {
        {"360", "360"},
        {"007", "7"},
        {" 12\t", "12"},
        {"2^127-1", "170141183460469231731687303715884105727"},
        {"2^256+1", "115792089237316195423570985008687907853269984665640564039457584007913129639937"},
        {"1e12", "1000000000000"},
        {"3E5", "300000"},
        {"0e99999999999", "0"},
        {"1e18+1e9", "1000000001000000000"},
        {"10^222+7", "1" + std::string(221, '0') + "7"},
        {"2^3^2", "512"},                 // right associative
        {"-2^2", "-4"},                   // the power binds tighter than the sign
        {"(-2)^3", "-8"},
        {"2*3+4*5", "26"},
        {"2*(3+4)*5", "70"},
        {"10-3-2", "5"},                  // left associative
        {"--5", "5"},
        {"2^-0", "1"},
        {"( 1 + 2 ) ^ 2", "9"},
        {"(-1)^1000000000001", "-1"},     // large exponents of 0, 1 and -1 are cheap
        {"1^(10^100)", "1"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (const auto& c : cases) {
        const ExpressionValue result = evaluate_expression(c.text);
        EXPECT_EQ(result.error, ExpressionError::none) << c.text;
        EXPECT_EQ(decimal(result.value), c.value) << c.text;
    }
}

TEST(Expression, RefusalsNameWhatAndWhere) {
    const struct {
        std::string text;
        ExpressionError error;
        const char* description;
    } cases[] = {
        {"", ExpressionError::empty, "no number"},
        {"  ", ExpressionError::empty, "no number"},
        {"abc", ExpressionError::unexpected, "unexpected 'a' at position 1"},
        {"1,000", ExpressionError::unexpected, "unexpected ',' at position 2"},
        {"12 34", ExpressionError::unexpected, "unexpected '3' at position 4"},
        {"1e", ExpressionError::missing_operand, "a number is missing at the end"},
        {"1e-3", ExpressionError::unexpected, "unexpected '-' at position 3"},
        {"1.5", ExpressionError::unexpected, "unexpected '.' at position 2"},
        {"2+", ExpressionError::missing_operand, "a number is missing at the end"},
        {"(2+3", ExpressionError::unbalanced, "'(' not closed at position 1"},
        {"2+3)", ExpressionError::unexpected, "unexpected ')' at position 4"},
        {"2^-1", ExpressionError::negative_power, "negative exponent at position 2 (not an integer)"},
        {"10^10^10", ExpressionError::too_large, "too large (2^100000 or more)"},
        {"2^100001", ExpressionError::too_large, "too large (2^100000 or more)"},
        {"10^30200", ExpressionError::too_large, "too large (2^100000 or more)"},  // past the cap, but not by the power's first bound
        {"1e100000", ExpressionError::too_large, "too large (2^100000 or more)"},
        {"1e30103", ExpressionError::too_large, "too large (2^100000 or more)"},  // the first power of 10 past the cap
        {"(2^60000)*(2^60000)", ExpressionError::too_large, "too large (2^100000 or more)"},
        {std::string(40000, '9'), ExpressionError::too_large, "too large (2^100000 or more)"},
        {std::string(1000, '(') + "1" + std::string(1000, ')'), ExpressionError::too_deep, "nested too deeply"},
        {std::string(100000, '-') + "1", ExpressionError::too_deep, "nested too deeply"},
        {std::string("1\0" "2", 3), ExpressionError::unexpected, "unexpected byte 0x00 at position 2"},
        {"\xff", ExpressionError::unexpected, "unexpected byte 0xff at position 1"},
    };
    for (const auto& c : cases) {
        const ExpressionValue result = evaluate_expression(c.text);
        EXPECT_EQ(result.error, c.error) << c.text.substr(0, 40);
        EXPECT_EQ(describe_expression_error(result, c.text), c.description) << c.text.substr(0, 40);
    }
}

// Just below the cap is still answered: the cap refuses sizes, not shapes.
// The size checks made before a value is computed are lower bounds, never guesses above.
TEST(Expression, ValuesUpToTheCapAreComputed) {
    const struct {
        const char* text;
        long bits;
    } cases[] = {
        {"2^99999-1", 99999},
        {"1e30102", 99997},                // 10^30102 < 2^100000
        {"392e30095", 99983},
        {"(2^50000)*(2^49999)", 100000},  // the factors' sizes add up to one bit more
    };
    for (const auto& c : cases) {
        const ExpressionValue result = evaluate_expression(c.text);
        ASSERT_EQ(result.error, ExpressionError::none) << c.text;
        EXPECT_EQ(NTL::NumBits(result.value), c.bits) << c.text;
    }
}

}  // namespace
