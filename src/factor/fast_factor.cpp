#include "factor/factor_walk.h"

#include "primes/prime_math.h"
#include "primes/prime_table.h"
#include "primes/zz_native.h"
#include "primes/zz_primes.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// The smallest prime above m. Beyond the last prime below 2^63 the table is left alone
// whatever that prime is, so m + 1 stands for it there.
NTL::ZZ prime_above(const NTL::ZZ& m) {
    if (m >= largest_table_prime) return m + 1;
    return zz_from_u64(next_prime_above(*zz_to_u64(m)));
}

// Writes what the walk leaves: the factors in the two lists, and the bindings as at its
// last trial, where the cofactor was the last factor's power.
void record_walk(const FactorWalk& w, const std::vector<ReplayedFactor>& recorded) {
    for (const ReplayedFactor& f : recorded) {
        if (f.large) {
            record_factor(w, large_factor_mark, 1);
            w.large_factor = f.prime;
        } else if (f.prime > largest_table_prime) {
            record_factor(w, wide_factor_mark, f.exponent);
            w.wide_factors.push_back(f.prime);
        } else {
            record_factor(w, static_cast<std::int64_t>(*zz_to_u64(f.prime)), f.exponent);
        }
    }
    const ReplayedFactor& last = recorded.back();
    w.exponent_count = last.large ? 0 : static_cast<int>(last.exponent);
    w.cofactor_root = NTL::SqrRoot(NTL::power(last.prime, last.exponent));
    w.trial_remainder = 1;
    w.cofactor = 1;
    w.trial_rank = 0;
}

}  // namespace

// With cofactor c after the primes below q are divided out, the walk reaches q and
// divides it when q <= isqrt(c): the root check never fires first, every prime before q
// being below q. Otherwise c has no factor up to its root, so c is prime (c = q, the last
// factor, exponent 1), and the walk stops at the first prime above both the last divisor
// and isqrt(c), recording c whole.
ReplayedWalk replay_factor_walk(const NTL::ZZ& n, const std::vector<ZZPrimePower>& factors) {
    ReplayedWalk walk;
    NTL::ZZ cofactor = n;
    NTL::ZZ previous(1);
    for (const ZZPrimePower& f : factors) {
        const NTL::ZZ root = NTL::SqrRoot(cofactor);
        if (f.prime <= root) {
            walk.factors.push_back({f.prime, f.exponent, false});
            cofactor /= NTL::power(f.prime, f.exponent);
            previous = f.prime;
            if (cofactor == 1) {
                walk.stop = f.prime;
                return walk;
            }
            continue;
        }
        walk.factors.push_back({cofactor, 1, true});
        walk.stop = prime_above(previous > root ? previous : root);
        return walk;
    }
    return walk;
}

TableReach fast_factorise(PrimeTable& table, const FactorWalk& w) {
    w.wide_factors.clear();
    if (w.cofactor == 1) return TableReach::within_limit;
    std::vector<ZZPrimePower> factors;
    if (const std::optional<std::uint64_t> m = zz_to_u64(w.cofactor)) {
        for (const PrimePower& f : factorize_u64(*m)) factors.push_back({zz_from_u64(f.prime), f.exponent});
    } else {
        factors = zz_factor(w.cofactor);
    }
    const ReplayedWalk walk = replay_factor_walk(w.cofactor, factors);
    // Every factor divided out as a trial prime lies at or below the stop.
    const TableReach reach = walk.stop > largest_table_prime ? TableReach::beyond_limit : TableReach::within_limit;
    if (reach == TableReach::within_limit)
        extend_table_to_prime(table, static_cast<std::int64_t>(*zz_to_u64(walk.stop)));
    record_walk(w, walk.factors);
    return reach;
}
