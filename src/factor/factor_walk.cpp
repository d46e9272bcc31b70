#include "factor/factor_walk.h"

#include "primes/prime_table.h"

TableReach factorise(const FactorWalk& w) {
    return literal_algorithms ? literal_factorise(w) : fast_factorise(w);
}
