// Where the trial-division primality tests stop, named without walking: the tests divide
// by the table's primes in rank order and stop at a prime fixed by the operand, so the
// table ends up holding exactly the primes up to that stopping prime. The fast engine
// extends the table to it at once. Pure: no I/O, no state.
#pragma once

#include <cstdint>

// How a test ends: its answer, and the last table prime it divides into the operand (0
// when it answers without touching the table). The walk reaches every prime up to
// `stop`, so the table must hold exactly those afterwards (or more, when it already did).
struct TrialStop {
    bool is_prime;
    std::uint64_t stop;
    bool operator==(const TrialStop&) const = default;
};

// The test on a signed 64-bit operand with the double-precision root bound.
// Below 3 it answers as big_test_stop: 2 prime, the rest not, table untouched.
TrialStop value_test_stop(std::int64_t n);

// The test on an unsigned operand with the exact integer root bound.
// 0 and 1: not prime, 2: prime, all three without touching the table.
TrialStop big_test_stop(std::uint64_t n);
