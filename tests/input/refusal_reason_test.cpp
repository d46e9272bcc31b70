// Why an answer was refused: each row a token that a user may type and the reason the
// hint gives for it.
#include "input/refusal_reason.h"
#include "input/token_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RefusalReason, NamesWhatTheQuestionTakes) {
    const struct {
        int kind;
        const char* token;
        bool too_long;
        bool reject_zero;
        RefusalReason reason;
    } cases[] = {
        {kind_main_menu, "9", false, false, RefusalReason::choice},
        {kind_concat_menu, "2^3", false, false, RefusalReason::choice},  // a menu takes no number
        {kind_yes_no, "yes", false, false, RefusalReason::yes_no},
        {kind_big_number, "2^127-1", false, true, RefusalReason::expression},
        {kind_big_number, "1e18", false, true, RefusalReason::expression},
        {kind_big_number, "(3+4)", false, true, RefusalReason::expression},
        {kind_bound, "10-3", false, false, RefusalReason::expression},
        {kind_listing_command, "=2^20", false, false, RefusalReason::expression},
        {kind_big_number, "abc", false, true, RefusalReason::digits},
        {kind_big_number, "1,000", false, true, RefusalReason::digits},
        {kind_big_number, "-5", false, true, RefusalReason::digits},   // a sign alone is no expression
        {kind_big_number, "e5", false, true, RefusalReason::digits},
        {kind_bound, "007", false, false, RefusalReason::digits},
        {kind_big_number, "0", false, true, RefusalReason::zero},
        {kind_consult_number, "+0", false, true, RefusalReason::zero},
        {kind_bound, "00", false, false, RefusalReason::digits},
        {kind_bound, "9223372036854775808", false, false, RefusalReason::beyond_2_63},
        {kind_consult_number, "+99999999999999999999", false, false, RefusalReason::beyond_2_63},
        {kind_big_number, "", true, true, RefusalReason::too_long},
        {kind_listing_command, "x", false, false, RefusalReason::listing},
        {kind_listing_command, "", true, false, RefusalReason::listing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal_reason(c.kind, c.token, c.too_long, c.reject_zero), c.reason) << c.kind << " " << c.token;
}

}  // namespace
