#include "input/refusal_reason.h"

#include "input/token_scan.h"

#include <limits>

namespace {

constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool has_digit(std::string_view token) {
    for (char c : token)
        if (is_digit(c)) return true;
    return false;
}

// Arithmetic with digits (2^127-1, 1e18, (3+4)*5): what the command line's expressions
// accept and a question does not. A sign in front alone is not one, nor a lone *.
bool looks_like_expression(std::string_view token) {
    if (!has_digit(token)) return false;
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

// The token without one leading sign ('-' only where the kind takes it) when the rest is
// all digits; empty otherwise.
std::string_view unsigned_digits(int kind, std::string_view token) {
    if (!token.empty() && (token.front() == '+' || (token.front() == '-' && kind == kind_listing_command)))
        token.remove_prefix(1);
    if (token.empty()) return {};
    for (char c : token)
        if (!is_digit(c)) return {};
    return token;
}

}  // namespace

QuestionHint question_of_kind(int kind, bool star_allowed) {
    switch (kind) {
        case kind_yes_no: return {Question::yes_no, 0};
        case kind_listing_command: return {star_allowed ? Question::listing_with_star : Question::listing, 0};
        case kind_big_number: return {Question::big_number, 0};
        case kind_consult_number:
        case kind_bound: return {Question::number_up_to, int64_max};
        default: return {Question::menu, 0};
    }
}

Refusal reader_refusal(int kind, QuestionHint takes, std::string_view token, bool too_long) {
    const QuestionHint largest_k{Question::listing_k_at_most, int64_max};
    if (is_choice_kind(kind)) return {RefusalReason::not_offered, takes};
    if (too_long) return {RefusalReason::too_large, kind == kind_listing_command ? largest_k : takes};
    if (looks_like_expression(token)) return {RefusalReason::expression, takes};
    if (const std::string_view digits = unsigned_digits(kind, token); !digits.empty()) {
        const bool all_zeros = digits.find_first_not_of('0') == std::string_view::npos;
        // Every number question but the listing's starts from 1.
        if (all_zeros && kind != kind_listing_command) return {RefusalReason::too_small, takes};
        // A well-formed number refused by a 64-bit kind: its value does not fit.
        if (digits.front() != '0' && kind != kind_big_number)
            return {RefusalReason::too_large, kind == kind_listing_command ? largest_k : takes};
        return {RefusalReason::not_a_number, takes};
    }
    if (kind == kind_listing_command && !has_digit(token)) return {RefusalReason::not_offered, takes};
    return {RefusalReason::not_a_number, takes};
}

HintParts hint_parts(const char* const* texts, const Refusal& refusal) {
    HintParts parts;
    parts.reason = texts[static_cast<int>(refusal.reason)];
    const std::string_view question = texts[refusal_reason_count + static_cast<int>(refusal.takes.question)];
    const std::size_t marker = question.find("{}");
    if (marker == std::string_view::npos) {
        parts.before = question;
        return parts;
    }
    parts.before = question.substr(0, marker);
    parts.after = question.substr(marker + 2);
    parts.with_number = true;
    parts.number = refusal.takes.limit;
    return parts;
}
