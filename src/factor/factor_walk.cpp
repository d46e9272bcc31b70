/*
 * Sends each factorisation down the road its table reports, passing the bindings through
 * unchanged.
 */
#include "factor/factor_walk.h"

#include "primes/prime_table.h"

TableReach factorise(PrimeTable& table, const FactorWalk& w) {
    return walk_road(table) == WalkRoad::literal ? literal_factorise(table, w) : fast_factorise(table, w);
}
