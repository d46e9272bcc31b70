#include "factor/factor_walk.h"

#include "factor/factorisation.h"
#include "factor/local_walk.h"
#include "messages/catalogue.h"
#include "primes/prime_math.h"
#include "primes/prime_table.h"
#include "output/output.h"
#include "support/literal_walks.h"

#include <NTL/ZZ.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

NTL::ZZ zz(const char* decimal) { return NTL::conv<NTL::ZZ>(decimal); }
NTL::ZZ zz(std::uint64_t v) { return NTL::conv<NTL::ZZ>(std::to_string(v).c_str()); }
std::string decimal(const NTL::ZZ& n, const char* before = "", const char* after = "") {
    std::ostringstream s;
    s << before << n << after;
    return s.str();
}

// Everything one N leaves: the result line, the walk's bindings (but the trial rank), and
// the table's extent.
struct Outcome {
    std::string line;
    std::string bindings;
    std::int64_t prime_count;
    std::int64_t last_prime;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& s, const Outcome& o) {
    return s << '"' << o.line << "\" {" << o.bindings << "} " << o.prime_count << ' ' << o.last_prime;
}

Outcome factor_once(PrimeTable& table, LocalWalk& w, const NTL::ZZ& n) {
    load_catalogue(2);  // English: a prime N's line ends with its message
    w.run(table, n, factorise);
    out::start_capture();
    print_factorisation(n, w.factors, w.exponents, w.factor_count, w.large);
    std::ostringstream bindings;
    // The fast engine keeps no trial rank; the other bindings are the walk's.
    bindings << "remainder " << w.remainder << " root " << w.root << " exponent "
             << w.exponent_count << " cofactor " << w.cofactor;
    return {out::take_capture(), bindings.str(), table_prime_count(table), table_last_prime(table)};
}

// One run of the numbers in turn on one table, started afresh: later numbers reuse (and
// are shaped by) the primes that earlier ones added.
std::vector<Outcome> session(const std::vector<NTL::ZZ>& numbers, TableEngine engine) {
    PrimeTable table = make_prime_table(engine);
    LocalWalk w;
    std::vector<Outcome> outcomes;
    for (const NTL::ZZ& n : numbers) outcomes.push_back(factor_once(table, w, n));
    return outcomes;
}

void expect_same_sessions(const std::vector<NTL::ZZ>& numbers) {
    const std::vector<Outcome> literal = session(numbers, TableEngine::literal);
    const std::vector<Outcome> fast = session(numbers, TableEngine::fast);
    for (std::size_t i = 0; i < numbers.size(); ++i) ASSERT_EQ(fast[i], literal[i]) << "N = " << numbers[i];
}

// Where the literal walk meets each road of the fast one, from the seeded table: the
// switch to 64 bits before the first prime, after a prime whose powers took the cofactor
// below 2^64, with the next trial prime not yet in the table, and never.
TEST(FastFactor, SwitchPointsFromTheSeededTable) {
    expect_same_sessions({
        zz("1"), zz("2"), zz("3"), zz("4"), zz("6"), zz("25"),
        zz("18446744073709551616"),                  // 2^64: divided out before any switch
        zz("55340232221128654848"),                  // 2^64 x 3: switch after 2, cofactor 3 stops at 3
        NTL::power(NTL::ZZ(2), 40) * NTL::power(NTL::ZZ(3), 40) * 7,  // next trial prime 5 not yet computed
        NTL::power(NTL::ZZ(2), 80) * zz(4294967311ULL),  // large factor past 2^32 after the switch
        NTL::power(NTL::ZZ(2), 100) * NTL::power(NTL::ZZ(3), 50),  // cofactor wider than 64 bits to the end
        zz("8589934622"),                            // 2 x 4294967311: stop 65537, rank 6543
        zz("18446744073709551615"),                  // 2^64 - 1 = 3 x 5 x 17 x 257 x 641 x 65537 x 6700417
    });
}

// A prime cofactor past 32 bits (2 x 4294967311), from the seeded table.
TEST(FastFactor, PrimeCofactorStopsAtTheFirstPrimeAboveItsRoot) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    LocalWalk w;
    EXPECT_EQ(factor_once(table, w, zz("8589934622")).line, " \n \n \t 8589934622 =  (2) X (4294967311)");
    EXPECT_EQ(table_prime_count(table), 6543);
    EXPECT_EQ(table_last_prime(table), 65537);
}

// A long mixed session in shuffled order, so that each kind of number meets tables
// grown by the others: shorter, exactly at its stop, or longer.
TEST(FastFactor, MixedSessionMatchesTheLiteralWalk) {
    std::mt19937_64 random(20260501);
    std::vector<NTL::ZZ> numbers;
    // Below 2^40.
    for (int i = 0; i < 150; ++i) numbers.push_back(zz((random() >> 24) + 1));
    // Up to 40 digits of small factors times a number below 2^33: the cofactor starts
    // wider than 64 bits and falls below after some prime.
    const long small_primes[] = {2, 3, 5, 7, 11, 13, 31, 97, 101, 257, 509, 997};
    const NTL::ZZ thirty_digits = NTL::power(NTL::ZZ(10), 30);
    for (int i = 0; i < 80; ++i) {
        NTL::ZZ n(1);
        for (;;) {
            const long p = small_primes[random() % std::size(small_primes)];
            if (n * p >= thirty_digits) break;
            n *= p;
        }
        numbers.push_back(n * static_cast<long>((random() >> 31) + 1));
    }
    // Between 2^63 and 2^64: a product of small primes of at least 2^28 times a cofactor
    // of at most 2^36.
    for (int i = 0; i < 40; ++i) {
        std::uint64_t s = 1;
        while (s < (std::uint64_t{1} << 28)) s *= static_cast<std::uint64_t>(small_primes[random() % 6]);
        const std::uint64_t low = ((std::uint64_t{1} << 63) - 1) / s + 1, high = UINT64_MAX / s;
        numbers.push_back(zz(s * (low + random() % (high - low + 1))));
    }
    // Squares and cubes of primes between 10^4 and 10^6, and products of two neighbours.
    for (int i = 0; i < 30; ++i) {
        const std::uint64_t p = next_prime_above(10000 + random() % 990000);
        const std::uint64_t q = next_prime_above(p);
        numbers.push_back(zz(p * p));
        numbers.push_back(zz(p * p * p));
        numbers.push_back(zz(p * q));
        numbers.push_back(zz(2 * p * p * q));
    }
    numbers.push_back(zz("8589934622"));
    numbers.push_back(NTL::power(NTL::ZZ(2), 100) * NTL::power(NTL::ZZ(3), 50));
    std::shuffle(numbers.begin(), numbers.end(), random);
    expect_same_sessions(numbers);
}

// Beyond the reach of the literal walk: factorisations and extents known from
// mathematics. The walk ends at the largest prime factor when the cofactor becomes 1,
// otherwise at the first prime above the root of the prime cofactor. A walk that would
// pass the last prime below 2^63 still gives every factor, and leaves the table as it was
// (here grown to 7919 first). Factorisations from published tables: 2^128 + 1 (Morrison and
// Brillhart), 2^256 + 1 (Brent and Pollard); 2^127 - 1 and 2^521 - 1 are Mersenne primes.
TEST(FastFactor, WideNumbersAndThePrimeLimit) {
    const NTL::ZZ m127 = NTL::power(NTL::ZZ(2), 127) - 1;
    const NTL::ZZ m521 = NTL::power(NTL::ZZ(2), 521) - 1;
    const NTL::ZZ f8 = NTL::power(NTL::ZZ(2), 256) + 1;
    struct Row {
        NTL::ZZ n;
        std::string factors;      // as LocalWalk::describe writes them
        TableReach reach;
        std::int64_t last_prime;  // the table's last prime afterwards
    };
    const Row rows[] = {
        {zz("340282366920938463463374607431768211457"), "59649589127497217 [5704689200685129054721]",
         TableReach::within_limit, 59649589127497231},
        {zz("5316911983139663487003542222693990401"), "2305843009213693951^2", TableReach::within_limit,
         2305843009213693951},  // (2^61 - 1)^2
        {zz("85070591730234615404675050015203263089"), "9223372036854775783^2", TableReach::within_limit,
         9223372036854775783},  // the largest prime below 2^63, squared
        {zz("1267650600228229401496703205653"), "[1267650600228229401496703205653]", TableReach::within_limit,
         1125899906842679},  // 2^100 + 277, prime: the walk stops above 2^50
        // The two smallest primes above 2^63: the first one is a trial prime the table cannot hold.
        {zz("85070591730234617046435272575353359159"), "{9223372036854775837} [9223372036854775907]",
         TableReach::beyond_limit, 7919},
        {m127, "[170141183460469231731687303715884105727]", TableReach::beyond_limit, 7919},
        {m521, decimal(m521, "[", "]"), TableReach::beyond_limit, 7919},
        {2 * m127, "2 [170141183460469231731687303715884105727]", TableReach::beyond_limit, 7919},
        {m127 * m127, "{170141183460469231731687303715884105727}^2", TableReach::beyond_limit, 7919},
        {f8, "1238926361552897 [93461639715357977769163558199606896584051237541638188580280321]",
         TableReach::beyond_limit, 7919},
        {NTL::power(NTL::ZZ(3), 5) * zz("9223372036854775837") * zz("9223372036854775837") * m127,
         "3^5 {9223372036854775837}^2 [170141183460469231731687303715884105727]", TableReach::beyond_limit, 7919},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(decimal(row.n));
        PrimeTable table = make_prime_table(TableEngine::fast);
        extend_table_to_prime(table, 7919);
        LocalWalk w;
        EXPECT_EQ(w.run(table, row.n, factorise), row.reach);
        EXPECT_EQ(w.describe(), row.factors);
        EXPECT_EQ(table_last_prime(table), std::max<std::int64_t>(row.last_prime, 7919));
    }
}

// The result line shows the wide factors where the list marks them, in order.
TEST(FastFactor, ResultLineOfWideFactors) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    load_catalogue(2);
    LocalWalk w;
    const NTL::ZZ n = zz("85070591730234617046435272575353359159");
    w.run(table, n, factorise);
    out::start_capture();
    print_factorisation(n, w.factors, w.exponents, w.factor_count, w.large, w.wide);
    EXPECT_EQ(out::take_capture(),
              " \n \n \t 85070591730234617046435272575353359159 =  (9223372036854775837) X (9223372036854775907)");
}

// 2 x (2^61 - 1): the walk would divide by every prime up to the first one above the root
// 1518500249 of the large factor; the fast road only grows the table there.
TEST(FastFactor, LargeFactorBelow64BitsGrowsTheTableOnly) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    LocalWalk w;
    EXPECT_EQ(factor_once(table, w, zz("4611686018427387902")).line,
              " \n \n \t 4611686018427387902 =  (2) X (2305843009213693951)");
    EXPECT_EQ(table_last_prime(table), 1518500279);
    EXPECT_EQ(table_prime_count(table), 75601572);
}

// The walk replayed on a complete factorisation, against the walk itself over a list of
// primes, and on large cofactors whose stop is known.
LiteralFactorWalk replayed(std::uint64_t n) {
    std::vector<ZZPrimePower> factors;
    for (const PrimePower& f : factorize_u64(n)) factors.push_back({zz(f.prime), f.exponent});
    const ReplayedWalk walk = replay_factor_walk(zz(n), factors);
    LiteralFactorWalk result;
    for (const ReplayedFactor& f : walk.factors) {
        result.factors.push_back({NTL::conv<std::uint64_t>(f.prime), static_cast<int>(f.exponent)});
        result.last_is_large = f.large;
    }
    result.stop = NTL::conv<std::uint64_t>(walk.stop);
    return result;
}

void expect_same_walk(const LiteralFactorWalk& fast, const LiteralFactorWalk& literal, std::uint64_t n) {
    EXPECT_EQ(fast.factors, literal.factors) << n;
    EXPECT_EQ(fast.last_is_large, literal.last_is_large) << n;
    EXPECT_EQ(fast.stop, literal.stop) << n;
}

TEST(FactorReplay, FactorWalkMatchesTheLiteralWalk) {
    const auto& primes = primes_to_ten_million();
    std::vector<std::uint64_t> numbers = {1, 2, 3, 4, 6, 12, 18, 360, 97, 8589934622ULL, 18446744073709551615ULL,
                                          1000003ULL * 1000003ULL, 1000003ULL * 1000003ULL * 1000003ULL,
                                          1000003ULL * 1000033ULL, 2ULL * 1000003ULL * 1000003ULL,
                                          4294967296ULL, 1ULL << 63};
    std::mt19937_64 rng(11);
    for (int i = 0; i < 300; ++i) numbers.push_back(1 + (rng() >> (24 + rng() % 40)));
    for (std::uint64_t n : numbers) expect_same_walk(replayed(n), literal_factor_walk(n, 0, primes), n);

}

TEST(FactorReplay, FactorWalkOfLargeCofactors) {
    // 2 x 4294967311: the table grows to 65537, the first prime above 2^16.
    const LiteralFactorWalk a = replayed(8589934622ULL);
    EXPECT_EQ(a.factors, (std::vector<LiteralFactorWalk::Factor>{{2, 1}, {4294967311ULL, 1}}));
    EXPECT_TRUE(a.last_is_large);
    EXPECT_EQ(a.stop, 65537u);
    // 2 x (2^61 - 1): the first prime above isqrt(2^61 - 1) = 1518500249.
    const LiteralFactorWalk b = replayed(4611686018427387902ULL);
    EXPECT_EQ(b.factors, (std::vector<LiteralFactorWalk::Factor>{{2, 1}, {2305843009213693951ULL, 1}}));
    EXPECT_TRUE(b.last_is_large);
    EXPECT_EQ(b.stop, 1518500279u);
    EXPECT_TRUE(plain_is_prime(1518500279));
    for (std::uint64_t c = 1518500250; c < 1518500279; ++c) EXPECT_FALSE(plain_is_prime(c)) << c;
    // A prime power is divided out at its own prime, without the large-factor rule.
    const LiteralFactorWalk c = replayed(4294967291ULL * 4294967291ULL);
    EXPECT_EQ(c.factors, (std::vector<LiteralFactorWalk::Factor>{{4294967291ULL, 2}}));
    EXPECT_FALSE(c.last_is_large);
    EXPECT_EQ(c.stop, 4294967291ULL);
    // The large factor may lie above the signed 64-bit range.
    const LiteralFactorWalk d = replayed(18446744073709551557ULL);
    EXPECT_EQ(d.factors, (std::vector<LiteralFactorWalk::Factor>{{18446744073709551557ULL, 1}}));
    EXPECT_TRUE(d.last_is_large);
    EXPECT_EQ(d.stop, 4294967311ULL);
}

}  // namespace
