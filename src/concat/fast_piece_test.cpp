// The fast piece test and the bitmap sizing of the range search.
#include "concat/fast_piece_test.h"

#include "concat/number_digits.h"
#include "primes/primality.h"
#include "primes/prime_counting.h"
#include "primes/prime_math.h"
#include "primes/prime_table.h"
#include "primes/zz_primes.h"

#include <algorithm>
#include <new>

TablePrimeTest::TablePrimeTest(PrimeTable& table, const PrimeBitmap& bitmap) : table_(table), bitmap_(bitmap) {
    refresh();
}

void TablePrimeTest::refresh() {
    table_square_ = table_last_prime_square(table_);
    bitmap_bound_ = std::min(table_square_, bitmap_.limit());
}

bool TablePrimeTest::probable_answer(std::uint64_t n) const { return is_prime_u64(n); }

bool TablePrimeTest::extending_test(std::uint64_t n) {
    const bool prime = prime_test_u64(table_, n) == 1;
    refresh();
    return prime;
}

FastPieceTest::FastPieceTest(PrimeTable& table, const std::vector<int>& digits, const PrimeBitmap& bitmap)
    : table_(table), digits_(digits), table_test_(table, bitmap) {
    powers_of_ten_[0] = 1;
    for (int i = 1; i <= short_digits; ++i) powers_of_ten_[i] = powers_of_ten_[i - 1] * 10;
}

bool FastPieceTest::long_number_piece(int first_position, int length) {
    if (first_position != position_ || length != length_ + 1 || length == 1) {
        position_ = first_position;
        length_ = 0;
        value_ = 0;
        fits_ = true;
    }
    for (; length_ < length; ++length_) {  // one digit, unless the pieces came out of order
        const auto digit = static_cast<std::uint64_t>(digits_[first_position + length_]);
        if (fits_)
            fits_ = !__builtin_mul_overflow(value_, 10, &value_) && !__builtin_add_overflow(value_, digit, &value_);
    }
    return fits_ ? table_test_(value_) : big_piece(first_position, length);
}

std::uint64_t FastPieceTest::composites_after() const {
    if (!short_number_) return 0;
    const std::uint64_t value = prefixes_[n_];
    const std::uint64_t largest = powers_of_ten_[n_] - 1;  // of n_ digits
    if (value == largest) return 0;
    return std::min(table_test_.next_candidate(value + 1), largest) - (value + 1);
}

// Beyond 64 bits the table grows where the walk stops, unless the walk of this piece or of
// an earlier one would pass the largest prime below 2^63: from then on only the answers
// matter, since the search leaves the table as it found it.
bool FastPieceTest::big_piece(int first_position, int length) {
    const NTL::ZZ value = wide_piece_value(digits_, first_position, length);
    if (reach_ == TableReach::beyond_limit) return zz_is_prime(value);
    const WideTest test = fast_wide_prime_test(table_, value);
    reach_ = test.reach;
    table_test_.refresh();
    return test.is_prime;
}

PrimeBitmap search_bitmap(std::uint64_t largest_value, std::uint64_t value_count) {
    constexpr std::uint64_t most_numbers = std::uint64_t{1} << 30;  // 64 MiB of odd-only bits
    constexpr std::uint64_t work_floor = std::uint64_t{1} << 24;   // 1 MiB: cheap next to any search
    std::uint64_t numbers_for_work;
    if (__builtin_mul_overflow(value_count, 16, &numbers_for_work)) numbers_for_work = UINT64_MAX;
    std::uint64_t limit = largest_value == UINT64_MAX ? UINT64_MAX : largest_value + 1;
    limit = std::min({limit, most_numbers, std::max(numbers_for_work, work_floor)});
    // A sixteenth of the budget in bytes holds as many numbers as the budget has bytes.
    limit = std::min(limit, static_cast<std::uint64_t>(prime_table_budget_bytes()));
    if (limit <= 3) return {};
    try {
        return PrimeBitmap(limit);
    } catch (const std::bad_alloc&) {
        return {};  // the memory is needed elsewhere more than the speed
    }
}
