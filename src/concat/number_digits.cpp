// Digit counting and extraction for the decomposition procedure.
#include "concat/number_digits.h"

// Turns big integers into digits stored from position 1 and steps the stored number in place,
// reporting the leftmost touched position so that a caller can refresh from there on.
int count_digits(const NTL::ZZ& number, NTL::ZZ& work) {
    work = number;
    int n = 0;
    while (work != 0) {
        ++n;
        work /= 10;
    }
    return n;
}

void load_digits(const NTL::ZZ& number, int n, NTL::ZZ& work, std::vector<int>& digits) {
    work = number;
    for (int j = 1; j <= n; ++j) {
        digits[n - j + 1] = static_cast<int>(NTL::rem(work, 10L));
        work /= 10;
    }
}

int increment_digits(std::vector<int>& digits, int& n) {
    int p = n;
    while (p >= 1 && digits[p] == 9) digits[p--] = 0;
    if (p >= 1) {
        ++digits[p];
        return p;
    }
    ++n;  // 99...9 + 1: the zeros are already in place, one more follows
    digits[n] = 0;
    digits[1] = 1;
    return 1;
}

int add_to_digits(std::vector<int>& digits, int n, std::uint64_t amount) {
    int p = n;
    // Adding 7 to 1995 stores 2 and carries 1, which turns both nines into 0 and the 1 into 2:
    // 2002, returning 1.
    for (std::uint64_t carry = amount; carry != 0; --p) {
        int digit = digits[p] + static_cast<int>(carry % 10);
        carry /= 10;
        if (digit >= 10) {
            digit -= 10;
            ++carry;
        }
        digits[p] = digit;
    }
    // The loop steps p once past the last digit written; an amount of 0 writes nothing and gives n
    // + 1.
    return p + 1;
}

NTL::ZZ wide_piece_value(const std::vector<int>& digits, int first_position, int length) {
    NTL::ZZ value(0);
    for (int q = 0; q < length; ++q) value = value * 10 + digits[static_cast<std::size_t>(first_position + q)];
    return value;
}
