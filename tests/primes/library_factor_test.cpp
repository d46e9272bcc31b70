// The two libraries' factoring roads against each other and against factorisations known
// from elsewhere: PARI's (up to 50 digits; both its ways, the program with PARI linked in
// and the shared library opened in the child) and FLINT's, on the shapes where a road
// could slip: balanced semiprimes, a square and a cube of a wide prime, three and more
// factors, a prime (PARI's road only; FLINT's is given composites), and the size where
// zz_factor turns from one road to the other.
#include "primes/zz_primes.h"

#include "runtime/isolated_call.h"

#include <NTL/ZZ.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

NTL::ZZ zz(const char* digits) { return NTL::conv<NTL::ZZ>(digits); }

struct Case {
    const char* name;
    std::vector<std::pair<const char*, long>> factors;  // increasing primes
};

// Each factor is above 2^16, as what trial division leaves.
const Case cases[] = {
    {"two 20-digit primes", {{"27182818284590452387", 1}, {"31415926535897932429", 1}}},
    {"two 25-digit primes", {{"2718281828459045235360353", 1}, {"3141592653589793238462773", 1}}},
    {"the square of a 2^64 neighbour", {{"18446744073709551629", 2}}},
    {"a cube and a prime", {{"4294967311", 3}, {"1000000000000000003", 1}}},
    {"the factors of 10^51 + 1 above 2^16",
     {{"21993833369", 1}, {"291078844423", 1}, {"377526955309799110357", 1}}},
    {"two 30-digit primes (60 digits: FLINT in zz_factor)",
     {{"271828182845904523536028747271", 1}, {"314159265358979323846264338521", 1}}},
};

NTL::ZZ product(const Case& c) {
    NTL::ZZ n(1);
    for (const auto& [prime, exponent] : c.factors) n *= NTL::power(zz(prime), exponent);
    return n;
}

std::vector<std::pair<std::string, long>> sorted_text(std::vector<ZZPrimePower> factors) {
    std::sort(factors.begin(), factors.end(), [](const ZZPrimePower& a, const ZZPrimePower& b) { return a.prime < b.prime; });
    std::vector<std::pair<std::string, long>> text;
    for (const ZZPrimePower& f : factors) {
        std::ostringstream digits;
        digits << f.prime;
        text.emplace_back(digits.str(), f.exponent);
    }
    return text;
}

std::vector<std::pair<std::string, long>> expected_text(const Case& c) {
    std::vector<std::pair<std::string, long>> text;
    for (const auto& [prime, exponent] : c.factors) text.emplace_back(prime, exponent);
    return text;
}

bool pari_present() {
    try {
        pari_factor_in_library(zz("340282366920938463463374607431768211457"));  // 2^128 + 1
        return true;
    } catch (const IsolatedWorkFailed&) {
        return false;
    }
}

// The program beside the programs of this build, when the build makes it.
#ifdef PRIMECALC_PARI_PROGRAM
const char* const pari_program_path = PRIMECALC_PARI_PROGRAM;
#else
const char* const pari_program_path = nullptr;
#endif

TEST(LibraryFactor, BothRoadsAndTheDispatchGiveTheKnownFactors) {
    const bool with_pari = pari_present();
    for (const Case& c : cases) {
        const NTL::ZZ n = product(c);
        EXPECT_EQ(sorted_text(flint_factor(n)), expected_text(c)) << c.name << " (FLINT)";
        EXPECT_EQ(sorted_text(zz_factor(n)), expected_text(c)) << c.name;
        if (with_pari && NTL::NumBits(n) <= 166) {
            EXPECT_EQ(sorted_text(pari_factor_in_library(n)), expected_text(c)) << c.name << " (PARI's library)";
        }
        if (pari_program_path != nullptr && NTL::NumBits(n) <= 166) {
            EXPECT_EQ(sorted_text(pari_factor_by_program(n, pari_program_path)), expected_text(c))
                << c.name << " (PARI's program)";
        }
    }
    if (!with_pari) GTEST_SKIP() << "PARI cannot be opened here: only FLINT's road was checked";
}

// The program fails, never answers, on what is not a number and when it cannot run: the
// session then factors with FLINT.
TEST(LibraryFactor, PariProgramFailsOnWhatItCannotFactor) {
    if (pari_program_path == nullptr) GTEST_SKIP() << "this build has no PARI program";
    const std::string session = std::to_string(::getpid());
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{pari_program_path}, {pari_program_path, "12"}, {pari_program_path, "", session},
          {pari_program_path, "12a", session}, {pari_program_path, "-5", session},
          {pari_program_path, "100000000520000000627", "1"}})  // run by another process than its session
        EXPECT_THROW(run_isolated_program(arguments), IsolatedWorkFailed) << arguments.size();
    EXPECT_EQ(run_isolated_program({pari_program_path, "100000000520000000627", session}),
              "  10000000019 1    10000000033 1  \n");
    EXPECT_THROW(pari_factor_by_program(zz("1000000000000000000000007"), "/nonexistent/primecalc-pari-factor"),
                 IsolatedWorkFailed);
}

TEST(LibraryFactor, PariProvesAPrimeWhole) {
    const NTL::ZZ m127 = NTL::power(NTL::ZZ(2), 127) - 1;
    try {
        const std::vector<ZZPrimePower> factors = pari_factor(m127);
        ASSERT_EQ(factors.size(), 1u);
        EXPECT_EQ(factors[0].prime, m127);
        EXPECT_EQ(factors[0].exponent, 1);
    } catch (const IsolatedWorkFailed&) {
        GTEST_SKIP() << "PARI cannot be opened here";
    }
    EXPECT_EQ(sorted_text(zz_factor(m127)), (std::vector<std::pair<std::string, long>>{{"170141183460469231731687303715884105727", 1}}));
}

}  // namespace

namespace {

// What the session finds itself up to 128 bits, against factorisations published or built
// from known primes: none of the first group starts PARI's program, which the kept value
// shows; the second group may leave a piece to the libraries.
TEST(SessionFactor, PublishedFactorisationsUpTo128Bits) {
    const Case in_session[] = {
        {"2^128 - 1",
         {{"3", 1}, {"5", 1}, {"17", 1}, {"257", 1}, {"641", 1}, {"65537", 1}, {"274177", 1}, {"6700417", 1},
          {"67280421310721", 1}}},
        {"2^64 + 1", {{"274177", 1}, {"67280421310721", 1}}},
        {"2^83 - 1", {{"167", 1}, {"57912614113275649087721", 1}}},
        {"2^89 - 1, prime beyond the proven Miller-Rabin bound", {{"618970019642690137449562111", 1}}},
        {"the square of the largest prime below 2^64", {{"18446744073709551557", 2}}},
        {"2^64 and its first prime above", {{"2", 64}, {"18446744073709551629", 1}}},
        {"a Carmichael number of 65 bits", {{"1454377", 1}, {"2908753", 1}, {"4363129", 1}}},
    };
    const Case either_road[] = {
        {"the cube of the first prime above 2^32 and 2^31 - 1", {{"2147483647", 1}, {"4294967311", 3}}},
        {"a strong pseudoprime to base 2 beyond the bound", {{"17592186049117", 1}, {"35184372098233", 1}}},
        {"a Carmichael number of 121 bits", {{"605084575111", 1}, {"1210169150221", 1}, {"1815253725331", 1}}},
        // The least strong pseudoprime to the bases 2 to 41: FLINT's proof turns it down.
        {"the bound of the thirteen bases", {{"1287836182261", 1}, {"2575672364521", 1}}},
    };
    KeptPari kept;
    for (const Case& c : in_session) {
        EXPECT_EQ(sorted_text(zz_factor(product(c), kept)), expected_text(c)) << c.name;
        EXPECT_FALSE(kept.program.running()) << c.name;
    }
    for (const Case& c : either_road) {
        EXPECT_EQ(sorted_text(zz_factor(product(c), kept)), expected_text(c)) << c.name;
        EXPECT_EQ(sorted_text(zz_factor(product(c))), expected_text(c)) << c.name;
    }
}

// The libraries' road, as zz_factor took it for every number beyond 64 bits, is the twin
// of the session's: random numbers of 65 to 128 bits, their factors below 2^16 divided out
// here, and random products of two primes of 30 to 60 bits.
TEST(SessionFactor, AgreesWithTheLibraryRoad) {
    std::mt19937_64 random(1239);
    for (int i = 0; i < 40; ++i) {
        NTL::ZZ n = NTL::conv<NTL::ZZ>(static_cast<long>(random() >> 1));
        n = (n << 64) + NTL::conv<NTL::ZZ>(static_cast<long>(random() >> 1));
        n >>= i % 60;
        if (i % 2 == 1) {
            const NTL::ZZ p = NTL::NextPrime(NTL::conv<NTL::ZZ>(static_cast<long>(random() >> (34 - i % 30))));
            const NTL::ZZ q = NTL::NextPrime(NTL::conv<NTL::ZZ>(static_cast<long>(random() >> (4 + i % 30))));
            n = p * q;
        }
        std::vector<ZZPrimePower> expected;
        NTL::ZZ rest = n;
        for (long p = 2; p < 65536 && rest > 1; ++p) {
            long exponent = 0;
            while (NTL::rem(rest, p) == 0) {
                rest /= p;
                ++exponent;
            }
            if (exponent != 0) expected.push_back({NTL::conv<NTL::ZZ>(p), exponent});
        }
        if (rest > 1) {
            for (ZZPrimePower& f : library_factor(rest)) expected.push_back(f);
        }
        EXPECT_EQ(sorted_text(zz_factor(n)), sorted_text(expected)) << n;
    }
}

// A stream of numbers asks one kept program: a longer number than it was started for
// restarts it (PARI sieves its primes at its start for that length), a failed request
// stops it, and the next number starts it again.
TEST(SessionFactor, KeptPariProgramServesAStream) {
    if (pari_program_path == nullptr) GTEST_SKIP() << "this build has no PARI program";
    KeptPari kept;
    EXPECT_EQ(sorted_text(pari_factor_by_kept_program(zz("100000000520000000627"), pari_program_path, kept)),
              (std::vector<std::pair<std::string, long>>{{"10000000019", 1}, {"10000000033", 1}}));
    EXPECT_EQ(kept.largest_digits, 21u);
    EXPECT_EQ(kept.program.ask("100000000520000000627"), "  10000000019 1    10000000033 1  ");
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(sorted_text(pari_factor_by_kept_program(product(c), pari_program_path, kept)), expected_text(c))
            << c.name;
        EXPECT_TRUE(kept.program.running());
    }
    EXPECT_EQ(kept.largest_digits, 39u);  // restarted for 39 digits, not for 49 (the same primes)
    EXPECT_THROW(kept.program.ask("12a"), IsolatedWorkFailed);
    EXPECT_FALSE(kept.program.running());
    EXPECT_EQ(sorted_text(pari_factor_by_kept_program(product(cases[4]), pari_program_path, kept)),
              expected_text(cases[4]));
    EXPECT_TRUE(kept.program.running());
}

}  // namespace
