// Prime k-tuples, k from 2 (twins) to 6 (sextuplets): runs of k consecutive primes whose
// differences follow one of the densest admissible patterns of k members, (3, 5) and
// (5, 7, 11) among them. Watching a run of consecutive primes, TupleWatch tells when its
// last k primes form one; libprimesieve's counters count the same tuples.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

// The differences between consecutive members, for each pattern of k members.
struct TupleGaps {
    std::array<std::uint8_t, 5> gaps;
};

inline std::span<const TupleGaps> prime_tuple_patterns(int k) {
    static constexpr TupleGaps twins[] = {{{2}}};
    static constexpr TupleGaps triplets[] = {{{2, 4}}, {{4, 2}}};
    static constexpr TupleGaps quadruplets[] = {{{2, 4, 2}}};
    static constexpr TupleGaps quintuplets[] = {{{2, 4, 2, 4}}, {{4, 2, 4, 2}}};
    static constexpr TupleGaps sextuplets[] = {{{4, 2, 4, 2, 4}}};
    switch (k) {
        case 2: return twins;
        case 3: return triplets;
        case 4: return quadruplets;
        case 5: return quintuplets;
        case 6: return sextuplets;
        default: return {};
    }
}

// Fed the gaps between consecutive primes in turn, says after each whether the last k
// primes form a k-tuple. A gap too wide for any tuple is fed as 0.
class TupleWatch {
public:
    explicit TupleWatch(int k) : k_(k) {}

    // A run begins again: the next prime fed has no known predecessor.
    void restart() { known_ = 0; }

    bool add_gap(std::uint64_t gap) {
        std::copy(last_.begin() + 1, last_.end(), last_.begin());
        last_.back() = gap < 256 ? static_cast<std::uint8_t>(gap) : 0;
        if (known_ < k_ - 1) ++known_;
        if (known_ < k_ - 1) return false;
        const std::uint8_t* end = last_.data() + last_.size();
        const std::uint8_t* recent = end - (k_ - 1);
        for (const TupleGaps& pattern : prime_tuple_patterns(k_))
            if (std::equal(recent, end, pattern.gaps.data())) return true;
        return false;
    }

private:
    int k_;
    int known_ = 0;
    std::array<std::uint8_t, 5> last_{};
};
