#include "factor/factor_walk.h"

#include "primes/prime_table.h"

TableReach factorise(PrimeTable& table, const FactorWalk& w) {
    return uses_literal_engine(table) ? literal_factorise(table, w) : fast_factorise(table, w);
}
