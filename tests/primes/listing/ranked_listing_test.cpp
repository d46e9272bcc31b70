// The listing's refusal rule at the edges of the 64-bit range, where a command cannot be
// computed, and the life of a command's =: a command abandoned because the table is full
// must not leave it behind for the next visit, and a * must not drop it.
#include "primes/listing/ranked_listing.h"

#include "input/console_input.h"
#include "input/read_input.h"
#include "messages/catalogue.h"
#include "primes/prime_table.h"
#include "output/output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();

struct CommandCase {
    const char* name;
    std::int64_t target;
    bool equals;
    std::int64_t count;
    std::int64_t last_prime;
    bool refused;
};

TEST(RankedListing, RefusalRule) {
    const CommandCase cases[] = {
        {"plain_target_rank_exactly_max", max - 5, false, 5, 11, false},
        {"plain_target_rank_past_max", max - 4, false, 5, 11, true},
        {"plain_largest_value", max, false, 2, 3, true},
        {"equals_largest_rank_is_computable", max, true, 5, 11, false},
        {"equals_below_count", 4, true, 5, 11, true},
        {"equals_at_count", 5, true, 5, 11, false},
        {"equals_zero", 0, true, 5, 11, false},
        {"zero", 0, false, 5, 11, false},
        {"minus_two_to_the_63", min, false, 5, 11, true},
        {"equals_minus_two_to_the_63", min, true, 5, 11, true},
        {"minus_largest_value", min + 1, false, 5, 11, false},
        {"minus_below_last_prime", -10, false, 5, 11, true},
        {"minus_one", -1, true, 5, 11, true},
        {"minus_last_prime", -11, false, 5, 11, false},
        {"equals_minus_last_prime", -11, true, 5, 11, false},
        {"minus_below_top_prime", -(max - 25), false, 10, max - 24, true},
        {"minus_top_prime", -(max - 24), true, 10, max - 24, false},
    };
    for (const CommandCase& c : cases)
        EXPECT_EQ(listing_command_refused(c.target, c.equals, c.count, c.last_prime), c.refused) << c.name;
}

// The listing's visits in English, each test with its own table, reader state and listing
// state, kept from one visit to the next as the session keeps them.
class RankedListingVisits : public ::testing::Test {
protected:
    void SetUp() override { load_catalogue(2); }
    void TearDown() override {
        out::take_capture();
        console::use_standard_input();
    }
    InputState input;
    ListingWork work;
};

TEST_F(RankedListingVisits, AbandonedEqualsCommandLeavesNoEqualsForTheNextVisit) {
    PrimeTable table = make_prime_table(TableEngine::literal, 12);  // room for ranks 1 to 11 only
    console::use_string_input("=50\n");
    out::start_capture();
    EXPECT_THROW(ranked_listing_dialogue(input, table, work), PrimeTableFull);
    out::take_capture();
    EXPECT_EQ(table_prime_count(table), 11);
    EXPECT_EQ(table_prime(table, 11), 31);

    // The next visit's 0 is the plain command (the heading of an empty list), not =0.
    console::use_string_input("0\n");
    out::start_capture();
    ranked_listing_dialogue(input, table, work);
    const std::string shown = out::take_capture();
    EXPECT_EQ(shown.find(" th prime number : "), std::string::npos);
    EXPECT_TRUE(shown.ends_with(" \n \n \t Next prime numbers : ")) << shown.substr(shown.size() - 60);
    EXPECT_EQ(table_prime_count(table), 11);
}

// =* is refused as a number but its = stays, and the * that follows opens the
// consultation: the next command, 12, is then =12, a single pair, not 12 more primes.
TEST_F(RankedListingVisits, EqualsOfARefusedTokenOutlastsTheConsultation) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    extend_table_to_rank(table, 10);
    console::use_string_input("=*\n*\n0\n12\n0\n");
    out::start_capture();
    ranked_listing_dialogue(input, table, work);
    const std::string shown = out::take_capture();
    EXPECT_NE(shown.find(" \n \n \t 12 th prime number :    [ 12 : 37 ] "), std::string::npos) << shown;
    EXPECT_EQ(table_prime_count(table), 12);
    // The command carried out clears the =: the 0 after it is plain.
    EXPECT_TRUE(shown.ends_with(" \n \n \t Next prime numbers : ")) << shown.substr(shown.size() - 60);
}

}  // namespace
