// Factorisation of a positive integer of any size into prime powers: the dialogue of menu
// choice 1 and the lists it keeps between numbers. The walk itself, and its two twins,
// are in factor_walk.h.
#pragma once

#include "input/read_input.h"
#include "primes/prime_table.h"

#include <NTL/ZZ.h>

#include <cstdint>
#include <vector>

// The last number entered and its factors, as the walk leaves them. The lists only grow:
// entries 1..factor_count belong to n_entered.
struct FactorLists {
    NTL::ZZ n_entered;
    NTL::ZZ large_factor;
    // Both used from index 1; in FactorList -1 marks large_factor.
    std::vector<std::int64_t> FactorList = std::vector<std::int64_t>(1, 0);
    std::vector<std::int64_t> ExponentList = std::vector<std::int64_t>(1, 0);
    std::vector<NTL::ZZ> WideFactorList;  // the factors beyond 64 bits that FactorList marks -2, in order
    int factor_count = 0;
    int exponent_count = 0;
};

void factorisation_dialogue(InputState& input, PrimeTable& table, FactorLists& factors);

// The result line for n and the factors at indices 1..count of the two lists.
void print_factorisation(const NTL::ZZ& n, const std::vector<std::int64_t>& factors,
                         const std::vector<std::int64_t>& exponents, int count, const NTL::ZZ& large,
                         const std::vector<NTL::ZZ>& wide = {});
