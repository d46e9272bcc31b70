// The decimal digits of a number under analysis, taken with ZZ arithmetic only (division
// and remainder by 10), so that numbers of any length are handled alike.
#pragma once

#include <NTL/ZZ.h>

#include <vector>

// The number of decimal digits of `number` (0 for 0), counted by dividing `work` (set to
// `number`) by 10 until it is 0. `number` must not be negative.
int count_digits(const NTL::ZZ& number, NTL::ZZ& work);

// Stores the n digits of `number` in digits[1..n], the leading digit at position 1,
// using `work` as the dividend. Needs n to be the digit count and digits.size() > n.
void load_digits(const NTL::ZZ& number, int n, NTL::ZZ& work, std::vector<int>& digits);
