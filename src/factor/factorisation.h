// Factorisation of a positive integer of any size into prime powers: the dialogue of menu
// choice 1 and the process-wide values it owns. The walk itself, and its two
// twins, are in factor_walk.h.
#pragma once

#include <NTL/ZZ.h>

#include <cstdint>
#include <vector>

extern NTL::ZZ n_entered;
extern NTL::ZZ large_factor;
extern std::vector<std::int64_t> FactorList;    // used from index 1; -1 marks large_factor
extern std::vector<std::int64_t> ExponentList;  // used from index 1
extern std::vector<NTL::ZZ> WideFactorList;     // the factors beyond 64 bits that FactorList marks -2, in order
extern int factor_count;
extern int exponent_count;

int factorisation_dialogue();

// The result line for n and the factors at indices 1..count of the two lists.
void print_factorisation(const NTL::ZZ& n, const std::vector<std::int64_t>& factors,
                         const std::vector<std::int64_t>& exponents, int count, const NTL::ZZ& large,
                         const std::vector<NTL::ZZ>& wide = {});
