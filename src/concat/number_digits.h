// The decimal digits of a number under analysis, taken with ZZ arithmetic only (division
// and remainder by 10), so that numbers of any length are handled alike.
#pragma once

#include <NTL/ZZ.h>

#include <cstdint>
#include <vector>

// The number of decimal digits of `number` (0 for 0), counted by dividing `work` (set to
// `number`) by 10 until it is 0. `number` must not be negative.
int count_digits(const NTL::ZZ& number, NTL::ZZ& work);

// Stores the n digits of `number` in digits[1..n], the leading digit at position 1,
// using `work` as the dividend. Needs n to be the digit count and digits.size() > n.
void load_digits(const NTL::ZZ& number, int n, NTL::ZZ& work, std::vector<int>& digits);

// The value of the piece digits[first_position .. first_position + length - 1], leading
// zeros dropped, of any width.
NTL::ZZ wide_piece_value(const std::vector<int>& digits, int first_position, int length);

// Adds 1 to the number held in digits[1..n] (leading digit at position 1, no leading
// zero; n >= 1) and returns the first position whose digit changed. n grows by 1 when
// the carry leaves position 1 (the number becomes 10^n, which needs digits.size() > n + 1).
int increment_digits(std::vector<int>& digits, int& n);

// Adds `amount` to the number held in digits[1..n], whose digit count must stay n, and
// returns the first position whose digit may have changed.
int add_to_digits(std::vector<int>& digits, int n, std::uint64_t amount);
