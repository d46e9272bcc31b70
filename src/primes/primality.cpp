#include "primes/primality.h"

#include "primes/primality_stops.h"
#include "primes/prime_math.h"
#include "primes/prime_table.h"
#include "primes/zz_native.h"
#include "primes/zz_primes.h"
#include "runtime/progress.h"

#include <algorithm>
#include <cmath>

NTL::ZZ test_big;
std::int64_t test_value = 0;
std::int64_t trial_rank = 0;
NTL::ZZ trial_remainder;
NTL::ZZ cofactor_root;
std::int64_t value_remainder = 0;
std::int64_t value_root = 0;

// Divisibility is tested before the bound: the first prime above the square root is
// still divided into the operand, so the square of a prime is found composite even when
// a computed root comes out one too small. The table therefore grows, for a prime
// operand, up to the first prime above its root and, for a composite one, at most up to
// its smallest prime factor. Every 1024 trials the walk may be interrupted: the table then
// holds the whole primes appended so far.
int literal_prime_test_big() {
    trial_rank = 0;
    trial_remainder = 1;
    gen_step = 1;
    if (test_big == 2) return 1;
    if (test_big == 1 || test_big == 0) return 0;
    NTL::SqrRoot(cofactor_root, test_big);
    for (;;) {
        ++trial_rank;
        if (trial_rank % 1024 == 0) progress::checkpoint_at("testing", table_prime(trial_rank - 1));
        if (trial_rank > table_prime_count()) next_prime();
        const long p = table_prime(trial_rank);  // full 64-bit width: long is 64 bits here
        trial_remainder = NTL::rem(test_big, p);
        if (trial_remainder == 0) return 0;
        if (cofactor_root < p) return 1;
    }
}

// The same walk on a signed 64-bit operand, its bound the double-precision square root
// truncated toward zero.
int literal_prime_test_value() {
    trial_rank = 0;
    value_remainder = 1;
    gen_step = 1;
    if (test_value <= 2) return test_value == 2 ? 1 : 0;
    value_root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(test_value)));
    for (;;) {
        ++trial_rank;
        if (trial_rank % 1024 == 0)
            progress::checkpoint("testing", static_cast<double>(table_prime(trial_rank - 1)), static_cast<double>(value_root));
        if (trial_rank > table_prime_count()) next_prime();
        const std::int64_t p = table_prime(trial_rank);
        value_remainder = test_value % p;
        if (value_remainder == 0) return 0;
        if (p > value_root) return 1;
    }
}

namespace {

// The fast twin of a walk that is known to stop at `stop`: the answer comes from
// Miller-Rabin, and the table is extended to the stopping prime at once, exactly as far
// as the walk would have taken it. The fast engine keeps no trial rank.
int finish_at_stop(const TrialStop& walk) {
    trial_rank = 0;
    gen_step = 1;
    if (walk.stop != 0) extend_table_to_prime(static_cast<std::int64_t>(walk.stop));
    return walk.is_prime ? 1 : 0;
}

}  // namespace

std::optional<std::uint64_t> wide_prime_stop(const NTL::ZZ& prime) {
    const NTL::ZZ root = NTL::SqrRoot(prime);
    if (root >= largest_table_prime) return std::nullopt;
    return next_prime_above(*zz_to_u64(root));
}

// Below P^2 the walk never passes P (a composite stops at its smallest factor, at most
// the root; a prime at the first prime above the root, at most P): only the answer is
// needed. Otherwise the walk stops at the smallest prime factor, or for a prime at the
// first prime above its root.
WideTest fast_wide_prime_test(const NTL::ZZ& n) {
    trial_rank = 0;
    gen_step = 1;
    const NTL::ZZ last = NTL::conv<NTL::ZZ>(static_cast<long>(table_last_prime()));
    if (n < last * last) return {zz_is_prime(n), TableReach::within_limit};
    const NTL::ZZ smallest = zz_smallest_prime_factor(n);
    if (smallest == n) {
        const std::optional<std::uint64_t> stop = wide_prime_stop(n);
        if (!stop) return {true, TableReach::beyond_limit};
        extend_table_to_prime(static_cast<std::int64_t>(*stop));
        return {true, TableReach::within_limit};
    }
    if (smallest > largest_table_prime) return {false, TableReach::beyond_limit};
    extend_table_to_prime(static_cast<std::int64_t>(*zz_to_u64(smallest)));
    return {false, TableReach::within_limit};
}

namespace {

// prime_test_big cannot leave the table behind its walk and answer: past the limit it
// refuses, before the table changes.
int wide_prime_test(const NTL::ZZ& n) {
    const WideTest test = fast_wide_prime_test(n);
    if (test.reach == TableReach::beyond_limit) throw PrimeLimitReached{};
    return test.is_prime ? 1 : 0;
}

}  // namespace

int prime_test_u64(std::uint64_t n) {
    if (literal_algorithms) {
        test_big = zz_from_u64(n);
        return literal_prime_test_big();
    }
    return finish_at_stop(big_test_stop(n));
}

int prime_test_big() {
    if (literal_algorithms) return literal_prime_test_big();
    if (std::optional<std::uint64_t> small = zz_to_u64(test_big)) return finish_at_stop(big_test_stop(*small));
    return wide_prime_test(test_big);
}

int prime_test_value() {
    if (literal_algorithms) return literal_prime_test_value();
    return finish_at_stop(value_test_stop(test_value));
}
