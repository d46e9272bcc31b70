#include "input/expression.h"

#include <algorithm>
#include <string>

namespace {

struct ExpressionFailed {
    ExpressionError error;
    std::size_t position;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A recursive-descent parser over the grammar
//   sum     := product (('+' | '-') product)*
//   product := signed ('*' signed)*
//   signed  := ('+' | '-') signed | power
//   power   := primary ('^' signed)?
//   primary := integer ('e' integer)? | '(' sum ')'
// Every value is checked against the bit cap before it is computed (the product and the
// power from their operands' sizes), so no step allocates more than the cap allows.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    NTL::ZZ whole() {
        skip_blanks();
        if (at_ >= text_.size()) fail(ExpressionError::empty);
        NTL::ZZ value = sum();
        skip_blanks();
        if (at_ < text_.size()) fail(ExpressionError::unexpected);
        return value;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int depth_ = 0;

    [[noreturn]] void fail(ExpressionError error) { throw ExpressionFailed{error, at_}; }
    [[noreturn]] void fail_at(ExpressionError error, std::size_t position) { throw ExpressionFailed{error, position}; }

    void skip_blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
    }

    char peek() {
        skip_blanks();
        return at_ < text_.size() ? text_[at_] : '\0';
    }

    void check_size(long bits) {
        if (bits > max_expression_bits) fail(ExpressionError::too_large);
    }

    struct Nesting {
        Parser& parser;
        explicit Nesting(Parser& p) : parser(p) {
            if (++parser.depth_ > max_expression_depth) parser.fail(ExpressionError::too_deep);
        }
        ~Nesting() { --parser.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
    };

    NTL::ZZ sum() {
        NTL::ZZ value = product();
        for (char c = peek(); c == '+' || c == '-'; c = peek()) {
            ++at_;
            const NTL::ZZ right = product();
            // Both operands are within the cap, so the sum has at most one bit more.
            if (c == '+') value += right; else value -= right;
            check_size(NTL::NumBits(value));
        }
        return value;
    }

    NTL::ZZ product() {
        NTL::ZZ value = signed_value();
        while (peek() == '*') {
            ++at_;
            const NTL::ZZ right = signed_value();
            // A product has at least bits(a) + bits(b) - 1 bits: refused before it is
            // computed when that is past the cap, measured afterwards otherwise.
            check_size(NTL::NumBits(value) + NTL::NumBits(right) - 1);
            value *= right;
            check_size(NTL::NumBits(value));
        }
        return value;
    }

    NTL::ZZ signed_value() {
        const Nesting nesting(*this);
        const char c = peek();
        if (c == '+' || c == '-') {
            ++at_;
            NTL::ZZ value = signed_value();
            if (c == '-') NTL::negate(value, value);
            return value;
        }
        return power();
    }

    NTL::ZZ power() {
        const NTL::ZZ base = primary();
        if (peek() != '^') return base;
        const std::size_t caret = at_++;
        const NTL::ZZ exponent = signed_value();
        if (NTL::sign(exponent) < 0) fail_at(ExpressionError::negative_power, caret);
        return raise(base, exponent);
    }

    // base^exponent, refused when the result would pass the cap: |base| >= 2 has at least
    // (bits(base) - 1) * exponent + 1 bits.
    NTL::ZZ raise(const NTL::ZZ& base, const NTL::ZZ& exponent) {
        if (NTL::IsZero(exponent)) return NTL::ZZ(1);
        if (NTL::IsZero(base) || NTL::IsOne(base)) return base;
        if (base == -1) return NTL::IsOdd(exponent) ? base : NTL::ZZ(1);
        if (NTL::NumBits(exponent) > 31) fail(ExpressionError::too_large);
        const long e = NTL::conv<long>(exponent);
        check_size((NTL::NumBits(base) - 1) * e + 1);
        // The bound above can be a third short of the result (10^30200 passes it), which
        // has at most twice as many bits: cheap to compute, and then measured.
        NTL::ZZ result = NTL::power(base, e);
        check_size(NTL::NumBits(result));
        return result;
    }

    NTL::ZZ primary() {
        const char c = peek();
        if (c == '(') {
            const Nesting nesting(*this);
            const std::size_t open = at_++;
            NTL::ZZ value = sum();
            if (peek() != ')') {
                if (at_ >= text_.size()) fail_at(ExpressionError::unbalanced, open);
                fail(ExpressionError::unexpected);
            }
            ++at_;
            return value;
        }
        if (!is_digit(c)) fail(at_ >= text_.size() ? ExpressionError::missing_operand : ExpressionError::unexpected);
        NTL::ZZ value = integer();
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ >= text_.size()) fail(ExpressionError::missing_operand);
            if (!is_digit(text_[at_])) fail(ExpressionError::unexpected);
            const std::size_t exponent_at = at_;
            const NTL::ZZ exponent = integer();
            if (NTL::IsZero(value)) return value;
            // A·10^B has at least bits(A) + floor(3.3219 B) bits (log2(10) > 3.3219).
            if (NTL::NumBits(exponent) > 31) fail_at(ExpressionError::too_large, exponent_at);
            const long b = NTL::conv<long>(exponent);
            check_size(NTL::NumBits(value) + b * 3 + b * 3219 / 10000);
            value *= NTL::power(NTL::ZZ(10), b);
            check_size(NTL::NumBits(value));
        }
        return value;
    }

    // A run of decimal digits, converted in blocks of 18.
    NTL::ZZ integer() {
        const std::size_t start = at_;
        while (at_ < text_.size() && is_digit(text_[at_])) ++at_;
        // A digit is worth log2(10) < 3.33 bits.
        if (static_cast<double>(at_ - start) * 3.3219 > static_cast<double>(max_expression_bits) + 4)
            fail_at(ExpressionError::too_large, start);
        NTL::ZZ value;
        std::size_t i = start;
        while (i < at_) {
            const std::size_t n = std::min<std::size_t>(18, at_ - i);
            long block = 0;
            long scale = 1;
            for (std::size_t k = 0; k < n; ++k) {
                block = block * 10 + (text_[i + k] - '0');
                scale *= 10;
            }
            value *= scale;
            value += block;
            i += n;
        }
        check_size(NTL::NumBits(value));
        return value;
    }
};

}  // namespace

ExpressionValue evaluate_expression(std::string_view text) {
    ExpressionValue result;
    try {
        result.value = Parser(text).whole();
    } catch (const ExpressionFailed& failed) {
        result.value = 0;
        result.error = failed.error;
        result.position = failed.position;
    }
    return result;
}

std::string describe_expression_error(const ExpressionValue& result, std::string_view text) {
    const std::string at = " at position " + std::to_string(result.position + 1);
    switch (result.error) {
    case ExpressionError::none: return "";
    case ExpressionError::empty: return "no number";
    case ExpressionError::unexpected: {
        if (result.position >= text.size()) return "unexpected end";
        const unsigned char c = static_cast<unsigned char>(text[result.position]);
        if (c >= 0x21 && c < 0x7f) return std::string("unexpected '") + static_cast<char>(c) + "'" + at;
        static const char hex[] = "0123456789abcdef";
        return std::string("unexpected byte 0x") + hex[c >> 4] + hex[c & 15] + at;
    }
    case ExpressionError::missing_operand: return "a number is missing at the end";
    case ExpressionError::unbalanced: return "'(' not closed" + at;
    case ExpressionError::negative_power: return "negative exponent" + at + " (not an integer)";
    case ExpressionError::too_large: return "too large (2^100000 or more)";
    case ExpressionError::too_deep: return "nested too deeply";
    }
    return "";
}
