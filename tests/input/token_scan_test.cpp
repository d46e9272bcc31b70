/*
 * Pins down which typed tokens scan_choice, scan_int64 and scan_big accept, and the value each
 * hands back through its output argument. The kind passed in selects the rules: "-7" is refused as
 * a bound, while "-12" is a valid listing command. The first two scanners are driven by tables
 * whose outputs start from a value no row expects, so an accepted token that writes nothing is
 * caught. The big-number test reuses one variable from call to call, so the order of its steps
 * matters.
 */
#include "input/token_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// One expected field can carry both outcomes because accepted choices are digits and so never
// negative; 0 is a real choice, not a refusal.
struct ChoiceCase {
    int kind;
    const char* token;
    int expected;  // -1: refused
};

// The token must be exactly one character: "03" and "+1" are refused although they read as numbers
// the menus offer. The rows also test the edge of each set, such as 5 and 6 for the main menu.
TEST(TokenScan, ChoiceKindsTakeOneCharacterOfTheirSet) {
    const ChoiceCase cases[] = {
        {kind_language, "3", 3},  {kind_language, "1", 1},  {kind_language, "7", 7},
        {kind_language, "0", -1}, {kind_language, "8", -1}, {kind_language, "03", -1},
        {kind_language, "12", -1}, {kind_language, "a", -1},
        {kind_main_menu, "5", 5}, {kind_main_menu, "0", 0}, {kind_main_menu, "6", -1},
        {kind_main_menu, "55", -1}, {kind_main_menu, "1x", -1},
        {kind_yes_no, "1", 1},    {kind_yes_no, "0", 0},    {kind_yes_no, "2", -1},
        {kind_yes_no, "yes", -1}, {kind_consult_menu, "5", 5}, {kind_consult_menu, "6", -1},
        {kind_concat_menu, "3", 3}, {kind_concat_menu, "4", -1}, {kind_yes_no, "+1", -1},
    };
    for (const auto& c : cases) {
        int choice = -7;
        bool accepted = scan_choice(c.kind, c.token, choice);
        EXPECT_EQ(accepted, c.expected >= 0) << "kind " << c.kind << " token " << c.token;
        if (accepted) {
            EXPECT_EQ(choice, c.expected) << c.token;
        }
    }
}

// The value matters only in accepted rows; the 0 in a refused row is filler. The reject_zero flag
// decides the bare "0" of a bound, but "+0" is refused even when zero is allowed.
struct NumberCase {
    int kind;
    const char* token;
    bool reject_zero;
    bool accepted;
    std::int64_t value;
};

TEST(TokenScan, SixtyFourBitNumberKinds) {
    // A listing command reaches down to -2^63, whose magnitude does not fit a positive int64, so
    // the digits cannot simply be read as a positive number and then negated.
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    const NumberCase cases[] = {
        {kind_bound, "0", true, false, 0},          {kind_bound, "0", false, true, 0},
        {kind_bound, "+7", true, true, 7},          {kind_bound, "007", true, false, 0},
        {kind_bound, "+0", false, false, 0},        {kind_bound, "-7", true, false, 0},
        {kind_bound, "7-2", true, false, 0},        {kind_bound, "1e3", true, false, 0},
        {kind_bound, "+", true, false, 0},          {kind_bound, "++7", true, false, 0},
        {kind_consult_number, "42", true, true, 42},
        {kind_consult_number, "9223372036854775807", true, true, max},
        {kind_consult_number, "9223372036854775808", true, false, 0},
        {kind_consult_number, "99999999999999999999999", true, false, 0},
        {kind_listing_command, "-12", false, true, -12},
        {kind_listing_command, "0", true, true, 0},  // the zero rule does not apply to kind 7
        {kind_listing_command, "-0", false, false, 0},
        {kind_listing_command, "+0", false, false, 0},
        {kind_listing_command, "05", false, false, 0},
        {kind_listing_command, "-", false, false, 0},
        {kind_listing_command, "+", false, false, 0},
        {kind_listing_command, "=12", false, false, 0},  // the reader strips =, not the scanner
        {kind_listing_command, "*", false, false, 0},
        {kind_listing_command, "1-", false, false, 0},
        {kind_listing_command, "-9223372036854775808", false, true, min},
        {kind_listing_command, "-9223372036854775809", false, false, 0},
        {kind_listing_command, "9223372036854775807", false, true, max},
        {kind_listing_command, "9223372036854775808", false, false, 0},
        {kind_listing_command, "+9223372036854775807", false, true, max},
    };
    for (const auto& c : cases) {
        // No row has -99 as its value, so it reveals both a missing write on success and a stray
        // write on refusal.
        std::int64_t value = -99;
        bool accepted = scan_int64(c.kind, c.token, c.reject_zero, value);
        EXPECT_EQ(accepted, c.accepted) << "kind " << c.kind << " token " << c.token;
        if (accepted) {
            EXPECT_EQ(value, c.value) << c.token;
        } else {
            EXPECT_EQ(value, -99) << "a refused token must leave the output alone: " << c.token;
        }
    }
}

TEST(TokenScan, BigNumbersOfAnyLength) {
    NTL::ZZ value;
    // 1, 98 zeros and 7 make 100 digits, the number 10^99 + 7, far beyond 64 bits. NTL's own
    // conversion supplies the expected value.
    std::string hundred_digits = "1" + std::string(98, '0') + "7";
    ASSERT_TRUE(scan_big(hundred_digits, true, value));
    EXPECT_EQ(value, NTL::conv<NTL::ZZ>(hundred_digits.c_str()));
    // 2^64 is the first value that no longer fits an unsigned 64-bit integer; the leading plus is
    // accepted here too.
    ASSERT_TRUE(scan_big("+18446744073709551616", true, value));
    EXPECT_EQ(value, NTL::power2_ZZ(64));
    // Zero is refused in this loop because the flag is true; the other tokens are refused for
    // their form.
    for (const char* refused : {"0", "+0", "-5", "05", "+", "12a", "1+2", ""})
        EXPECT_FALSE(scan_big(refused, true, value)) << refused;
    // The flag alone turns "0" into an accepted answer.
    ASSERT_TRUE(scan_big("0", false, value));
    EXPECT_EQ(value, 0);
}

}  // namespace
