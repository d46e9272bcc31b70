// Fuzzes the one-shot commands in process: the bytes choose a command, its options and its
// arguments (and, for factor, its standard input), the command runs as `main` runs it, and
// what it printed is checked against an answer found another way:
// - an expression tree built from the bytes, printed as text with as few parentheses as
//   its precedence allows (and some spare ones), read by the expression reader and
//   compared with the tree's own evaluation in GMP, the size cap included;
// - isprime, next and prev against GMP's primality test, and next and prev against
//   isprime on the answer and on every number between;
// - pi X against count 0 X and against a sieve; nth K against the same sieve;
// - count and primes over a short window against GMP's test of each number in it, the
//   tuples of count against those that primes lists, and both against the window's
//   consecutive primes;
// - factor: the factors multiply to N, are prime and ascend, and -e groups them.
// Each input must stay cheap in the instrumented build: values of at most about 130 bits
// for the proofs, windows of at most 2000 numbers, sieve heights below 2^22 (the sieve
// is made once), factors of at most 32 bits besides one 64-bit number, so that no input
// takes more than a second or so. Options are always ones the command knows: a usage
// error ends the process, which is the command line's to test, not a fuzzer's.
#include "input/expression.h"
#include "output/output.h"
#include "shell/commands/one_shot.h"

#include <gmp.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// GCC 12 sees overlapping copies in string concatenations that have none (its bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    // A value in [0, n), from the next bytes (0 once they run out).
    std::uint64_t pick(std::uint64_t n) {
        std::uint64_t v = 0;
        for (std::uint64_t span = 1; span < n && !done(); span <<= 8) {
            v = (v << 8) | data_[at_++];
            if (span >> 56) break;
        }
        return n == 0 ? 0 : v % n;
    }
    bool coin() { return pick(2) == 1; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// A GMP integer with value semantics, enough for this file.
class Big {
public:
    Big() { mpz_init(v_); }
    Big(long x) { mpz_init_set_si(v_, x); }
    explicit Big(const std::string& decimal) {
        if (mpz_init_set_str(v_, decimal.c_str(), 10) != 0) fail("not a decimal: " + decimal);
    }
    Big(const Big& o) { mpz_init_set(v_, o.v_); }
    Big& operator=(const Big& o) {
        mpz_set(v_, o.v_);
        return *this;
    }
    ~Big() { mpz_clear(v_); }
    mpz_t& raw() { return v_; }
    const mpz_t& raw() const { return v_; }
    std::string str() const {
        std::string s(mpz_sizeinbase(v_, 10) + 2, '\0');
        mpz_get_str(s.data(), 10, v_);
        s.resize(std::char_traits<char>::length(s.c_str()));
        return s;
    }
    long bits() const { return mpz_sgn(v_) == 0 ? 0 : static_cast<long>(mpz_sizeinbase(v_, 2)); }
    int sign() const { return mpz_sgn(v_); }
    bool prime() const { return mpz_sgn(v_) > 0 && mpz_probab_prime_p(v_, 30) != 0; }
    friend bool operator==(const Big& a, const Big& b) { return mpz_cmp(a.v_, b.v_) == 0; }
    friend bool operator<(const Big& a, const Big& b) { return mpz_cmp(a.v_, b.v_) < 0; }
    friend bool operator<=(const Big& a, const Big& b) { return mpz_cmp(a.v_, b.v_) <= 0; }
    friend Big operator+(const Big& a, const Big& b) { Big r; mpz_add(r.v_, a.v_, b.v_); return r; }
    friend Big operator-(const Big& a, const Big& b) { Big r; mpz_sub(r.v_, a.v_, b.v_); return r; }
    friend Big operator*(const Big& a, const Big& b) { Big r; mpz_mul(r.v_, a.v_, b.v_); return r; }
    static Big power(const Big& base, unsigned long e) { Big r; mpz_pow_ui(r.v_, base.v_, e); return r; }

private:
    mpz_t v_;
};

std::string decimal(const NTL::ZZ& v) {
    std::ostringstream text;
    text << v;
    return text.str();
}

// ---- expressions ----

enum class Kind { leaf, sum, difference, product, power, plus, minus };

struct Node {
    Kind kind = Kind::leaf;
    std::string literal;  // a leaf as written: digits, or digits 'e' digits
    Big leaf;
    std::vector<Node> children;
};

// The precedence levels of the reader's grammar: the lower binds looser.
constexpr int sum_level = 1, product_level = 2, signed_level = 3, power_level = 4, primary_level = 5;

int level_of(const Node& n) {
    switch (n.kind) {
    case Kind::leaf: return primary_level;
    case Kind::sum:
    case Kind::difference: return sum_level;
    case Kind::product: return product_level;
    case Kind::power: return power_level;
    case Kind::plus:
    case Kind::minus: return signed_level;
    }
    return primary_level;
}

std::string decimal_u64(std::uint64_t v) { return std::to_string(v); }

Node make_leaf(Bytes& bytes) {
    Node n;
    switch (bytes.pick(8)) {
    case 0:
    case 1:
    case 2: n.leaf = Big(static_cast<long>(bytes.pick(20))); n.literal = n.leaf.str(); break;
    case 3: {
        const std::uint64_t v = bytes.pick(~std::uint64_t{0});
        n.literal = decimal_u64(v);
        mpz_set_str(n.leaf.raw(), n.literal.c_str(), 10);
        break;
    }
    case 4: {  // A e B, sometimes next to the cap: 10^30102 < 2^100000 < 10^30103
        const long a = static_cast<long>(bytes.pick(1000));
        const unsigned long b = bytes.coin() ? bytes.pick(40) : 30095 + bytes.pick(10);
        n.literal = std::to_string(a) + (bytes.coin() ? "e" : "E") + std::to_string(b);
        n.leaf = Big(a) * Big::power(Big(10), b);
        break;
    }
    case 5: {  // leading zeros
        const long v = static_cast<long>(bytes.pick(1000));
        n.literal = std::string(bytes.pick(4), '0') + std::to_string(v);
        n.leaf = Big(v);
        break;
    }
    default: {  // a long run of digits
        const std::size_t digits = 1 + bytes.pick(60);
        n.literal = std::to_string(1 + bytes.pick(9));
        for (std::size_t i = 1; i < digits; ++i) n.literal += static_cast<char>('0' + bytes.pick(10));
        mpz_set_str(n.leaf.raw(), n.literal.c_str(), 10);
    }
    }
    return n;
}

Node make_tree(Bytes& bytes, int depth) {
    if (depth == 0 || bytes.done() || bytes.pick(3) == 0) return make_leaf(bytes);
    Node n;
    const int kind = static_cast<int>(bytes.pick(6));
    n.kind = static_cast<Kind>(kind + 1);
    n.children.push_back(make_tree(bytes, depth - 1));
    if (n.kind == Kind::plus || n.kind == Kind::minus) return n;
    if (n.kind == Kind::power && bytes.pick(4) != 0) {
        // Mostly a small exponent, now and then one that reaches the cap.
        Node e;
        const unsigned long k = bytes.coin() ? bytes.pick(70) : 2500 + bytes.pick(100000);
        e.leaf = Big(static_cast<long>(k));
        e.literal = e.leaf.str();
        n.children.push_back(e);
        return n;
    }
    n.children.push_back(make_tree(bytes, depth - 1));
    return n;
}

std::string blanks(Bytes& bytes) {
    switch (bytes.pick(6)) {
    case 0: return " ";
    case 1: return "\t";
    case 2: return "  ";
    default: return "";
    }
}

std::string print_tree(const Node& n, Bytes& bytes);

// `n` as an operand that needs at least level `least`; spare parentheses now and then.
std::string operand(const Node& n, int least, Bytes& bytes) {
    const std::string inner = print_tree(n, bytes);
    if (level_of(n) >= least && bytes.pick(8) != 0) return inner;
    std::string text = "(";
    text.append(blanks(bytes)).append(inner).append(blanks(bytes)).append(")");
    return text;
}

std::string print_tree(const Node& n, Bytes& bytes) {
    const auto binary = [&](char op, int left, int right) {
        return operand(n.children[0], left, bytes) + blanks(bytes) + op + blanks(bytes) +
               operand(n.children[1], right, bytes);
    };
    switch (n.kind) {
    case Kind::leaf: return n.literal;
    case Kind::sum: return binary('+', sum_level, product_level);
    case Kind::difference: return binary('-', sum_level, product_level);
    case Kind::product: return binary('*', product_level, signed_level);
    case Kind::power: return binary('^', primary_level, signed_level);
    case Kind::plus: return "+" + blanks(bytes) + operand(n.children[0], signed_level, bytes);
    case Kind::minus: return "-" + blanks(bytes) + operand(n.children[0], signed_level, bytes);
    }
    return "";
}

struct Evaluated {
    Big value;
    ExpressionError error = ExpressionError::none;
};

// The tree's value, or the first error in reading order: a negative exponent, or a value
// (final or on the way) of more than max_expression_bits bits.
Evaluated evaluate_tree(const Node& n) {
    Evaluated r;
    const auto too_large = [](const Big& v) { return v.bits() > max_expression_bits; };
    if (n.kind == Kind::leaf) {
        r.value = n.leaf;
        if (too_large(r.value)) r.error = ExpressionError::too_large;
        return r;
    }
    Evaluated a = evaluate_tree(n.children[0]);
    if (a.error != ExpressionError::none) return a;
    if (n.kind == Kind::plus || n.kind == Kind::minus) {
        if (n.kind == Kind::minus) mpz_neg(a.value.raw(), a.value.raw());
        return a;
    }
    Evaluated b = evaluate_tree(n.children[1]);
    if (b.error != ExpressionError::none) return b;
    switch (n.kind) {
    case Kind::sum: r.value = a.value + b.value; break;
    case Kind::difference: r.value = a.value - b.value; break;
    case Kind::product: r.value = a.value * b.value; break;
    default: {
        if (b.value.sign() < 0) {
            r.error = ExpressionError::negative_power;
            return r;
        }
        // |base| >= 2 raised to e has at least (bits(base) - 1) * e + 1 bits.
        const long base_bits = a.value.bits();
        if (b.value.sign() == 0) {
            r.value = Big(1);
        } else if (base_bits <= 1) {  // 0, 1 or -1
            r.value = a.value.sign() < 0 && mpz_even_p(b.value.raw()) ? Big(1) : a.value;
        } else if (b.value.bits() > 31 || (base_bits - 1) * mpz_get_si(b.value.raw()) >= max_expression_bits) {
            r.error = ExpressionError::too_large;
            return r;
        } else {
            r.value = Big::power(a.value, mpz_get_ui(b.value.raw()));
        }
    }
    }
    if (too_large(r.value)) r.error = ExpressionError::too_large;
    return r;
}

void check_expression(Bytes& bytes) {
    const Node tree = make_tree(bytes, 5);
    const std::string text = blanks(bytes) + print_tree(tree, bytes) + blanks(bytes);
    const Evaluated expected = evaluate_tree(tree);
    const ExpressionValue got = evaluate_expression(text);
    if (got.error != expected.error)
        fail("expression '" + text.substr(0, 300) + "': error " + std::to_string(static_cast<int>(got.error)) +
             ", expected " + std::to_string(static_cast<int>(expected.error)));
    if (got.error == ExpressionError::none && decimal(got.value) != expected.value.str())
        fail("expression '" + text.substr(0, 300) + "' read as " + decimal(got.value).substr(0, 200) + ", expected " +
             expected.value.str().substr(0, 200));
}

// ---- running a command ----

struct Printed {
    std::string text;
    int status;
};

// Runs `primecalc COMMAND ARGUMENTS...` in process, with `input` as standard input.
Printed run_command(const std::vector<std::string>& words, const std::string& input = "") {
    std::vector<std::string> owned = {"primecalc"};
    owned.insert(owned.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& w : owned) argv.push_back(w.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe(fds) != 0) fail("no pipe");
    if (::write(fds[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) fail("short write");
    ::close(fds[1]);
    const int saved = ::dup(STDIN_FILENO);
    ::dup2(fds[0], STDIN_FILENO);
    ::close(fds[0]);
    out::start_capture();
    Printed printed;
    printed.status = run_one_shot_command(static_cast<int>(owned.size()), argv.data(), "primecalc");
    printed.text = out::take_capture();
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    return printed;
}

std::string shown(const std::vector<std::string>& words) {
    std::string s = "primecalc";
    for (const std::string& w : words) s += " '" + w.substr(0, 80) + "'";
    return s;
}

void expect_printed(const std::vector<std::string>& words, const Printed& got, const std::string& text, int status,
                    const std::string& input = "") {
    if (got.text != text || got.status != status)
        fail(shown(words) + (input.empty() ? "" : " < '" + input.substr(0, 200) + "'") + "\nprinted (status " +
             std::to_string(got.status) + "):\n" + got.text.substr(0, 2000) + "\nexpected (status " +
             std::to_string(status) + "):\n" + text.substr(0, 2000));
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) fail("unterminated line: " + text.substr(at, 200));
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// A number for the arithmetic commands, at most about 130 bits, and its text: near the
// edges where the roads change (2^32, 2^63, 2^64, 10^k), small, or any up to 2^130.
struct Number {
    Big value;
    std::string text;
};

Number pick_number(Bytes& bytes) {
    Number n;
    const long offset = static_cast<long>(bytes.pick(400)) - 200;
    const std::string off = offset < 0 ? std::to_string(offset) : "+" + std::to_string(offset);
    switch (bytes.pick(6)) {
    case 0: {
        const int k = static_cast<int>(bytes.pick(131));
        n.value = Big::power(Big(2), static_cast<unsigned long>(k)) + Big(offset);
        n.text = "2^" + std::to_string(k) + off;
        break;
    }
    case 1: {
        const int k = static_cast<int>(bytes.pick(40));
        n.value = Big::power(Big(10), static_cast<unsigned long>(k)) + Big(offset);
        n.text = (bytes.coin() ? "1e" + std::to_string(k) : "10^" + std::to_string(k)) + blanks(bytes) + off;
        break;
    }
    case 2:
    case 3: n.value = Big(static_cast<long>(bytes.pick(5000)) - 5); n.text = n.value.str(); break;
    default: {
        n.value = Big(static_cast<long>(bytes.pick(std::uint64_t{1} << 62)));
        const int shift = static_cast<int>(bytes.pick(70));
        mpz_mul_2exp(n.value.raw(), n.value.raw(), static_cast<mp_bitcnt_t>(shift));
        n.value = n.value + Big(static_cast<long>(bytes.pick(1000)));
        n.text = n.value.str();
    }
    }
    if (bytes.pick(8) == 0) n.text = "(" + n.text + ")";
    return n;
}

// isprime [--probable] N...: one line each, or a refusal for N < 1.
void check_isprime(Bytes& bytes) {
    const bool probable = bytes.coin();
    std::vector<std::string> words = {"isprime"};
    if (probable) words.push_back("--probable");
    std::string expected;
    bool refused = false;
    const Big two_64 = Big::power(Big(2), 64);
    for (std::size_t i = 0, count = 1 + bytes.pick(3); i < count; ++i) {
        const Number n = pick_number(bytes);
        words.push_back(n.text);
        if (n.value.sign() <= 0) {
            refused = true;
            continue;
        }
        expected += n.value.str();
        if (n.value == Big(1)) expected += ": not prime\n";
        else if (!n.value.prime()) expected += ": composite\n";
        else expected += probable && two_64 <= n.value ? ": probable prime\n" : ": prime\n";
    }
    expect_printed(words, run_command(words), expected, refused ? 1 : 0);
}

// next N and prev N: the answer is prime and every number between is composite, by GMP
// and by the isprime command.
void check_neighbour(Bytes& bytes) {
    const bool next = bytes.coin();
    const bool probable = bytes.coin();
    const Number n = pick_number(bytes);
    std::vector<std::string> words = {next ? "next" : "prev"};
    if (probable) words.push_back("--probable");
    words.push_back(n.text);
    const Printed got = run_command(words);
    const bool none = next ? n.value.sign() < 0 : n.value <= Big(2);
    if (none) {
        expect_printed(words, got, "", 1);
        return;
    }
    const std::vector<std::string> lines = lines_of(got.text);
    if (lines.size() != 1 || got.status != 0) expect_printed(words, got, "(one prime)\n", 0);
    const Big p(lines[0]);
    if (next ? !(n.value < p) : !(p < n.value)) fail(shown(words) + ": " + lines[0] + " is on the wrong side");
    if (!p.prime()) fail(shown(words) + ": " + lines[0] + " is not prime");
    std::vector<std::string> question = {"isprime", lines[0]};
    std::string expected = lines[0] + ": prime\n";
    const Big low = next ? n.value : p, high = next ? p : n.value;
    for (Big k = low + Big(1); k < high; k = k + Big(1)) {
        if (k.prime()) fail(shown(words) + ": " + lines[0] + " skips the prime " + k.str());
        if (question.size() < 40 && k.sign() > 0) {
            question.push_back(k.str());
            expected += k.str() + (k == Big(1) ? ": not prime\n" : ": composite\n");
        }
    }
    expect_printed(question, run_command(question), expected, 0);
}

// The primes below 2^22, sieved once.
const std::vector<std::int64_t>& small_primes() {
    static const std::vector<std::int64_t> primes = [] {
        constexpr std::int64_t top = std::int64_t{1} << 22;
        std::vector<bool> composite(top, false);
        std::vector<std::int64_t> found;
        for (std::int64_t i = 2; i < top; ++i) {
            if (composite[static_cast<std::size_t>(i)]) continue;
            found.push_back(i);
            for (std::int64_t j = i * i; j < top; j += i) composite[static_cast<std::size_t>(j)] = true;
        }
        return found;
    }();
    return primes;
}

std::int64_t sieve_pi(std::int64_t x) {
    const auto& primes = small_primes();
    return std::upper_bound(primes.begin(), primes.end(), x) - primes.begin();
}

// pi X against count 0 X (and the sieve below 2^22; at powers of 2 and 10 up to 10^18,
// where the published counts answer, the two commands only); nth K against the sieve.
void check_counts(Bytes& bytes) {
    if (bytes.pick(4) == 0) {
        const std::int64_t k = 1 + static_cast<std::int64_t>(bytes.pick(static_cast<std::uint64_t>(small_primes().size())));
        const std::string p = std::to_string(small_primes()[static_cast<std::size_t>(k - 1)]);
        const std::vector<std::string> words = {"nth", std::to_string(k)};
        expect_printed(words, run_command(words), p + "\n", 0);
        return;
    }
    std::string x;
    std::string expected;
    switch (bytes.pick(3)) {
    case 0: x = "10^" + std::to_string(bytes.pick(19)); break;
    case 1: x = "2^" + std::to_string(bytes.pick(63)); break;
    default: {
        const std::int64_t v = static_cast<std::int64_t>(bytes.pick(std::uint64_t{1} << 22));
        x = std::to_string(v);
        expected = std::to_string(sieve_pi(v)) + "\n";
    }
    }
    const std::vector<std::string> pi = {"pi", x};
    const Printed by_pi = run_command(pi);
    if (expected.empty()) expected = by_pi.text;
    expect_printed(pi, by_pi, expected, 0);
    const std::vector<std::string> count = {"count", "0", x};
    expect_printed(count, run_command(count), expected, 0);
}

// The gaps of each kind of prime tuple, by size.
const std::vector<std::vector<int>>& tuple_patterns(int k) {
    static const std::vector<std::vector<int>> patterns[7] = {
        {}, {}, {{2}}, {{2, 4}, {4, 2}}, {{2, 4, 2}}, {{2, 4, 2, 4}, {4, 2, 4, 2}}, {{4, 2, 4, 2, 4}}};
    return patterns[k];
}

// count and primes [--probable] [--twins ... --sextuplets] A B over a short window.
void check_window(Bytes& bytes) {
    const Number a = pick_number(bytes);
    if (a.value.sign() < 0) return;
    const long width = static_cast<long>(bytes.pick(2000)) - 20;
    const Big b = a.value + Big(width);
    if (b.sign() < 0) return;
    const bool probable = bytes.coin();
    const int k = bytes.pick(3) == 0 ? 2 + static_cast<int>(bytes.pick(5)) : 1;
    static const char* const tuple_names[] = {"", "", "--twins", "--triplets", "--quadruplets", "--quintuplets",
                                              "--sextuplets"};
    std::vector<std::string> options;
    if (probable) options.push_back("--probable");
    if (k > 1) options.push_back(tuple_names[k]);
    if (bytes.coin()) std::reverse(options.begin(), options.end());
    const std::string b_text = bytes.coin() ? b.str() : a.text + "+(" + std::to_string(width) + ")";

    std::vector<Big> window;
    for (Big v = a.value; v <= b; v = v + Big(1))
        if (v.prime()) window.push_back(v);
    std::string listed;
    std::size_t found = 0;
    if (k == 1) {
        for (const Big& p : window) listed += p.str() + "\n";
        found = window.size();
    } else {
        for (std::size_t i = 0; i + static_cast<std::size_t>(k) <= window.size(); ++i) {
            std::vector<int> gaps;
            for (int m = 1; m < k; ++m)
                gaps.push_back(static_cast<int>(mpz_get_si((window[i + m] - window[i + m - 1]).raw())));
            bool tuple = false;
            for (const auto& pattern : tuple_patterns(k)) tuple = tuple || pattern == gaps;
            if (!tuple) continue;
            ++found;
            for (int m = 0; m < k; ++m) listed += window[i + m].str() + (m + 1 < k ? " " : "\n");
        }
    }
    std::vector<std::string> count = {"count"}, primes = {"primes"};
    for (const std::string& o : options) count.push_back(o), primes.push_back(o);
    count.insert(count.end(), {a.text, b_text});
    primes.insert(primes.end(), {a.text, b_text});
    expect_printed(count, run_command(count), std::to_string(found) + "\n", 0);
    expect_printed(primes, run_command(primes), listed, 0);
}

// factor [-e] N..., or the numbers on standard input: each line "N: p p ..." with the
// primes ascending and multiplying to N (with -e, "p^e" for each prime once).
void check_factor(Bytes& bytes) {
    const bool exponents = bytes.coin();
    const bool from_input = bytes.coin();
    std::vector<std::string> words = {"factor"};
    if (exponents) words.push_back(bytes.coin() ? "-e" : "--exponents");
    std::vector<Big> numbers;
    std::vector<std::string> texts;
    for (std::size_t i = 0, count = 1 + bytes.pick(4); i < count; ++i) {
        Big n(1);
        std::string text;
        if (bytes.coin()) {
            n = Big(static_cast<long>(bytes.pick(std::uint64_t{1} << 63)));
            text = n.str();
        } else {
            for (std::size_t f = 0, factors = 1 + bytes.pick(4); f < factors; ++f) {
                const Big m(static_cast<long>(bytes.pick(std::uint64_t{1} << (bytes.coin() ? 8 : 32))));
                n = n * m;
                text += (f ? "*" : "") + m.str();
            }
        }
        numbers.push_back(n);
        texts.push_back(text);
    }
    std::string input;
    if (from_input) {
        for (const std::string& t : texts) input += t + (bytes.coin() ? "\n" : bytes.coin() ? " \t" : "\r\n");
    } else {
        if (texts[0].starts_with("-")) return;
        words.insert(words.end(), texts.begin(), texts.end());
    }
    const Printed got = run_command(words, input);
    const std::vector<std::string> lines = lines_of(got.text);
    bool refused = false;
    std::size_t line = 0;
    for (const Big& n : numbers) {
        if (n.sign() <= 0) {
            refused = true;
            continue;
        }
        if (line >= lines.size()) fail(shown(words) + ": too few lines:\n" + got.text);
        std::istringstream read(lines[line++]);
        std::string head;
        read >> head;
        if (head != n.str() + ":") fail(shown(words) + ": line '" + lines[line - 1] + "' for " + n.str());
        Big product(1), last(1);
        for (std::string word; read >> word;) {
            const std::size_t caret = word.find('^');
            const Big p(word.substr(0, caret));
            const long e = caret == std::string::npos ? 1 : std::stol(word.substr(caret + 1));
            const bool grouped_wrongly = exponents ? !(last < p) || (caret != std::string::npos && e < 2)
                                                   : caret != std::string::npos || p < last;
            if (!p.prime() || grouped_wrongly) fail(shown(words) + ": factor " + word + " in '" + lines[line - 1] + "'");
            product = product * Big::power(p, static_cast<unsigned long>(e));
            last = p;
        }
        if (!(product == n)) fail(shown(words) + ": the factors of '" + lines[line - 1] + "' do not multiply to it");
    }
    if (line != lines.size() || got.status != (refused ? 1 : 0))
        fail(shown(words) + ": extra lines or status " + std::to_string(got.status) + ":\n" + got.text);
}

// An argument of any bytes for isprime: the command answers as the reader reads it.
void check_raw_argument(Bytes& bytes) {
    std::string text;
    for (std::size_t i = 0, n = bytes.pick(24); i < n && !bytes.done(); ++i) {
        const char c = static_cast<char>(bytes.pick(256));
        if (c != '\0') text += c;
    }
    if (text.starts_with("--")) return;
    const ExpressionValue value = evaluate_expression(text);
    if (value.error == ExpressionError::none && NTL::NumBits(value.value) > 130) return;
    const std::vector<std::string> words = {"isprime", text};
    const Printed got = run_command(words);
    if (value.error != ExpressionError::none || value.value < 1) {
        expect_printed(words, got, "", 1);
        return;
    }
    const Big n(decimal(value.value));
    expect_printed(words, got, n.str() + (n == Big(1) ? ": not prime\n" : n.prime() ? ": prime\n" : ": composite\n"), 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 512) return 0;
    Bytes bytes(data, size);
    for (int unit = 0; unit < 4 && !bytes.done(); ++unit) {
        switch (bytes.pick(8)) {
        case 0:
        case 1: check_expression(bytes); break;
        case 2: check_isprime(bytes); break;
        case 3: check_neighbour(bytes); break;
        case 4: check_counts(bytes); break;
        case 5: check_window(bytes); break;
        case 6: check_factor(bytes); break;
        default: check_raw_argument(bytes);
        }
    }
    return 0;
}
