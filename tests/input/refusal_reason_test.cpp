// The hint after a refused answer: each row a question, an answer a user may type there,
// and the English line it gets, written from the texts; every row is then said in the
// seven languages through the one table of hint texts, which must keep to the question
// (no * where the listing does not offer it, no digit count where a 64-bit number is asked,
// the question's own number where it names one).
#include "input/refusal_reason.h"
#include "input/token_scan.h"
#include "messages/refusal_hints.h"
#include "primes/listing/ranked_listing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// It serves twice: as the limit of the run_of_one row, and as a plain rank K that is too large.
// With 10 passed as the count, that rank is refused and the line names 9223372036854775807 - 10 =
// 9223372036854775797 as the most K can be.
constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();
// Index of the English row in refusal_hint_texts. Indices start at 0, while the traces print
// language + 1, so English shows up there as language 2.
constexpr int english = 1;

// Joins the pieces that hint_parts returns into the line a user would read: the reason, the text
// before the number, the number, the text after it. The number is written only when with_number is
// set, so a text without a marker gets no stray digits.
std::string say(int language, const Refusal& refusal) {
    const HintParts parts = hint_parts(refusal_hint_texts[language], refusal);
    std::string line(parts.reason);
    line += parts.before;
    if (parts.with_number) line += std::to_string(parts.number);
    line += parts.after;
    return line;
}

// Shorthand for a refusal made by the reader. Rows for overlong answers pass an empty token with
// too_long set, so their reason has to come from the flag, the kind and the question, never from
// the typed characters.
Refusal at(int kind, QuestionHint takes, std::string_view token, bool too_long = false) {
    return reader_refusal(kind, takes, token, too_long);
}

// The rows obtain their Refusal in three ways: from reader_refusal for a token that cannot be
// read, from listing_command_refusal for a well-formed K outside the range, and built directly for
// a reason given outright. All three go through the same loop, so a new row needs only its English
// line.
TEST(RefusalReason, EachQuestionSaysWhatItTakesAndWhyTheAnswerIsNotIt) {
    const QuestionHint menu = question_of_kind(kind_main_menu, false);
    const QuestionHint yes_no = question_of_kind(kind_yes_no, false);
    // The count-only rows pass kind_yes_no, the same kind as the plain yes/no question, so the
    // kind cannot tell the two apart: the takes argument must. "yes" under yes_no is told "1 for
    // yes or 0 for no", while "x" under count_only is told about the count and the full list.
    const QuestionHint count_only{Question::count_only, 0};
    const QuestionHint listing = question_of_kind(kind_listing_command, false);
    // Same kind as listing, but with the flag set: its instruction adds "* or" before the final 0.
    // A refused "x" is checked against both forms.
    const QuestionHint listing_star = question_of_kind(kind_listing_command, true);
    const QuestionHint big = question_of_kind(kind_big_number, false);
    const QuestionHint bound = question_of_kind(kind_bound, false);
    // The limit 32 is the number the hint must print, as in "type an index from 1 to 32."
    const QuestionHint rank_to_32{Question::rank_up_to, 32};

    // These expected endings are spelled out here instead of being read from the table under test,
    // so a change of English wording must be made in both places.
    const std::string number_shown = "type one of the numbers shown.";
    const std::string count_or_list = "type 1 to show only the count or 0 for the full list.";
    const std::string commands = "type K, =K, -K or =-K, where K is a number in digits, or 0.";
    const std::string commands_star = "type K, =K, -K or =-K, where K is a number in digits, or * or 0.";
    const std::string any_size = "type a whole number from 1 up, in digits only (at most 223).";
    const std::string bound_range = "type a number from 1 to 9223372036854775807, in digits only.";
    // Takes the place of a reason such as "Too small: " and is followed by the instruction of the
    // question asked. "10-3" gets it at a bound, but "-5" does not: a leading sign alone is no
    // expression.
    const std::string expressions = "Expressions such as 2^127-1 are read on the command line only (see primecalc --help): ";
    // A complete line, unlike the endings above: no list of commands follows it.
    const std::string largest_k = "Too large: K can be at most 9223372036854775807.";

    // The listing_command_refusal rows are dereferenced while the table is built, so each must use
    // a K that is refused. With 10 and 29, =5 fails because 5 < 10 and -20 fails because 20 < 29.
    // The smallest 64-bit value is too large instead, its magnitude 2^63 being one above the
    // largest K.
    const struct {
        const char* name;
        Refusal refusal;
        std::string english;
    } cases[] = {
        {"menu_number_not_shown", at(kind_main_menu, menu, "9"), "Not offered here: " + number_shown},
        {"menu_takes_no_expression", at(kind_concat_menu, menu, "2^3"), "Not offered here: " + number_shown},
        {"menu_overlong", at(kind_consult_menu, menu, "", true), "Not offered here: " + number_shown},
        {"yes_no_word", at(kind_yes_no, yes_no, "yes"), "Not offered here: type 1 for yes or 0 for no."},
        {"count_only_star", at(kind_yes_no, count_only, "*"), "Not offered here: " + count_or_list},
        {"count_only_letter", at(kind_yes_no, count_only, "x"), "Not offered here: " + count_or_list},
        {"count_only_two", at(kind_yes_no, count_only, "2"), "Not offered here: " + count_or_list},
        {"count_only_negative", at(kind_yes_no, count_only, "-5"), "Not offered here: " + count_or_list},
        {"first_listing_question_star", at(kind_listing_command, listing, "*"), "Not offered here: " + commands},
        {"first_listing_question_letter", at(kind_listing_command, listing, "x"), "Not offered here: " + commands},
        {"listing_letter_offers_star", at(kind_listing_command, listing_star, "x"), "Not offered here: " + commands_star},
        {"listing_minus_zero", at(kind_listing_command, listing_star, "-0"), "Not a number in plain digits: " + commands_star},
        {"listing_expression", at(kind_listing_command, listing, "2^20"), expressions + commands},
        // "=9223372036854775808": the reader has taken the '=' off.
        {"listing_equals_two_to_the_63", at(kind_listing_command, listing, "9223372036854775808"), largest_k},
        {"listing_below_minus_two_to_the_63", at(kind_listing_command, listing_star, "-9223372036854775809"), largest_k},
        {"listing_overlong", at(kind_listing_command, listing, "", true), largest_k},
        {"listing_equals_below_count", *listing_command_refusal(5, true, 10, 29),
         "Too small: =K takes an index K of at least 10."},
        {"listing_minus_below_last_prime", *listing_command_refusal(-20, false, 10, 29),
         "Too small: -K and =-K take a value K of at least 29."},
        {"listing_minus_two_to_the_63", *listing_command_refusal(std::numeric_limits<std::int64_t>::min(), false, 10, 29),
         largest_k},
        {"listing_plain_rank_past_range", *listing_command_refusal(int64_max, false, 10, 29),
         "Too large: K can be at most 9223372036854775797."},
        {"number_expression", at(kind_big_number, big, "2^127-1"), expressions + any_size},
        {"number_exponent_notation", at(kind_big_number, big, "1e18"), expressions + any_size},
        {"number_parentheses", at(kind_big_number, big, "(3+4)"), expressions + any_size},
        {"number_letters", at(kind_big_number, big, "abc"), "Not a number in plain digits: " + any_size},
        {"number_separator", at(kind_big_number, big, "1,000"), "Not a number in plain digits: " + any_size},
        {"number_sign_is_no_expression", at(kind_big_number, big, "-5"), "Not a number in plain digits: " + any_size},
        {"number_leading_zero", at(kind_big_number, big, "007"), "Not a number in plain digits: " + any_size},
        {"number_zero", at(kind_big_number, big, "0"), "Too small: " + any_size},
        {"number_signed_zero", at(kind_big_number, big, "+0"), "Too small: " + any_size},
        {"number_224_digits", at(kind_big_number, big, "", true), "Too large: " + any_size},
        // A bound above 2^63 is never taken: a 224-digit one is too large, not too long.
        {"bound_224_digits", at(kind_bound, bound, "", true), "Too large: " + bound_range},
        {"bound_two_to_the_63", at(kind_bound, bound, "9223372036854775808"), "Too large: " + bound_range},
        {"bound_zeros", at(kind_bound, bound, "00"), "Too small: " + bound_range},
        {"bound_difference", at(kind_bound, bound, "10-3"), expressions + bound_range},
        {"rank_beyond_2_63", at(kind_consult_number, rank_to_32, "+99999999999999999999"),
         "Too large: type an index from 1 to 32."},
        {"rank_beyond_table", Refusal{RefusalReason::too_large, rank_to_32}, "Too large: type an index from 1 to 32."},
        {"run_of_one", Refusal{RefusalReason::too_small, {Question::run_length, int64_max}},
         "Too small: type a number from 2 to 9223372036854775807."},
        {"bounds_reversed", Refusal{RefusalReason::reversed, {Question::bound_order, 0}},
         "The first bound is above the second: both are asked again, the smaller first."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(say(english, c.refusal), c.english) << c.name;
        // Searched for in the English line first, because not every question prints its limit. For
        // rank_to_32 "32" is found and each language must show it; for bounds_reversed the limit
        // is 0, the English line has no 0, and nothing is required.
        const std::string number = std::to_string(c.refusal.takes.limit);
        const bool names_number = c.english.find(number) != std::string::npos;
        for (int language = 0; language < language_count; ++language) {
            const std::string line = say(language, c.refusal);
            SCOPED_TRACE(std::string(c.name) + " in language " + std::to_string(language + 1) + ": " + line);
            // Taken apart again because the joined line would hide an empty reason behind the text
            // that follows it.
            const HintParts parts = hint_parts(refusal_hint_texts[language], c.refusal);
            EXPECT_FALSE(parts.reason.empty());
            // Either side may be empty, since a language may put the number first or last, but not
            // both: the instruction would then be missing.
            EXPECT_FALSE(parts.before.empty() && parts.after.empty());
            // A marker still in the finished line means the number was not put in its place.
            EXPECT_EQ(line.find("{}"), std::string::npos);
            if (names_number) {
                EXPECT_NE(line.find(number), std::string::npos);
            }
            // Presence is compared in both directions: a translation fails if it drops the star
            // and also if it offers one where English does not.
            EXPECT_EQ(line.find('*') != std::string::npos, c.english.find('*') != std::string::npos);
            EXPECT_EQ(line.find("223") != std::string::npos, c.english.find("223") != std::string::npos);
            EXPECT_EQ(line.find("2^127-1") != std::string::npos, c.english.find("2^127-1") != std::string::npos);
        }
    }
}

// Every language's row marks a number in the same questions, once.
TEST(RefusalReason, EveryLanguageNamesTheNumberOfTheSameQuestions) {
    for (int question = 0; question < question_count; ++question) {
        // Each language's row holds the reasons first and the questions after them, hence the
        // offset. The raw texts are read here, with {} still in them.
        const std::string_view reference = refusal_hint_texts[english][refusal_reason_count + question];
        for (int language = 0; language < language_count; ++language) {
            const std::string_view text = refusal_hint_texts[language][refusal_reason_count + question];
            const std::size_t marker = text.find("{}");
            // A marker missing from one translation would silently drop the number, and an extra
            // one would print a limit the question does not name.
            EXPECT_EQ(marker != std::string_view::npos, reference.find("{}") != std::string_view::npos)
                << language + 1 << ": " << text;
            if (marker != std::string_view::npos) {
                // Starting one past the first marker lands on its closing brace, so only a second
                // marker can match. HintParts has room for a single number.
                EXPECT_EQ(text.find("{}", marker + 1), std::string_view::npos) << text;
            }
        }
    }
}

}  // namespace
