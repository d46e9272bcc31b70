// factor: "N: p1 p2 ..." for each number, every prime factor in ascending order as often
// as it divides N; with --exponents (-e) each prime once, "p^e" when it divides N more
// than once ("360: 2^3 3^2 5"). A number of 64 bits goes straight to Pollard-Brent and
// Miller-Rabin (prime_math.h), a wider one to zz_factor; the prime table is not involved.
// Without arguments the numbers come from standard input, separated by blanks or lines,
// read in large blocks so that a long list costs no more per number than its factoring;
// PARI's program, when a number needs it, is kept running for the rest of the numbers.
// From a terminal each line's answers are shown as soon as the line is read.
#include "output/output.h"
#include "primes/prime_math.h"
#include "primes/zz_native.h"
#include "primes/zz_primes.h"
#include "shell/commands/command_arguments.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <string>

namespace {

// A 64-bit number, its digits and at most 64 factors of at most 20 digits, each with a
// blank (with exponents, at most 15 primes, each with "^" and two digits).
constexpr std::size_t u64_line_bytes = 20 + 1 + 64 * 21 + 1;

void print_u64_factors(std::uint64_t n, bool exponents) {
    out::formatted(u64_line_bytes, [n, exponents](char* at) {
        at = std::to_chars(at, at + 20, n).ptr;
        *at++ = ':';
        for (const PrimePower& f : factorize_u64(n)) {
            for (int i = 0; i < (exponents ? 1 : f.exponent); ++i) {
                *at++ = ' ';
                at = std::to_chars(at, at + 20, f.prime).ptr;
            }
            if (exponents && f.exponent > 1) {
                *at++ = '^';
                at = std::to_chars(at, at + 2, f.exponent).ptr;
            }
        }
        *at++ = '\n';
        return at;
    });
}

void print_zz_factors(const NTL::ZZ& n, KeptPari& pari, bool exponents) {
    if (const std::optional<std::uint64_t> small = zz_to_u64(n)) {
        print_u64_factors(*small, exponents);
        return;
    }
    const std::vector<ZZPrimePower> factors = zz_factor(n, pari);
    out::big(n);
    out::text(":");
    for (const ZZPrimePower& f : factors) {
        for (long i = 0; i < (exponents ? 1 : f.exponent); ++i) {
            out::text(" ");
            out::big(f.prime);
        }
        if (exponents && f.exponent > 1) {
            out::text("^");
            out::integer(f.exponent);
        }
    }
    out::text("\n");
}

// The plain decimal numbers of 64 bits, the bulk of a list from a script, skip the
// expression reader.
std::optional<std::uint64_t> plain_u64(std::string_view token) {
    if (token.empty() || token.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc{} || end != token.data() + token.size() || token[0] == '+' || token[0] == '-')
        return std::nullopt;
    return value;
}

void factor_one(CommandRun& run, std::string_view argument, KeptPari& pari, bool exponents) {
    if (const std::optional<std::uint64_t> plain = plain_u64(argument)) {
        if (*plain == 0)
            refuse_argument(run, argument, "not a positive integer");
        else
            print_u64_factors(*plain, exponents);
        return;
    }
    const std::optional<NTL::ZZ> value = read_expression(run, argument);
    if (!value) return;
    if (NTL::sign(*value) <= 0) {
        refuse_argument(run, argument, "not a positive integer");
        return;
    }
    print_zz_factors(*value, pari, exponents);
}

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A token longer than this is refused whole without being kept: far beyond any value
// an expression may have.
constexpr std::size_t longest_kept_token = std::size_t{1} << 20;

void factor_standard_input(CommandRun& run, KeptPari& pari, bool exponents) {
    static char block[std::size_t{1} << 16];
    std::string token;  // a token cut by the end of a block
    bool overlong = false;
    // A terminal's read returns one typed line: its answers go out before the next wait.
    const bool from_terminal = ::isatty(STDIN_FILENO) == 1;
    auto finish = [&run, &token, &overlong, &pari, exponents] {
        if (overlong)
            refuse_argument(run, token, "too large (2^100000 or more)");
        else if (!token.empty())
            factor_one(run, token, pari, exponents);
        token.clear();
        overlong = false;
    };
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        const std::string_view data(block, static_cast<std::size_t>(got));
        std::size_t at = 0;
        while (at < data.size()) {
            if (is_separator(data[at])) {
                if (!token.empty() || overlong) finish();
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < data.size() && !is_separator(data[end])) ++end;
            const std::string_view piece = data.substr(at, end - at);
            if (end < data.size() && token.empty() && !overlong) {
                factor_one(run, piece, pari, exponents);  // a whole token inside the block: no copy
            } else if (!overlong) {
                if (token.size() + piece.size() > longest_kept_token) {
                    overlong = true;
                    token.append(piece.substr(0, 64));
                    token.resize(std::min<std::size_t>(token.size(), 64));  // enough to name it
                } else {
                    token += piece;
                }
            }
            if (end < data.size()) finish();
            at = end;
        }
        if (from_terminal) out::flush();
    }
    finish();
}

}  // namespace

void factor_command(CommandRun& run, const CommandOptions& options, int count, char** arguments) {
    KeptPari pari;
    if (count == 0) {
        factor_standard_input(run, pari, options.exponents);
        return;
    }
    for (int i = 0; i < count; ++i) factor_one(run, arguments[i], pari, options.exponents);
}
