// The piece test for the analysis of one number, by the engine of the run: the literal
// test through ZZ values and prime_test_big, or the fast one, native below 64 bits and
// without a bitmap (at most n (n + 1) / 2 pieces: Miller-Rabin serves them).
#pragma once

#include "concat/fast_piece_test.h"
#include "concat/literal_piece_test.h"
#include "primes/prime_bitmap.h"
#include "primes/prime_table.h"

// Calls analyse(piece_test) with the test for the number in tables.digits[1..n].
template <class Analyse>
void with_number_piece_test(const DecompositionTables& tables, int n, Analyse&& analyse) {
    if (literal_algorithms) {
        analyse(literal_piece_test(tables));
        return;
    }
    const PrimeBitmap no_bitmap;
    FastPieceTest piece_test(tables.digits, no_bitmap);
    piece_test.load_number(n);
    analyse(piece_test);
}
