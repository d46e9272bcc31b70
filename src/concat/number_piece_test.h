// The piece test for the analysis of one number, by the engine of the table: the literal
// test through ZZ values and prime_test_big, each test growing the table as it goes, or
// the deferred one, which decides every piece at once and moves the table after the scan.
#pragma once

#include "concat/deferred_piece_test.h"
#include "concat/literal_piece_test.h"
#include "primes/prime_table.h"

// Calls analyse(piece_test, settle) with the test for the number in tables.digits[1..n].
// settle() is called once, after the scan: it moves the table where the scan's walks
// leave it and says whether it could (always within_limit for the literal test, whose
// table grows with each test).
template <class Analyse>
void with_number_piece_test(PrimeTable& table, const DecompositionTables& tables, Analyse&& analyse) {
    if (walk_road(table) == WalkRoad::literal) {
        analyse(literal_piece_test(table, tables), [] { return TableReach::within_limit; });
        return;
    }
    DeferredPieceTest piece_test(table, tables.digits);
    analyse(piece_test, [&piece_test] { return piece_test.settle(); });
}
