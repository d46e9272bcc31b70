// The fast twin of the factorisation's trial walk: the same factors, the same table
// growth, the same values left in the walk's bindings. While the cofactor is wider than
// 64 bits it runs the trial loop itself; once the cofactor fits in 64 bits, Pollard-Brent
// and Miller-Rabin name the remaining factors and the prime where the walk would stop,
// and the table is extended to that prime in one batch instead of dividing by each.
#pragma once

#include "factor/trial_factor.h"

// Factorises w.cofactor (at least 1) with the same preconditions and results as
// factor_by_trial_division; takes that literal road itself when literal_algorithms is set.
void factorise(const FactorWalk& w);
