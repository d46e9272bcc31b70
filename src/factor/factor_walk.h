// The factorisation's walk: divides a cofactor by the table's primes in rank order and
// records the prime powers found. Two twins give the same factors, bindings and table:
// literal_factorise divides by every prime in turn (the reference), fast_factorise finds
// the factors by Pollard-Brent or FLINT and replays the walk on them. No I/O; besides the
// walk's own bindings they touch only the prime table they are given. The dialogue binds
// the walk to its FactorLists; tests bind it to locals.
#pragma once

#include "primes/prime_table.h"
#include "primes/zz_primes.h"

#include <NTL/ZZ.h>

#include <cstdint>
#include <vector>

// Marks, in a factor list, the factor held in the large factor ZZ rather than in the list.
inline constexpr std::int64_t large_factor_mark = -1;
// Marks a factor beyond the signed 64-bit range that the walk divides out before the
// last one (2^63 + 29 in (2^63 + 29) x (2^63 + 99)): the list cannot hold it, so it is
// the next one of the walk's wide factors, in order.
inline constexpr std::int64_t wide_factor_mark = -2;

// Everything one walk reads and writes, by reference.
struct FactorWalk {
    NTL::ZZ& cofactor;                     // N on entry (positive); 1 on return
    std::int64_t& trial_rank;              // 0 on entry; rank of the last trial prime on return
    NTL::ZZ& trial_remainder;              // cofactor mod the current trial prime
    NTL::ZZ& cofactor_root;                // integer square root of the cofactor
    int& exponent_count;                   // times the current trial prime has divided
    std::vector<std::int64_t>& factors;    // one slot appended per new factor, written at factor_count
    std::vector<std::int64_t>& exponents;  // likewise; entries 1..factor_count belong to this N
    int& factor_count;                     // 0 on entry
    NTL::ZZ& large_factor;                 // the last factor when it was found as a prime cofactor
    std::vector<NTL::ZZ>& wide_factors;    // the factors marked wide_factor_mark, in order; emptied on entry
};

// Records a new distinct factor (a table prime, or large_factor_mark) with exponent
// `exponent`: one slot is appended to each list and written at the new factor_count.
inline void record_factor(const FactorWalk& w, std::int64_t factor, std::int64_t exponent) {
    ++w.factor_count;
    w.factors.push_back(0);
    w.exponents.push_back(0);
    w.factors[w.factor_count] = factor;
    w.exponents[w.factor_count] = exponent;
}

// Where the walk ends, from the complete factorisation of n (primes increasing): the
// factors as the walk records them (the last one `large` when the walk takes it whole as
// the remaining cofactor) and the last trial prime, `stop` (0 for n = 1). Pure.
struct ReplayedFactor {
    NTL::ZZ prime;
    long exponent;
    bool large;
};
struct ReplayedWalk {
    std::vector<ReplayedFactor> factors;
    NTL::ZZ stop;
};
ReplayedWalk replay_factor_walk(const NTL::ZZ& n, const std::vector<ZZPrimePower>& factors);

// Factorises w.cofactor (at least 1), by the engine of the table.
TableReach factorise(PrimeTable& table, const FactorWalk& w);

// Trial division by the table's primes in rank order, extending the table one prime at a
// time. Requires a table holding at least 2 and 3. Its table ends where memory does,
// long before the largest prime below 2^63: it always answers within_limit.
TableReach literal_factorise(PrimeTable& table, const FactorWalk& w);

// The same results, the trial rank apart (the fast engine keeps none): the factors come
// from Pollard-Brent below 2^64 and FLINT beyond, and the table is extended at once to
// the prime where the walk would stop. When that walk would pass the largest prime below
// 2^63 (a factor or the root of the last cofactor beyond it), the factors are recorded
// all the same and the table is left alone: beyond_limit.
TableReach fast_factorise(PrimeTable& table, const FactorWalk& w);
