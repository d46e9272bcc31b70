#include "input/refusal_reason.h"

#include "input/token_scan.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Arithmetic between digits (2^127-1, 1e18, (3+4)*5): what the command line's expressions
// accept and a question does not. A sign in front alone is not one.
bool looks_like_expression(std::string_view token) {
    bool digit_seen = false;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        if (is_digit(c)) {
            digit_seen = true;
            continue;
        }
        if (c == '^' || c == '*' || c == '(' || c == ')') return true;
        const bool between_digits = digit_seen && i + 1 < token.size() && (is_digit(token[i + 1]) || token[i + 1] == '(');
        if ((c == '+' || c == '-' || c == 'e' || c == 'E') && between_digits) return true;
    }
    return false;
}

bool plain_digits(std::string_view token) {
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    if (token.empty()) return false;
    for (char c : token)
        if (!is_digit(c)) return false;
    return true;
}

}  // namespace

RefusalReason refusal_reason(int kind, std::string_view token, bool too_long, bool reject_zero) {
    if (kind == kind_yes_no) return RefusalReason::yes_no;
    if (is_choice_kind(kind)) return RefusalReason::choice;
    if (!too_long && looks_like_expression(token)) return RefusalReason::expression;
    if (kind == kind_listing_command) return RefusalReason::listing;
    if (too_long) return RefusalReason::too_long;
    if (plain_digits(token) && token.find_first_not_of("+0") == std::string_view::npos)
        return reject_zero ? RefusalReason::zero : RefusalReason::digits;
    // Plain digits without a leading zero that still failed: only a 64-bit kind's range.
    if (plain_digits(token) && token[token.front() == '+' ? 1 : 0] != '0' && kind != kind_big_number)
        return RefusalReason::beyond_2_63;
    return RefusalReason::digits;
}
