// Primality and factorisation of integers of any size, for the fast engine: FLINT proves
// primality and factors (ECM, the quadratic sieve) what trial division by the small
// primes leaves. Factoring that may run long happens in a child process (isolated_call.h).
#pragma once

#include <NTL/ZZ.h>

#include <vector>

// Whether n (>= 0) is prime, proven.
bool zz_is_prime(const NTL::ZZ& n);

struct ZZPrimePower {
    NTL::ZZ prime;
    long exponent;
};

// The prime factorisation of n >= 1, primes increasing (empty for 1).
std::vector<ZZPrimePower> zz_factor(const NTL::ZZ& n);

// The smallest prime factor of n >= 2 (n itself when n is prime). A small factor is
// found by trial division without factoring the rest.
NTL::ZZ zz_smallest_prime_factor(const NTL::ZZ& n);
