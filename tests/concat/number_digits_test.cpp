// The digits of the decomposition procedure: taken from a ZZ, leading digit first, and
// stepped in place from one value of a range to the next.
#include "concat/number_digits.h"

#include <NTL/ZZ.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(NumberDigits, CountAndLoadLeadingDigitFirst) {
    NTL::ZZ work;
    const std::string text = "10007000000000000000000000000000000000000000000000000000000000000003";
    const NTL::ZZ number = NTL::conv<NTL::ZZ>(text.c_str());
    const int n = count_digits(number, work);
    ASSERT_EQ(n, static_cast<int>(text.size()));
    std::vector<int> digits(static_cast<std::size_t>(n) + 2, -1);
    load_digits(number, n, work, digits);
    for (int p = 1; p <= n; ++p) EXPECT_EQ(digits[p], text[static_cast<std::size_t>(p - 1)] - '0') << p;
    EXPECT_EQ(count_digits(NTL::ZZ(7), work), 1);
}

std::vector<int> digits_of(const std::string& text, std::size_t spare) {
    std::vector<int> digits(text.size() + 2 + spare, 0);
    for (std::size_t i = 0; i < text.size(); ++i) digits[i + 1] = text[i] - '0';
    return digits;
}

std::string text_of(const std::vector<int>& digits, int n) {
    std::string text;
    for (int p = 1; p <= n; ++p) text += static_cast<char>('0' + digits[p]);
    return text;
}

// The range search steps through its values on the digit array; the first changed
// position tells the fast piece test which prefixes to read again, so it must never be
// later than the first digit that actually changed.
TEST(NumberDigits, IncrementAndAddCarryInPlace) {
    struct Row {
        const char* before;
        std::uint64_t amount;
        const char* after;
        int first_changed;
    } rows[] = {
        {"1", 1, "2", 1},
        {"123", 1, "124", 3},
        {"1299", 1, "1300", 2},
        {"199", 1, "200", 1},
        {"9", 1, "10", 1},
        {"999", 1, "1000", 1},
        {"1000", 5, "1005", 4},
        {"1095", 7, "1102", 2},
        {"1999", 8000, "9999", 1},
        {"1000000000000000000000000", 99999, "1000000000000000000099999", 21},
        {"18446744073709551615", 1, "18446744073709551616", 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.before);
        std::vector<int> digits = digits_of(r.before, 1);
        int n = static_cast<int>(std::string(r.before).size());
        const int first = r.amount == 1 ? increment_digits(digits, n) : add_to_digits(digits, n, r.amount);
        EXPECT_EQ(text_of(digits, n), r.after);
        EXPECT_EQ(first, r.first_changed);
    }
}

TEST(NumberDigits, AddMatchesNativeSums) {
    std::mt19937_64 rng(99);
    for (int trial = 0; trial < 20000; ++trial) {
        const int n = 1 + static_cast<int>(rng() % 19);
        std::uint64_t top = 1;
        for (int i = 0; i < n; ++i) top *= 10;  // 10^n
        const std::uint64_t low = top / 10 + rng() % (top - top / 10);
        const std::uint64_t amount = rng() % 3 == 0 ? 1 + rng() % 30 : rng() % (top - low);
        if (amount == 0 || low + amount >= top) continue;
        const std::string before = std::to_string(low), after = std::to_string(low + amount);
        std::vector<int> digits = digits_of(before, 0);
        const int first = add_to_digits(digits, n, amount);
        ASSERT_EQ(text_of(digits, n), after) << before << " + " << amount;
        std::size_t differs = 0;
        while (before[differs] == after[differs]) ++differs;
        ASSERT_LE(first, static_cast<int>(differs) + 1) << before << " + " << amount;
    }
}

}  // namespace
