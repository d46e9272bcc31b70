#include "factor/fast_factor.h"

#include "primes/prime_math.h"
#include "primes/prime_table.h"
#include "primes/zz_native.h"
#include "primes/zz_primes.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// One factor as the walk records it: a table prime, or the last cofactor taken whole.
struct Recorded {
    NTL::ZZ prime;
    long exponent;
    bool large;
};

// Writes what the walk leaves: the factors in the two lists, and the bindings as at its
// last trial, where the cofactor was the last factor's power.
void record_walk(const FactorWalk& w, const std::vector<Recorded>& recorded) {
    for (const Recorded& f : recorded) {
        if (f.large) {
            record_factor(w, large_factor_mark, 1);
            w.large_factor = f.prime;
        } else {
            record_factor(w, static_cast<std::int64_t>(*zz_to_u64(f.prime)), f.exponent);
        }
    }
    const Recorded& last = recorded.back();
    w.exponent_count = last.large ? 0 : last.exponent;
    w.cofactor_root = NTL::SqrRoot(NTL::power(last.prime, last.exponent));
    w.trial_remainder = 1;
    w.cofactor = 1;
    w.trial_rank = 0;
}

// The walk replayed on the full factorisation of n, primes increasing. With cofactor c
// after the primes below q are divided out, the walk reaches q and divides it when
// q <= isqrt(c); otherwise c is prime (c = q) and the walk stops at the first prime above
// both the last divisor and isqrt(c), recording c whole. Returns the stopping prime.
std::int64_t replay_walk(const NTL::ZZ& n, const std::vector<ZZPrimePower>& factors, std::vector<Recorded>& recorded) {
    NTL::ZZ cofactor = n;
    NTL::ZZ previous(1);
    for (const ZZPrimePower& f : factors) {
        const NTL::ZZ root = NTL::SqrRoot(cofactor);
        if (f.prime <= root) {
            if (f.prime > largest_table_prime) throw PrimeLimitReached{};
            recorded.push_back({f.prime, f.exponent, false});
            cofactor /= NTL::power(f.prime, f.exponent);
            previous = f.prime;
            if (cofactor == 1) return static_cast<std::int64_t>(*zz_to_u64(f.prime));
            continue;
        }
        const NTL::ZZ& from = previous > root ? previous : root;
        if (from >= largest_table_prime) throw PrimeLimitReached{};
        recorded.push_back({cofactor, 1, true});
        return static_cast<std::int64_t>(next_prime_above(*zz_to_u64(from)));
    }
    return 0;  // n = 1: no trial at all
}

}  // namespace

void factorise(const FactorWalk& w) {
    if (literal_algorithms) {
        factor_by_trial_division(w);
        return;
    }
    if (w.cofactor == 1) return;
    std::vector<ZZPrimePower> factors;
    if (const std::optional<std::uint64_t> m = zz_to_u64(w.cofactor)) {
        for (const PrimePower& f : factorize_u64(*m)) factors.push_back({zz_from_u64(f.prime), f.exponent});
    } else {
        factors = zz_factor(w.cofactor);
    }
    std::vector<Recorded> recorded;
    const std::int64_t stop = replay_walk(w.cofactor, factors, recorded);
    extend_table_to_prime(stop);
    record_walk(w, recorded);
}
