// The fast twin of the factorisation's trial walk: the same factors, the same table
// growth, the same values left in the walk's bindings (the trial rank apart, which the
// fast engine does not keep). The factors come from Pollard-Brent below 2^64 and from
// FLINT beyond; the walk itself is then replayed on them to find the prime where it
// would stop, and the table is extended to that prime at once.
#pragma once

#include "factor/trial_factor.h"

// Factorises w.cofactor (at least 1) with the same preconditions and results as
// factor_by_trial_division; takes that literal road itself when literal_algorithms is set.
// A walk that would need a prime beyond the last below 2^63 throws PrimeLimitReached
// before anything is recorded or extended.
void factorise(const FactorWalk& w);
