#include "factor/factor_walk.h"

#include "primes/prime_table.h"

void factorise(const FactorWalk& w) {
    if (literal_algorithms)
        literal_factorise(w);
    else
        fast_factorise(w);
}
