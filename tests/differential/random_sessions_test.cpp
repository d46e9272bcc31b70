// Random scripted sessions, each run through primecalc and through primecalc-literal (plain
// trial division everywhere): every byte printed and the exit status must agree. After
// every task the session opens the ranked listing, whose introduction shows how far the
// prime table grew, so a walk that leaves the table one prime short (or long) shows at
// the task that did it, not only once at the end after later tasks have moved it.
//
// Walks stop where the answer is decided: on a prime, on p^2 (the first composite whose
// smallest factor is p), on p x q near the root, and at the range's top. Random values
// rarely land there, so the bounds and the numbers to factor are drawn towards those
// points, and often above 10^12. Each seed is a test of its own, named after its seed.
#include "support/program_run.h"

#include <flint/ulong_extras.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace {

__extension__ typedef unsigned __int128 u128;

long long next_prime_from(long long n) {
    while (n_is_prime(static_cast<ulong>(n)) == 0) ++n;
    return n;
}

long long root(long long n) {
    auto r = static_cast<long long>(std::sqrt(static_cast<double>(n)));
    while (r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

class SessionWriter {
public:
    explicit SessionWriter(unsigned seed) : random_(seed) {}

    std::string session() {
        text_.clear();
        line(pick(1, 7));  // language
        const auto tasks = pick(2, 7);
        for (long long t = 0; t < tasks; ++t) {
            switch (pick(1, 5)) {
                case 1: factorisation(); break;
                case 2: listing(); break;
                case 3: bounds(); break;
                case 4: concatenation(); break;
                case 5: line(pick(0, 9) == 0 ? "junk" : "5"); break;
            }
            show_table();
        }
        line(0);
        return text_;
    }

private:
    std::mt19937_64 random_;
    std::string text_;

    long long pick(long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(random_); }
    void line(long long v) { text_ += std::to_string(v) + "\n"; }
    void line(const std::string& s) { text_ += s + "\n"; }
    static std::string prefixed(std::string prefix, long long v) { return prefix.append(std::to_string(v)); }

    // The ranked listing's introduction shows the table's extent; 0 goes back to the menu.
    void show_table() {
        line(2);
        line(0);
    }

    // A height: small, up to 10^12, or above it (up to 2 x 10^14, where the reference build's
    // table of every prime up to the root still grows in about a second).
    long long height() {
        switch (pick(0, 3)) {
            case 0: return pick(2, 2000);
            case 1: return pick(2, 1'000'000'000'000LL);
            default: return pick(1'000'000'000'000LL, 200'000'000'000'000LL);
        }
    }

    // A value near `around` where walks stop: a prime, the square of a prime, a product of
    // two consecutive primes near its root, one either side of those, or just anything.
    long long stopping_point(long long around) {
        const long long p = next_prime_from(std::max(2LL, root(around)));
        switch (pick(0, 5)) {
            case 0: return next_prime_from(around);
            case 1: return p * p;
            case 2: return p * next_prime_from(p + 1);
            case 3: return p * p - 1;
            case 4: return p * p + 1;
            default: return around;
        }
    }

    // A product of small primes with about `digits` digits (at most 18), so that its
    // factorisation is short in both builds.
    std::string small_factors_number(int digits) {
        static const unsigned primes[] = {2, 3, 5, 7, 11, 13, 97, 101, 65537};
        unsigned long long v = 1;
        while (std::to_string(v).size() < static_cast<std::size_t>(std::min(digits, 18))) {
            const u128 next = static_cast<u128>(v) * primes[pick(0, 8)];
            if (next >= 1'000'000'000'000'000'000ULL) break;
            v = static_cast<unsigned long long>(next);
        }
        return std::to_string(v);
    }

    void factorisation() {
        line(1);
        const auto numbers = pick(1, 3);
        for (long long i = 0; i < numbers; ++i) {
            switch (pick(0, 4)) {
                case 0: line(pick(1, 100)); break;
                case 1: line(pick(1, 1000000000000LL)); break;
                case 2: line(small_factors_number(static_cast<int>(pick(5, 18)))); break;
                case 3: line(small_factors_number(18) + "0000000000"); break;
                case 4: line(stopping_point(height())); break;
            }
            line(i + 1 < numbers ? 1 : 0);
        }
    }

    void listing() {
        line(2);
        const auto commands = pick(1, 6);
        for (long long i = 0; i < commands; ++i) {
            switch (pick(0, 5)) {
                case 0: line(pick(1, 300)); break;
                case 1: line(prefixed("=", pick(1, 3000))); break;
                case 2: line(-pick(1, 20000)); break;
                case 3: line(prefixed("=-", pick(1, 20000))); break;
                case 4:
                    line("*");
                    line(pick(1, 5));
                    line(pick(1, 40));
                    line(pick(1, 200));
                    line(pick(1, 6));
                    line(pick(2, 4));
                    line(0);
                    break;
                case 5: line(pick(0, 1) ? "=" : "x"); break;
            }
        }
        line(0);
    }

    // The top is a stopping point more often than not; so is the bottom, now and then.
    void bounds() {
        line(3);
        const long long top = std::max(2LL, pick(0, 3) == 0 ? height() : stopping_point(height()));
        const long long width = pick(0, 4) == 0 ? pick(0, 3) : pick(0, 3000);
        long long bottom = std::max(1LL, top - width);
        if (pick(0, 3) == 0) bottom = std::min(top, stopping_point(bottom));
        line(bottom);
        line(top);
        line(pick(0, 1));
    }

    void concatenation() {
        line(4);
        const auto tasks = pick(1, 3);
        for (long long t = 0; t < tasks; ++t) {
            int mode = static_cast<int>(pick(1, 3));
            line(mode);
            if (mode == 1) {
                line(pick(1, 99999999));
                line(0);
            } else {
                long long lo = pick(0, 1) ? pick(1, 100) : pick(1, 2000000);
                line(lo);
                line(lo + pick(0, 400));
                line(pick(0, 1));
            }
        }
        line(0);
    }
};

class RandomSession : public testing::TestWithParam<unsigned> {};

TEST_P(RandomSession, FastAndLiteralProgramsPrintTheSameBytes) {
    const unsigned seed = GetParam();
    const std::string input = SessionWriter(seed).session();
    const ProgramRun fast = run_program(PRIMECALC_BINARY, input);
    const ProgramRun literal = run_program(PRIMECALC_LITERAL_BINARY, input);
    ASSERT_EQ(fast.status, literal.status) << "seed " << seed << "\n" << input;
    if (fast.output != literal.output) {
        std::size_t at = 0;
        while (at < fast.output.size() && at < literal.output.size() && fast.output[at] == literal.output[at]) ++at;
        FAIL() << "seed " << seed << ": output differs at byte " << at << "\ninput:\n" << input << "\nfast: "
               << fast.output.substr(at > 160 ? at - 160 : 0, 240) << "\nliteral: "
               << literal.output.substr(at > 160 ? at - 160 : 0, 240);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSession, testing::Range(1u, 61u),
                         [](const testing::TestParamInfo<unsigned>& test) { return "seed_" + std::to_string(test.param); });

}  // namespace
