// Random scripted sessions, each run through primecalc and through primecalc-literal (plain
// trial division everywhere): every byte printed and the exit status must agree. Each
// session ends by opening the ranked listing, whose introduction shows how far the prime
// table grew, so the table's extent is compared too.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

__extension__ typedef unsigned __int128 u128;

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
        }
        line(2);  // the introduction shows the table's extent
        line(0);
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

    std::string small_factors_number(int digits) {
        static const int primes[] = {2, 3, 5, 7, 11, 13, 97, 101, 65537};
        u128 v = 1;
        while (std::to_string(static_cast<unsigned long long>(v)).size() < static_cast<std::size_t>(std::min(digits, 18))) {
            v *= static_cast<unsigned>(primes[pick(0, 8)]);
            if (v > (static_cast<u128>(1) << 62)) break;
        }
        return std::to_string(static_cast<unsigned long long>(v));
    }

    void factorisation() {
        line(1);
        const auto numbers = pick(1, 3);
        for (long long i = 0; i < numbers; ++i) {
            switch (pick(0, 3)) {
                case 0: line(pick(1, 100)); break;
                case 1: line(pick(1, 1000000000000LL)); break;
                case 2: line(small_factors_number(static_cast<int>(pick(5, 18)))); break;
                case 3: line(small_factors_number(18) + "0000000000"); break;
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

    void bounds() {
        line(3);
        long long lo = pick(0, 2) == 0 ? pick(1, 2000) : pick(1, 1000000000000LL);
        long long width = pick(0, 3000);
        line(lo);
        line(lo + width);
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

TEST(RandomSessions, FastAndLiteralProgramsPrintTheSameBytes) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SessionWriter writer(seed);
        const std::string input = writer.session();
        const ProgramRun fast = run_program(PRIMECALC_BINARY, input);
        const ProgramRun literal = run_program(PRIMECALC_LITERAL_BINARY, input);
        ASSERT_EQ(fast.status, literal.status) << "seed " << seed << "\n" << input;
        if (fast.output != literal.output) {
            std::size_t at = 0;
            while (at < fast.output.size() && at < literal.output.size() && fast.output[at] == literal.output[at]) ++at;
            FAIL() << "seed " << seed << ": output differs at byte " << at << "\ninput:\n" << input << "\nfast: "
                   << fast.output.substr(at > 80 ? at - 80 : 0, 200) << "\nliteral: "
                   << literal.output.substr(at > 80 ? at - 80 : 0, 200);
        }
    }
}

}  // namespace
