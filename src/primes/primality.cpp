#include "primes/primality.h"

#include "primes/prime_table.h"
#include "primes/zz_native.h"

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
// its smallest prime factor.
int prime_test_big() {
    trial_rank = 0;
    trial_remainder = 1;
    gen_step = 1;
    if (test_big == 2) return 1;
    if (test_big == 1 || test_big == 0) return 0;
    NTL::SqrRoot(cofactor_root, test_big);
    for (;;) {
        ++trial_rank;
        if (trial_rank > prime_count) next_prime();
        const long p = PrimeTable[trial_rank];  // full 64-bit width: long is 64 bits here
        trial_remainder = NTL::rem(test_big, p);
        if (trial_remainder == 0) return 0;
        if (cofactor_root < p) return 1;
    }
}

// The same walk on a signed 64-bit operand, its bound the double-precision square root
// truncated toward zero.
int prime_test_value() {
    trial_rank = 0;
    value_remainder = 1;
    gen_step = 1;
    if (test_value <= 2) return test_value == 2 ? 1 : 0;
    value_root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(test_value)));
    for (;;) {
        ++trial_rank;
        if (trial_rank > prime_count) next_prime();
        const std::int64_t p = PrimeTable[trial_rank];
        value_remainder = test_value % p;
        if (value_remainder == 0) return 0;
        if (p > value_root) return 1;
    }
}
