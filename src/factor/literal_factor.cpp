#include "factor/factor_walk.h"

#include "primes/prime_table.h"
#include "primes/zz_native.h"
#include "runtime/progress.h"

// Why the stopping rule comes before the division, with the root taken afresh:
// no prime below p divides the cofactor c, so when p exceeds floor(sqrt(c)) (p² > c), c
// has no prime factor up to its root and is itself prime. It is then recorded as the
// large factor, even when it equals p (N = 6: after 2, the cofactor 3 stops the walk at
// p = 3). Only the last factor, with exponent 1, can take this road; a factor of exponent
// 2 or more is divided out as a table prime, and the walk ends when the cofactor is 1.
// The table is thus extended to the largest prime factor in that case, and otherwise to
// the first prime above the root of the last cofactor.
//
// p is the table's signed 64-bit value and meets the ZZ at full width: long is 64 bits
// (zz_native.h), so rem and the exact division take it unchanged.
//
// Every 1024 trials the walk may be interrupted, before the next prime is appended.
TableReach literal_factorise(PrimeTable& table, const FactorWalk& w) {
    while (w.cofactor != 1) {
        w.exponent_count = 0;
        ++w.trial_rank;
        if (w.trial_rank % 1024 == 0) progress::checkpoint_at("factoring", table_prime(table, w.trial_rank - 1));
        if (w.trial_rank > table_prime_count(table)) next_prime(table);
        const long p = table_prime(table, w.trial_rank);
        w.trial_remainder = NTL::rem(w.cofactor, p);
        NTL::SqrRoot(w.cofactor_root, w.cofactor);
        if (w.cofactor_root < p) {
            record_factor(w, large_factor_mark, 1);
            w.large_factor = w.cofactor;
            w.cofactor = 1;
            w.trial_remainder = 1;
        }
        while (w.trial_remainder == 0) {
            NTL::div(w.cofactor, w.cofactor, p);
            ++w.exponent_count;
            if (w.exponent_count == 1)
                record_factor(w, p, 1);
            else
                w.exponents[w.factor_count] = w.exponent_count;
            w.trial_remainder = NTL::rem(w.cofactor, p);
        }
    }
    return TableReach::within_limit;
}
