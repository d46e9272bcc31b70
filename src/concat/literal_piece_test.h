// The program's piece test: the value of the piece, leading zeros dropped, decided by the
// arbitrary-precision trial division (prime_test_big), which may extend the prime table.
#pragma once

#include "concat/enumerate_decompositions.h"
#include "primes/prime_table.h"

#include <NTL/ZZ.h>

#include <vector>

// 1 from prime_test_big on the value of digits[first_position .. first_position + length - 1],
// built in place in `piece_value`: reused from piece to piece, it needs no new storage.
bool literal_piece_is_prime(PrimeTable& table, const std::vector<int>& digits, int first_position, int length,
                            NTL::ZZ& piece_value);

// The piece test that both concatenation tasks pass to enumerate_decompositions.
PieceTest literal_piece_test(PrimeTable& table, const DecompositionTables& tables);
