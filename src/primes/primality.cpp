#include "primes/primality.h"

#include "primes/primality_stops.h"
#include "primes/prime_math.h"
#include "primes/prime_table.h"
#include "primes/zz_native.h"
#include "primes/zz_primes.h"
#include "runtime/progress.h"

#include <algorithm>
#include <cmath>

// Divisibility is tested before the bound: the first prime above the square root is
// still divided into the operand, so the square of a prime is found composite even when
// a computed root comes out one too small. The table therefore grows, for a prime
// operand, up to the first prime above its root and, for a composite one, at most up to
// its smallest prime factor. Every 1024 trials the walk may be interrupted: the table then
// holds the whole primes appended so far.
int literal_prime_test_big(PrimeTable& table, const NTL::ZZ& n) {
    if (n == 2) return 1;
    if (n == 1 || n == 0) return 0;
    const NTL::ZZ cofactor_root = NTL::SqrRoot(n);
    for (std::int64_t trial_rank = 1;; ++trial_rank) {
        if (trial_rank % 1024 == 0) progress::checkpoint_at("testing", table_prime(table, trial_rank - 1));
        if (trial_rank > table_prime_count(table)) next_prime(table);
        const long p = table_prime(table, trial_rank);  // full 64-bit width: long is 64 bits here
        if (NTL::rem(n, p) == 0) return 0;
        if (cofactor_root < p) return 1;
    }
}

// The same walk on a signed 64-bit operand, its bound the double-precision square root
// truncated toward zero.
int literal_prime_test_value(PrimeTable& table, std::int64_t n) {
    if (n <= 2) return n == 2 ? 1 : 0;
    const auto value_root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    for (std::int64_t trial_rank = 1;; ++trial_rank) {
        if (trial_rank % 1024 == 0)
            progress::checkpoint("testing", static_cast<double>(table_prime(table, trial_rank - 1)), static_cast<double>(value_root));
        if (trial_rank > table_prime_count(table)) next_prime(table);
        const std::int64_t p = table_prime(table, trial_rank);
        if (n % p == 0) return 0;
        if (p > value_root) return 1;
    }
}

namespace {

// The fast twin of a walk that is known to stop at `stop`: the answer comes from
// Miller-Rabin, and the table is extended to the stopping prime at once, exactly as far
// as the walk would have taken it.
int finish_at_stop(PrimeTable& table, const TrialStop& walk) {
    if (walk.stop != 0) extend_table_to_prime(table, static_cast<std::int64_t>(walk.stop));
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
WideTest fast_wide_prime_test(PrimeTable& table, const NTL::ZZ& n) {
    const NTL::ZZ last = NTL::conv<NTL::ZZ>(static_cast<long>(table_last_prime(table)));
    if (n < last * last) return {zz_is_prime(n), TableReach::within_limit};
    const NTL::ZZ smallest = zz_smallest_prime_factor(n);
    if (smallest == n) {
        const std::optional<std::uint64_t> stop = wide_prime_stop(n);
        if (!stop) return {true, TableReach::beyond_limit};
        extend_table_to_prime(table, static_cast<std::int64_t>(*stop));
        return {true, TableReach::within_limit};
    }
    if (smallest > largest_table_prime) return {false, TableReach::beyond_limit};
    extend_table_to_prime(table, static_cast<std::int64_t>(*zz_to_u64(smallest)));
    return {false, TableReach::within_limit};
}

namespace {

// prime_test_big cannot leave the table behind its walk and answer: past the limit it
// refuses, before the table changes.
int wide_prime_test(PrimeTable& table, const NTL::ZZ& n) {
    const WideTest test = fast_wide_prime_test(table, n);
    if (test.reach == TableReach::beyond_limit) throw PrimeLimitReached{};
    return test.is_prime ? 1 : 0;
}

}  // namespace

int prime_test_u64(PrimeTable& table, std::uint64_t n) {
    if (walk_road(table) == WalkRoad::literal) return literal_prime_test_big(table, zz_from_u64(n));
    return finish_at_stop(table, big_test_stop(n));
}

int prime_test_big(PrimeTable& table, const NTL::ZZ& n) {
    if (walk_road(table) == WalkRoad::literal) return literal_prime_test_big(table, n);
    if (std::optional<std::uint64_t> small = zz_to_u64(n)) return finish_at_stop(table, big_test_stop(*small));
    return wide_prime_test(table, n);
}

int prime_test_value(PrimeTable& table, std::int64_t n) {
    if (walk_road(table) == WalkRoad::literal) return literal_prime_test_value(table, n);
    return finish_at_stop(table, value_test_stop(n));
}
