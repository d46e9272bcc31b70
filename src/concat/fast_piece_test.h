// The fast piece test: the same answers as prime_test_big, and the prime table left
// exactly where the trial-division walk would leave it, without a ZZ for the pieces that
// fit in 64 bits. The range search's road with the fast engine.
#pragma once

#include "primes/prime_bitmap.h"
#include "primes/prime_table.h"

#include <cstdint>
#include <vector>

// prime_test_u64 with a shortcut for the operands that cannot move the table.
//
// Let P be the table's last prime. For n < P^2 (isqrt(n) < P) the walk of prime_test_big
// never calls next_prime: a composite n stops at its smallest factor, at most isqrt(n),
// and a prime one at the first prime above isqrt(n), at most P. Such an n only needs its
// answer: the bitmap below its limit, Miller-Rabin above. Any other n goes through
// prime_test_u64, which extends the table to the walk's stop, and P^2 is read again.
// The table only grows, so a P^2 read earlier is never too large: a stale value costs
// speed, not exactness.
class TablePrimeTest {
public:
    // `table` and `bitmap` (may be empty) must outlive the test.
    TablePrimeTest(PrimeTable& table, const PrimeBitmap& bitmap);

    bool operator()(std::uint64_t n) {
        if (n < bitmap_bound_) return bitmap_.is_prime(n);
        return n < table_square_ ? probable_answer(n) : extending_test(n);
    }

    // Reads P^2 again; for callers that let another test grow the table.
    void refresh();

    // Whether n is below P^2 as last read: then no test of a number up to n moves the table.
    bool below_table_square(std::uint64_t n) const { return n < table_square_; }

    // The first w >= n whose test is not already known to answer composite without moving
    // the table: every number in [n, w) is composite and below P^2 (and the bitmap's limit).
    std::uint64_t next_candidate(std::uint64_t n) const {
        return n < bitmap_bound_ ? bitmap_.next_prime(n, bitmap_bound_) : n;
    }

private:
    bool probable_answer(std::uint64_t n) const;
    bool extending_test(std::uint64_t n);

    PrimeTable& table_;
    const PrimeBitmap& bitmap_;
    std::uint64_t table_square_ = 0;  // P^2, UINT64_MAX when it exceeds 64 bits
    std::uint64_t bitmap_bound_ = 0;  // the smaller of P^2 and the bitmap's limit
};

// The piece test over digits[] (leading digit at position 1): a piece whose value fits in
// 64 bits is read as a native integer and decided by TablePrimeTest; a longer one takes
// the ZZ road (fast_wide_prime_test).
//
// A number of at most 19 digits is below 10^19 < 2^64, and so are its prefixes
// v_i = digits[1..i]; the piece (p, L) is then v_{p+L-1} - v_{p-1} 10^L, exactly. Longer
// numbers are read piece by piece: the scan asks for the lengths 1, 2, 3, ... of one
// position in turn, so each value is the previous one times 10 plus a digit, until it
// leaves 64 bits.
class FastPieceTest {
public:
    // `table`, `digits` and `bitmap` must outlive the test.
    FastPieceTest(PrimeTable& table, const std::vector<int>& digits, const PrimeBitmap& bitmap);

    // Takes in the number digits[1..n]; to be called again whenever the digits change.
    // `first_changed`: the first position whose digit differs from the number taken in
    // before (1 when unknown).
    void load_number(int n, int first_changed = 1) {
        n_ = n;
        short_number_ = n <= short_digits;
        position_ = 0;  // forget the last long piece: its digits may have changed
        if (!short_number_) return;
        for (int i = first_changed; i <= n; ++i)
            prefixes_[i] = prefixes_[i - 1] * 10 + static_cast<std::uint64_t>(digits_[i]);
    }

    bool operator()(int first_position, int length) {
        if (short_number_)
            return table_test_(prefixes_[first_position + length - 1] -
                               prefixes_[first_position - 1] * powers_of_ten_[length]);
        return long_number_piece(first_position, length);
    }

    // The whole number (mode 3 of the search), answered as a piece.
    bool number_is_prime() { return (*this)(1, n_); }

    // Whether no piece test of the current number can move the prime table: the number
    // fits in 64 bits and is below P^2, and no piece exceeds the number.
    bool pieces_leave_table_alone() const {
        return short_number_ && table_test_.below_table_square(prefixes_[n_]);
    }

    // beyond_limit once a piece's walk would have passed the largest prime below 2^63: the
    // table has not followed it, and the caller must put it back where the search began.
    TableReach reach() const { return reach_; }

    // How many numbers right after the current one are composite, below P^2 and of the
    // same digit count: their tests would answer 0 and leave the table alone, so mode 3
    // of the search may pass over them. 0 for numbers of more than 19 digits.
    std::uint64_t composites_after() const;

private:
    bool long_number_piece(int first_position, int length);
    bool big_piece(int first_position, int length);

    static constexpr int short_digits = 19;

    PrimeTable& table_;
    const std::vector<int>& digits_;
    TablePrimeTest table_test_;
    int n_ = 0;
    bool short_number_ = true;
    std::uint64_t prefixes_[short_digits + 1] = {};       // v_0 = 0, v_1, ..., v_n
    std::uint64_t powers_of_ten_[short_digits + 1] = {};  // 10^0 .. 10^19
    int position_ = 0;  // long numbers: the piece last read, position_ and length_,
    int length_ = 0;    // its value when fits_
    std::uint64_t value_ = 0;
    bool fits_ = false;
    TableReach reach_ = TableReach::within_limit;
};

// The bitmap for a search whose values are at most `largest_value`, `value_count` of them
// (both saturated at 2^64 - 1). Every piece of a value is at most the value, so no piece
// needs a larger limit; the limit is also kept within reach of the work the search does
// (sixteen numbers per value, at least 2^24: far ranges have windows of their own for the
// values and their prefixes, search_primes.h) and of memory (2^30 numbers, 64 MiB, and a
// sixteenth of the memory budget). Empty when the sieving primes or the memory are not
// available: the test then answers with Miller-Rabin alone.
PrimeBitmap search_bitmap(std::uint64_t largest_value, std::uint64_t value_count);
