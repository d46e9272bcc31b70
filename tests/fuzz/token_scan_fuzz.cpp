// Fuzzes the token scanner with every input kind, the zero rule on and off, and checks its
// own invariants: an accepted number parses back to the token (less a leading +), a
// refused well-formed number is exactly one outside the kind's range or a refused zero,
// and a choice is one character of its kind's set.
#include "input/token_scan.h"

#include <NTL/ZZ.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// The token's value when it has the shape of a decimal number of the kind, else nothing.
bool reference_value(std::string_view token, bool allow_minus, NTL::ZZ& value) {
    if (token == "0") { value = 0; return true; }
    bool negative = false;
    if (!token.empty() && (token[0] == '+' || (allow_minus && token[0] == '-'))) {
        negative = token[0] == '-';
        token.remove_prefix(1);
    }
    if (token.empty() || token[0] < '1' || token[0] > '9') return false;
    for (char c : token)
        if (c < '0' || c > '9') return false;
    value = NTL::conv<NTL::ZZ>(std::string(token).c_str());
    if (negative) value = -value;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 300) return 0;
    std::string_view token(reinterpret_cast<const char*>(data), size);
    const NTL::ZZ int64_min = NTL::conv<NTL::ZZ>("-9223372036854775808");
    const NTL::ZZ int64_max = NTL::conv<NTL::ZZ>("9223372036854775807");

    for (int kind : {1, 4, 6, 7, 8, 9, 10, 11, 12}) {
        for (bool reject_zero : {false, true}) {
            if (is_choice_kind(kind)) {
                int choice = -1;
                if (scan_choice(kind, token, choice)) {
                    check(token.size() == 1 && choice == token[0] - '0' && choice >= 0 && choice <= 7);
                }
                continue;
            }
            const bool is_signed = kind == kind_listing_command;
            NTL::ZZ expected;
            const bool well_formed = reference_value(token, is_signed, expected);
            if (kind == kind_big_number) {
                NTL::ZZ value;
                const bool accepted = scan_big(token, reject_zero, value);
                check(accepted == (well_formed && !(reject_zero && expected == 0)));
                if (accepted) check(value == expected);
                continue;
            }
            std::int64_t value = 0;
            const bool accepted = scan_int64(kind, token, reject_zero, value);
            const bool in_range = well_formed && expected >= int64_min && expected <= int64_max;
            const bool zero_refused = reject_zero && !is_signed && well_formed && expected == 0;
            check(accepted == (in_range && !zero_refused));
            if (accepted) {
                check(NTL::conv<NTL::ZZ>(std::to_string(value).c_str()) == expected);
                std::string_view unsigned_text = token[0] == '+' ? token.substr(1) : token;
                check(std::to_string(value) == unsigned_text);
            }
        }
    }
    return 0;
}
