// The piece test by prime_test_big, through the process-wide piece_value and test_big.
#include "concat/literal_piece_test.h"

#include "concat/analysis_state.h"
#include "primes/primality.h"

bool literal_piece_is_prime(const std::vector<int>& digits, int first_position, int length) {
    piece_value = 0;
    for (int q = 1; q <= length; ++q) {
        piece_value *= 10;
        piece_value += digits[first_position + q - 1];
    }
    test_big = piece_value;
    return prime_test_big() == 1;
}

PieceTest literal_piece_test(const DecompositionTables& tables) {
    return [&tables](int first_position, int length) {
        return literal_piece_is_prime(tables.digits, first_position, length);
    };
}
