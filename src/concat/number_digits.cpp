// Digit counting and extraction for the decomposition procedure.
#include "concat/number_digits.h"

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
