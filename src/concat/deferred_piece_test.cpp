/*
 * Answers each piece immediately while gathering what its trial-division walk would have done to
 * the prime table. Native and wide pieces feed the same two records, the furthest stop and the
 * beyond-limit flag, and wide composites wait in a queue. settle() empties that queue and then
 * moves the table at most once, so it has to follow the piece tests.
 */
#include "concat/deferred_piece_test.h"

#include "concat/number_digits.h"
#include "primes/primality.h"
#include "primes/primality_stops.h"
#include "primes/prime_math.h"
#include "primes/zz_native.h"
#include "primes/zz_primes.h"

#include <algorithm>

DeferredPieceTest::DeferredPieceTest(PrimeTable& table, const std::vector<int>& digits)
    : table_(table), digits_(digits), table_last_(static_cast<std::uint64_t>(table_last_prime(table))) {
    table_square_ = table_last_prime_square(table);
    const NTL::ZZ last = zz_from_u64(table_last_);
    wide_table_square_ = last * last;
}

void DeferredPieceTest::note_stop(std::uint64_t stop) { furthest_stop_ = std::max(furthest_stop_, stop); }

bool DeferredPieceTest::operator()(int first_position, int length) {
    std::uint64_t value = 0;
    for (int q = 0; q < length; ++q) {
        const auto digit = static_cast<std::uint64_t>(digits_[first_position + q]);
        // Overflow, not length, selects the wide road: 18446744073709551615 still fits, the next
        // integer fails at the final addition, and leading zeros cost nothing.
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, digit, &value))
            return wide_piece(wide_piece_value(digits_, first_position, length));
    }
    // With a last prime of 7, 47 stops at 7 and needs no new prime, while 53 would stop at 11.
    if (value < table_square_) return is_prime_u64(value);
    // A walk on 64 bits stops at 2^32 at the latest, far below the limit.
    const TrialStop walk = big_test_stop(value);
    note_stop(walk.stop);
    return walk.is_prime;
}

bool DeferredPieceTest::wide_piece(const NTL::ZZ& value) {
    const bool prime = zz_is_prime(value);
    // Once the limit is passed the table will stay put, so further stops no longer matter.
    if (beyond_limit_ || value < wide_table_square_) return prime;
    if (!prime) {
        open_composites_.push_back(value);
        return false;
    }
    if (const std::optional<std::uint64_t> stop = wide_prime_stop(value))
        note_stop(*stop);
    else
        beyond_limit_ = true;
    return true;
}

TableReach DeferredPieceTest::settle() {
    // Largest first: a large stop found early spares the factorisation of smaller roots.
    std::sort(open_composites_.begin(), open_composites_.end(),
              [](const NTL::ZZ& a, const NTL::ZZ& b) { return a > b; });
    for (const NTL::ZZ& composite : open_composites_) {
        if (beyond_limit_) break;
        // The walk of a composite stops at its smallest factor, at most its root.
        if (NTL::SqrRoot(composite) <= zz_from_u64(furthest_stop_)) continue;
        const NTL::ZZ smallest = zz_smallest_prime_factor(composite);
        if (smallest > largest_table_prime)
            beyond_limit_ = true;
        else
            note_stop(*zz_to_u64(smallest));
    }
    open_composites_.clear();
    if (beyond_limit_) return TableReach::beyond_limit;
    if (furthest_stop_ > table_last_) extend_table_to_prime(table_, static_cast<std::int64_t>(furthest_stop_));
    return TableReach::within_limit;
}
