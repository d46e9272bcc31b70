// The fast piece test of the one-number analysis. Each piece is decided at once (Miller-Rabin
// below 2^64, FLINT's proof beyond), and where its trial-division walk would stop is only
// noted: the table moves once, after the scan, to the furthest stop. The walks only ever
// grow the table, so that one move leaves it exactly where the piece-by-piece walks would.
//
// When some walk would pass the largest prime below 2^63 the table cannot follow it, and
// stays as the analysis found it. That is known cheaply for a prime piece (its walk stops
// above its root); a composite piece stops at its smallest factor, which may need a
// factorisation, so composites are settled last and only when no prime piece has already
// decided the outcome and their root lies beyond every stop known by then.
#pragma once

#include "primes/prime_table.h"

#include <NTL/ZZ.h>

#include <cstdint>
#include <vector>

class DeferredPieceTest {
public:
    // `table` and `digits` (leading digit at position 1) must outlive the test.
    DeferredPieceTest(PrimeTable& table, const std::vector<int>& digits);

    // Whether the piece of `length` digits at `first_position` is prime. Never moves the table.
    bool operator()(int first_position, int length);

    // Moves the table to the furthest stop of the pieces tested so far, or leaves it alone
    // when a stop lies beyond the largest prime below 2^63. May factor composite pieces.
    TableReach settle();

private:
    void note_stop(std::uint64_t stop);
    bool wide_piece(const NTL::ZZ& value);

    PrimeTable& table_;
    const std::vector<int>& digits_;
    std::uint64_t table_last_;      // P when the analysis began
    std::uint64_t table_square_;    // P^2, UINT64_MAX when wider: pieces below it cannot move the table
    NTL::ZZ wide_table_square_;     // P^2 for the wide pieces
    std::uint64_t furthest_stop_ = 0;
    bool beyond_limit_ = false;
    std::vector<NTL::ZZ> open_composites_;  // wide composites at or above P^2, stops not known yet
};
