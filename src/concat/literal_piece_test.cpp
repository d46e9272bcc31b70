// The piece test by prime_test_big on the piece's ZZ value.
#include "concat/literal_piece_test.h"

#include "concat/number_digits.h"
#include "primes/primality.h"

bool literal_piece_is_prime(PrimeTable& table, const std::vector<int>& digits, int first_position, int length) {
    return prime_test_big(table, wide_piece_value(digits, first_position, length)) == 1;
}

PieceTest literal_piece_test(PrimeTable& table, const DecompositionTables& tables) {
    return [&table, &tables](int first_position, int length) {
        return literal_piece_is_prime(table, tables.digits, first_position, length);
    };
}
