// A factorisation walk bound to locals, set up as the dialogue sets up each N, for the
// tests of the literal walk and of its fast twin.
#pragma once

#include "factor/factor_walk.h"
#include "primes/prime_table.h"

#include <NTL/ZZ.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// The lists live as long as the object, like the dialogue's FactorLists: they keep
// growing from one N to the next.
struct LocalWalk {
    NTL::ZZ cofactor, remainder, root, large;
    std::int64_t trial_rank = 0;
    int exponent_count = 0;
    int factor_count = 0;
    std::vector<std::int64_t> factors{0};
    std::vector<std::int64_t> exponents{0};
    std::vector<NTL::ZZ> wide;

    TableReach run(PrimeTable& table, const NTL::ZZ& n,
                   TableReach (*walk)(PrimeTable&, const FactorWalk&) = literal_factorise) {
        cofactor = n;
        trial_rank = 0;
        factor_count = 0;
        wide.clear();
        return walk(table, {cofactor, trial_rank, remainder, root, exponent_count, factors, exponents, factor_count,
                            large, wide});
    }

    // "2^3 3^2 [5]": the factors in order, the one held in `large` in brackets, wide ones in braces.
    std::string describe() const {
        std::ostringstream s;
        std::size_t next_wide = 0;
        for (int i = 1; i <= factor_count; ++i) {
            if (i > 1) s << ' ';
            if (factors[i] == large_factor_mark)
                s << '[' << large << ']';
            else if (factors[i] == wide_factor_mark)
                s << '{' << wide.at(next_wide++) << '}';
            else
                s << factors[i];
            if (exponents[i] != 1) s << '^' << exponents[i];
        }
        return s.str();
    }
};
