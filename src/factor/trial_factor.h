// The trial-division walk of the factorisation: divides a cofactor by the table's primes
// in rank order and records the prime powers found. No I/O; the only shared state it
// touches is the prime table, which it extends one prime at a time when it needs more.
// The dialogue binds the walk to its process-wide values; tests bind it to locals.
#pragma once

#include <NTL/ZZ.h>

#include <cstdint>
#include <vector>

// Marks, in a factor list, the factor held in the large factor ZZ rather than in the list.
inline constexpr std::int64_t large_factor_mark = -1;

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

// Factorises w.cofactor (at least 1) by trial division. Requires gen_step = 1 and a table
// holding at least 2 and 3.
void factor_by_trial_division(const FactorWalk& w);
