#include "factor/fast_factor.h"

#include "primes/prime_math.h"
#include "primes/prime_table.h"
#include "primes/zz_native.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

__extension__ typedef unsigned __int128 u128;

// The value of a positive ZZ when it fits in 128 bits.
std::optional<u128> zz_to_u128(const NTL::ZZ& v) {
    if (NTL::NumBits(v) > 128) return std::nullopt;
    unsigned char bytes[16] = {};
    NTL::BytesFromZZ(bytes, v, 16);
    u128 result = 0;
    for (int i = 15; i >= 0; --i) result = (result << 8) | bytes[i];
    return result;
}

// The trial prime of rank `rank` + 1: the table's when it shows it, else the prime that
// the walk's next_prime call would append there (the trial rank never passes prime_count).
std::uint64_t trial_prime_after(std::int64_t rank) {
    if (rank < prime_count) return static_cast<std::uint64_t>(PrimeTable[rank + 1]);
    return next_prime_above(static_cast<std::uint64_t>(PrimeTable[prime_count]));
}

// The rest of the walk on a cofactor m >= 2 that fits in 64 bits, the last trial prime
// having rank w.trial_rank. factor_walk names the factors the walk records and the last
// prime it tries; the table is extended to that prime (when the storage cannot hold it,
// extend_table_to_prime fills the storage and throws, where the walk, one prime at a
// time, would have run out of room), then the lists and bindings are written as the
// walk leaves them: at its last trial the cofactor was the last factor's power.
void finish_by_emulation(const FactorWalk& w, std::uint64_t m) {
    const FactorWalkResult walk = factor_walk(m, trial_prime_after(w.trial_rank));
    // Unreachable in practice: it needs a table prime near 2^63, far beyond any memory.
    if (walk.stop > static_cast<std::uint64_t>(INT64_MAX)) throw PrimeTableFull{};
    const auto stop = static_cast<std::int64_t>(walk.stop);
    extend_table_to_prime(stop);
    const std::int64_t* table = PrimeTable.data;
    w.trial_rank = std::lower_bound(table + 1, table + prime_count + 1, stop) - table;

    for (std::size_t i = 0; i < walk.factors.size(); ++i) {
        const PrimePower& f = walk.factors[i];
        const bool large = walk.last_is_large && i + 1 == walk.factors.size();
        record_factor(w, large ? large_factor_mark : static_cast<std::int64_t>(f.prime), f.exponent);
        if (large) w.large_factor = zz_from_u64(f.prime);
    }
    const PrimePower& last = walk.factors.back();
    std::uint64_t last_power = last.prime;
    for (int e = 1; e < last.exponent; ++e) last_power *= last.prime;  // divides m: no overflow
    w.exponent_count = walk.last_is_large ? 0 : last.exponent;
    w.cofactor_root = zz_from_u64(isqrt_u64(last_power));
    w.trial_remainder = 1;
    w.cofactor = 1;
}

}  // namespace

// While the cofactor is wider than 64 bits, this is the literal loop step for step: same
// divisors, same order, the stopping rule tested before the division. Only the arithmetic
// is lighter. The root, and whether the cofactor is 1 or fits in 64 or 128 bits, change
// only with the cofactor, so they are worked out again only after a division (the literal
// loop takes the root anew at every prime, but of the same value); below 2^128 the
// remainder is native. trial_remainder is written at the steps that change the cofactor,
// the last of which leaves it as the literal loop does. Between two trial primes, never
// while one prime's powers are being divided out, a cofactor that fits in 64 bits hands
// the rest to the emulation.
void factorise(const FactorWalk& w) {
    if (literal_algorithms) {
        factor_by_trial_division(w);
        return;
    }
    bool cofactor_changed = true;
    std::optional<std::uint64_t> root;  // w.cofactor_root, when it fits in 64 bits
    std::optional<u128> narrow;         // w.cofactor, when it fits in 128 bits
    for (;;) {
        if (cofactor_changed) {
            if (w.cofactor == 1) return;
            if (const std::optional<std::uint64_t> m = zz_to_u64(w.cofactor)) {
                finish_by_emulation(w, *m);
                return;
            }
            NTL::SqrRoot(w.cofactor_root, w.cofactor);
            root = zz_to_u64(w.cofactor_root);
            narrow = zz_to_u128(w.cofactor);
            cofactor_changed = false;
        }
        w.exponent_count = 0;
        ++w.trial_rank;
        if (w.trial_rank > prime_count) next_prime();
        const long p = PrimeTable[w.trial_rank];
        long remainder =
            narrow ? static_cast<long>(*narrow % static_cast<std::uint64_t>(p)) : NTL::rem(w.cofactor, p);
        if (root && static_cast<std::uint64_t>(p) > *root) {
            record_factor(w, large_factor_mark, 1);
            w.large_factor = w.cofactor;
            w.cofactor = 1;
            remainder = 1;
            cofactor_changed = true;
        }
        while (remainder == 0) {
            NTL::div(w.cofactor, w.cofactor, p);
            cofactor_changed = true;
            ++w.exponent_count;
            if (w.exponent_count == 1)
                record_factor(w, p, 1);
            else
                w.exponents[w.factor_count] = w.exponent_count;
            remainder = NTL::rem(w.cofactor, p);
        }
        if (cofactor_changed) w.trial_remainder = remainder;
    }
}
