// The piece test by prime_test_big on the piece's ZZ value.
#include "concat/literal_piece_test.h"

#include "primes/primality.h"

// Rebuilds a piece's number from its digits, leading digit first, and tests it; the second
// function binds that to one table and digit array.
bool literal_piece_is_prime(PrimeTable& table, const std::vector<int>& digits, int first_position, int length,
                            NTL::ZZ& piece_value) {
    piece_value = 0;
    for (int q = 1; q <= length; ++q) {
        piece_value *= 10;
        piece_value += digits[first_position + q - 1];
    }
    return prime_test_big(table, piece_value) == 1;
}

PieceTest literal_piece_test(PrimeTable& table, const DecompositionTables& tables) {
    // Table and digits are captured by reference, so both must outlive the returned test, which
    // sees digits loaded later.
    return [&table, &tables, piece_value = NTL::ZZ()](int first_position, int length) mutable {
        return literal_piece_is_prime(table, tables.digits, first_position, length, piece_value);
    };
}
