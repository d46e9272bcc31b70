#include "input/token_scan.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Checks the shape of a number token; on success `digits` is the token without its sign.
bool number_shape(std::string_view token, bool allow_minus, bool& negative, std::string_view& digits) {
    negative = false;
    if (token == "0") {
        digits = token;
        return true;
    }
    std::string_view rest = token;
    if (!rest.empty() && (rest.front() == '+' || (allow_minus && rest.front() == '-'))) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty() || rest.front() < '1' || rest.front() > '9') return false;
    for (char c : rest)
        if (!is_digit(c)) return false;
    digits = rest;
    return true;
}

}  // namespace

bool is_choice_kind(int kind) {
    return kind == kind_yes_no || kind == kind_main_menu || kind == kind_consult_menu ||
           kind == kind_concat_menu || kind == kind_language;
}

bool scan_choice(int kind, std::string_view token, int& choice) {
    if (token.size() != 1) return false;
    char lowest = '0', highest;
    switch (kind) {
        case kind_yes_no: highest = '1'; break;
        case kind_main_menu:
        case kind_consult_menu: highest = '5'; break;
        case kind_concat_menu: highest = '3'; break;
        case kind_language: lowest = '1'; highest = '7'; break;
        default: return false;
    }
    char c = token.front();
    if (c < lowest || c > highest) return false;
    choice = c - '0';
    return true;
}

bool scan_int64(int kind, std::string_view token, bool reject_zero, std::int64_t& value) {
    bool negative;
    std::string_view digits;
    if (!number_shape(token, kind == kind_listing_command, negative, digits)) return false;
    std::int64_t v = 0;
    for (char c : digits) {
        std::int64_t d = c - '0';
        if (__builtin_mul_overflow(v, 10, &v)) return false;
        if (negative ? __builtin_sub_overflow(v, d, &v) : __builtin_add_overflow(v, d, &v)) return false;
    }
    if (reject_zero && kind != kind_listing_command && v == 0) return false;
    value = v;
    return true;
}

bool scan_big(std::string_view token, bool reject_zero, NTL::ZZ& value) {
    bool negative;
    std::string_view digits;
    if (!number_shape(token, false, negative, digits)) return false;
    if (reject_zero && digits == "0") return false;
    NTL::ZZ v;
    // Blocks of 18 digits keep the conversion linear in practice for 223-digit tokens.
    std::size_t i = 0;
    while (i < digits.size()) {
        std::size_t take = std::min<std::size_t>(18, digits.size() - i);
        long block = 0, scale = 1;
        for (std::size_t k = 0; k < take; ++k) {
            block = block * 10 + (digits[i + k] - '0');
            scale *= 10;
        }
        v *= scale;
        v += block;
        i += take;
    }
    value = v;
    return true;
}
