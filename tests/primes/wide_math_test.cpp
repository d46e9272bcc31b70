// 128-bit primality and splitting against values known from elsewhere: published
// pseudoprimes at the proven bound, Mersenne numbers and their published factors,
// Carmichael numbers built by Chernick's formula, and FLINT's proof on random numbers.
#include "primes/wide_math.h"

#include "primes/prime_math.h"

#include <flint/fmpz.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

u128 parse(const char* digits) {
    u128 value = 0;
    for (const char* c = digits; *c != 0; ++c) value = value * 10 + static_cast<unsigned>(*c - '0');
    return value;
}

std::string text(u128 v) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    return digits;
}

bool flint_proves_prime(u128 n) {
    fmpz_t value;
    fmpz_init(value);
    fmpz_set_str(value, text(n).c_str(), 10);
    const bool prime = fmpz_is_prime(value) == 1;
    fmpz_clear(value);
    return prime;
}

constexpr u128 two_to_64 = static_cast<u128>(1) << 64;

TEST(WideMath, VerdictsAtTheProvenBoundAndBeyond) {
    const struct {
        const char* name;
        u128 n;
        WideVerdict verdict;
    } cases[] = {
        {"the first prime above 2^64", two_to_64 + 13, WideVerdict::prime},
        {"2^64 + 1 = 274177 x 67280421310721", two_to_64 + 1, WideVerdict::composite},
        {"2^67 - 1 (Cole)", (static_cast<u128>(1) << 67) - 1, WideVerdict::composite},
        {"the cofactor of 2^83 - 1", parse("57912614113275649087721"), WideVerdict::prime},
        // Strong pseudoprime to the twelve bases 2 to 37; 41 witnesses it.
        {"psi_12", parse("318665857834031151167461"), WideVerdict::composite},
        // The bound itself, 1287836182261 x 2575672364521: a strong pseudoprime to all
        // thirteen bases, so only probable.
        {"psi_13", miller_rabin_13_bound, WideVerdict::probable_prime},
        {"psi_13 - 2", miller_rabin_13_bound - 2, WideVerdict::composite},
        {"2^89 - 1, a Mersenne prime beyond the bound", (static_cast<u128>(1) << 89) - 1, WideVerdict::probable_prime},
        {"2^127 - 1", (static_cast<u128>(1) << 127) - 1, WideVerdict::probable_prime},
        {"2^128 - 1", ~static_cast<u128>(0), WideVerdict::composite},
        // p (2p - 1), a strong pseudoprime to base 2 beyond the bound; base 3 witnesses it.
        {"17592186049117 x 35184372098233", parse("618970019973476011686910261"), WideVerdict::composite},
        // Every Mersenne number of prime exponent passes base 2.
        {"2^97 - 1", (static_cast<u128>(1) << 97) - 1, WideVerdict::composite},
        {"the square of the largest prime below 2^64", static_cast<u128>(18446744073709551557ULL) * 18446744073709551557ULL,
         WideVerdict::composite},
    };
    for (const auto& c : cases) EXPECT_EQ(wide_prime_verdict(c.n), c.verdict) << c.name;
}

// Below the bound the verdict is a proof, and beyond it "composite" is: FLINT's proof
// decides each random number, just above 2^64, up to the bound and up to 2^128.
TEST(WideMath, VerdictsAgreeWithFlintsProof) {
    std::mt19937_64 random(39);
    for (int i = 0; i < 30000; ++i) {
        const int bits = 65 + i % 63;
        u128 n = (static_cast<u128>(random()) << 64 | random()) >> (128 - bits);
        n |= (static_cast<u128>(1) << (bits - 1)) | 1;
        if (i % 3 == 0) n = two_to_64 + 1 + 2 * (random() % 1000000);
        const WideVerdict verdict = wide_prime_verdict(n);
        if (verdict == WideVerdict::probable_prime) {
            ASSERT_GE(n, miller_rabin_13_bound) << text(n);
            continue;
        }
        ASSERT_EQ(verdict == WideVerdict::prime, flint_proves_prime(n)) << text(n);
    }
}

// Every piece multiplies back to n, and each one's verdict holds by FLINT's proof (a
// probable prime here is a prime: only a strong pseudoprime to all thirteen bases, such
// as the bound, would not be).
void expect_split(u128 n, const std::vector<std::string>& primes) {
    std::vector<WidePiece> pieces = split_u128(n, std::uint64_t{1} << 18);
    u128 product = 1;
    std::vector<std::string> found;
    for (const WidePiece& p : pieces) {
        product *= p.value;
        EXPECT_EQ(flint_proves_prime(p.value), p.verdict != WideVerdict::composite) << text(n) << ": " << text(p.value);
        found.push_back(text(p.value));
    }
    EXPECT_EQ(product, n) << text(n);
    if (primes.empty()) return;
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    EXPECT_EQ(found, primes) << text(n);
}

TEST(WideMath, SplitsPublishedFactorisations) {
    const struct {
        u128 n;
        std::vector<std::string> primes;  // increasing
    } cases[] = {
        {~static_cast<u128>(0), {"3", "5", "17", "257", "641", "65537", "274177", "6700417", "67280421310721"}},
        {two_to_64 + 1, {"274177", "67280421310721"}},
        {(static_cast<u128>(1) << 67) - 1, {"193707721", "761838257287"}},
        {(static_cast<u128>(1) << 71) - 1, {"228479", "48544121", "212885833"}},
        {(static_cast<u128>(1) << 79) - 1, {"2687", "202029703", "1113491139767"}},
        {(static_cast<u128>(1) << 97) - 1, {"11447", "13842607235828485645766393"}},
        {(static_cast<u128>(1) << 113) - 1, {"3391", "23279", "65993", "1868569", "1066818132868207"}},
        // Squares and cubes of the first primes above 2^32 and of the largest below 2^64.
        {static_cast<u128>(4294967311ULL) * 4294967311ULL * 4294967311ULL, {"4294967311", "4294967311", "4294967311"}},
        {static_cast<u128>(18446744073709551557ULL) * 18446744073709551557ULL,
         {"18446744073709551557", "18446744073709551557"}},
        {(two_to_64 + 13) * 4294967311ULL, {"4294967311", "18446744073709551629"}},
        // Chernick's Carmichael numbers (6k+1)(12k+1)(18k+1), k = 242396 and 100847429185.
        {static_cast<u128>(1454377) * 2908753 * 4363129, {"1454377", "2908753", "4363129"}},
        {static_cast<u128>(605084575111ULL) * 1210169150221ULL * 1815253725331ULL, {}},
    };
    for (const auto& c : cases) expect_split(c.n, c.primes);
}

// A hard number is left whole when the budget runs out, never split wrongly: two primes
// of 60 bits cannot be found in 2^12 steps, and one of 30 bits is found well within 2^18.
TEST(WideMath, PollardBrentWithinItsBudget) {
    const u128 balanced = static_cast<u128>(1152921504606846883ULL) * 1152921504606847009ULL;
    EXPECT_EQ(pollard_brent_u128(balanced, 1 << 12), 0u);
    const u128 unbalanced = static_cast<u128>(1073741827) * 1152921504606847009ULL;
    const u128 factor = pollard_brent_u128(unbalanced, std::uint64_t{1} << 18);
    EXPECT_TRUE(factor == 1073741827u || factor == 1152921504606847009ULL) << text(factor);
    expect_split(balanced, {});
    std::mt19937_64 random(3939);
    for (int i = 0; i < 300; ++i) expect_split((static_cast<u128>(random()) << 64 | random()) >> (i % 60), {});
}

}  // namespace
