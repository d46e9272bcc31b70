#include "primes/sieve.h"

#include "primes/prime_math.h"
#include "primes/sieve_buckets.h"
#include "primes/sieve_presieve.h"
#include "primes/sieve_wheel.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

// Layout. The range [lo, hi) is mapped from base = lo rounded down to a multiple of 30:
// byte i, bit b stands for the number base + 30 i + wheel[b]. Segments are
// segment_bytes long (the last one may be shorter) and padded to whole 64-bit words.
// Each segment is filled from the patterns, then crossed off by the sieving primes
// below bucket_prime_min (each kept with its next multiple), then by the bucket of
// large primes whose next multiple falls in it.
using namespace sieve_detail;

static_assert(presieved_prime_max == patterned_prime_max);

namespace {

// 512 KiB, 15.7 million numbers: fits the L2 cache of current x86-64 cores; measured
// faster than 128 and 256 KiB, as fewer segments mean less overhead per sieving prime.
constexpr std::size_t segment_bytes = std::size_t{1} << 19;
static_assert(segment_bytes <= offset_mask);
// Primes of at least this size are kept in buckets: they hit a segment at most twice.
constexpr std::uint64_t bucket_prime_min = 4 * segment_bytes;
constexpr std::uint64_t root_of_max_square = 3037000499;  // isqrt(2^63 - 1)

int popcount64(std::uint64_t w) {
    w = w - ((w >> 1) & 0x5555555555555555ULL);
    w = (w & 0x3333333333333333ULL) + ((w >> 2) & 0x3333333333333333ULL);
    w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((w * 0x0101010101010101ULL) >> 56);
}

// True when `primes` (the first primes, none missing) holds every prime up to `root`:
// either it reaches root, or no prime lies between its last element and root. No prime
// gap below 2^32 is as long as 1000, so a longer stretch means a missing prime.
bool covers_root(std::span<const std::int64_t> primes, std::uint64_t root) {
    const std::uint64_t last = primes.empty() ? 0 : static_cast<std::uint64_t>(primes.back());
    if (root <= std::max(last, presieved_prime_max)) return true;
    const std::uint64_t from = std::max(last, presieved_prime_max) + 1;
    if (root - from > 1000) return false;
    for (std::uint64_t c = from; c <= root; ++c)
        if (is_prime_u64(c)) return false;
    return true;
}

}  // namespace

struct SegmentedSieve::State {
    std::uint64_t lo = 0, hi = 0;
    std::uint64_t base = 0;         // lo rounded down to a multiple of 30
    std::uint64_t total_bytes = 0;  // bytes that cover [base, hi)
    std::uint64_t root = 0;         // isqrt(hi - 1): the largest sieving prime needed
    std::uint64_t segment = 0;      // index of the current segment
    std::uint64_t byte_start = 0, size = 0;  // the current segment's bytes
    bool started = false;

    std::span<const std::int64_t> primes;
    std::size_t next_prime = 0;  // first sieving prime not yet activated

    std::vector<std::uint8_t> seg;
    std::vector<SievingPrime> small;  // below bucket_prime_min
    Buckets buckets;

    std::uint64_t number_of_byte(std::uint64_t byte) const { return base + 30 * byte; }
    std::uint64_t padded() const { return (size + 7) & ~std::uint64_t{7}; }
    void activate(std::uint64_t segment_end_number);
    void sieve_current();
    void cross_buckets();
};

// Starts the primes whose square lies below the end of the current segment: their
// first multiple is p q with q the smallest wheel number >= max(p, segment start / p).
void SegmentedSieve::State::activate(std::uint64_t segment_end_number) {
    const std::uint64_t seg_first = number_of_byte(byte_start);
    while (next_prime < primes.size()) {
        const std::uint64_t p = static_cast<std::uint64_t>(primes[next_prime]);
        if (p > root || p * p >= segment_end_number) break;  // p <= root keeps p * p in range
        ++next_prime;
        if (p <= presieved_prime_max) continue;
        std::uint64_t q = std::max(p, seg_first / p + (seg_first % p != 0));
        q += static_cast<std::uint64_t>(wheel_advance[q % 30]);
        const std::uint64_t multiple = p * q;  // < hi + 7 p: no overflow
        if (multiple >= hi) continue;
        const std::uint64_t byte = (multiple - base) / 30;
        const auto ri = static_cast<std::uint8_t>(bit_of[p % 30]);
        const auto k = static_cast<std::uint8_t>(bit_of[q % 30]);
        if (p < bucket_prime_min) {
            small.push_back({static_cast<std::uint32_t>(p / 30),
                             static_cast<std::uint32_t>(byte - byte_start), ri, k});
        } else {
            buckets.push(byte / segment_bytes,
                         {static_cast<std::uint32_t>(p / 30),
                          static_cast<std::uint32_t>(byte % segment_bytes) |
                              static_cast<std::uint32_t>(k) << 26 |
                              static_cast<std::uint32_t>(ri) << 29});
        }
    }
}

void SegmentedSieve::State::cross_buckets() {
    if (buckets.empty()) return;
    std::uint8_t* s = seg.data();
    Chunk* c = buckets.detach(segment);
    while (c != nullptr) {
        for (std::size_t i = 0; i < c->count; ++i) {
            const BucketEntry e = c->entry[i];
            const std::uint64_t a = e.a;
            std::uint64_t off = e.packed & offset_mask;
            unsigned k = (e.packed >> 26) & 7;
            const unsigned ri = e.packed >> 29;
            do {
                s[off] &= cross.mask[ri][k];
                off += a * static_cast<std::uint64_t>(wheel_gap[k]) + cross.carry_step[ri][k];
                k = (k + 1) & 7;
            } while (off < size);
            const std::uint64_t byte = byte_start + off;
            if (byte >= total_bytes) continue;
            buckets.push(byte / segment_bytes,
                         {e.a, static_cast<std::uint32_t>(byte % segment_bytes) |
                                   static_cast<std::uint32_t>(k) << 26 |
                                   static_cast<std::uint32_t>(ri) << 29});
        }
        Chunk* next = c->next;
        buckets.release(c);
        c = next;
    }
}

void SegmentedSieve::State::sieve_current() {
    std::uint8_t* s = seg.data();
    presieve_segment(s, size, base / 30 + byte_start);
    if (number_of_byte(byte_start) == 0) s[0] &= static_cast<std::uint8_t>(~1u);  // 1 is not prime
    for (SievingPrime& sp : small) cross_off_any(s, size, sp);
    cross_buckets();
    // Numbers outside [lo, hi) in the first and last bytes, and the word padding.
    if (byte_start == 0)
        for (int b = 0; b < 8; ++b)
            if (base + static_cast<std::uint64_t>(wheel[b]) < lo) s[0] &= static_cast<std::uint8_t>(~(1u << b));
    if (byte_start + size == total_bytes) {
        const std::uint64_t last = number_of_byte(total_bytes - 1);
        for (int b = 0; b < 8; ++b)
            if (last + static_cast<std::uint64_t>(wheel[b]) >= hi)
                s[size - 1] &= static_cast<std::uint8_t>(~(1u << b));
    }
    std::memset(s + size, 0, padded() - size);
}

SegmentedSieve::SegmentedSieve(std::uint64_t lo, std::uint64_t hi,
                               std::span<const std::int64_t> sieving_primes)
    : state_(std::make_unique<State>()) {
    if (lo > hi || hi > sieve_range_end) throw std::invalid_argument("sieve range out of bounds");
    State& st = *state_;
    st.lo = lo;
    st.hi = hi;
    st.base = lo - lo % 30;
    st.total_bytes = hi > lo ? (hi - st.base + 29) / 30 : 0;
    st.root = hi >= 2 ? isqrt_u64(hi - 1) : 0;
    const std::uint64_t last =
        sieving_primes.empty() ? 0 : static_cast<std::uint64_t>(sieving_primes.back());
    if (!covers_root(sieving_primes, st.root))
        throw std::invalid_argument("sieving primes do not reach the square root of the range");
    st.primes = sieving_primes;
    if (st.total_bytes == 0) return;
    st.seg.assign(segment_bytes + 8, 0);
    const std::uint64_t largest = std::min(st.root, std::max(last, std::uint64_t{1}));
    if (largest >= bucket_prime_min) {
        // A multiple is never filed more than this many segments ahead.
        const std::uint64_t reach = 2 + (7 * largest / 30 + segment_bytes + 8) / segment_bytes;
        std::size_t ring = 1;
        while (ring <= reach) ring *= 2;
        st.buckets.init(ring);
    }
}

SegmentedSieve::~SegmentedSieve() = default;

bool SegmentedSieve::next_segment() {
    State& st = *state_;
    if (st.started) ++st.segment;
    st.started = true;
    st.byte_start = st.segment * segment_bytes;
    if (st.byte_start >= st.total_bytes) {
        st.size = 0;
        return false;
    }
    st.size = std::min<std::uint64_t>(segment_bytes, st.total_bytes - st.byte_start);
    st.activate(std::min(st.hi, st.number_of_byte(st.byte_start + st.size)));
    st.sieve_current();
    return true;
}

std::uint64_t SegmentedSieve::segment_low() const {
    const State& st = *state_;
    return std::max(st.lo, st.number_of_byte(st.byte_start));
}

std::uint64_t SegmentedSieve::segment_high() const {
    const State& st = *state_;
    return std::min(st.hi, st.number_of_byte(st.byte_start + st.size));
}

namespace {
// 2, 3 and 5 lie outside the wheel; they belong to the first segment.
int wheel_primes_in(std::uint64_t lo, std::uint64_t hi, std::int64_t* out) {
    int n = 0;
    for (std::int64_t p : {2, 3, 5})
        if (lo <= static_cast<std::uint64_t>(p) && static_cast<std::uint64_t>(p) < hi) {
            if (out != nullptr) out[n] = p;
            ++n;
        }
    return n;
}
}  // namespace

std::uint64_t SegmentedSieve::segment_count() const {
    const State& st = *state_;
    if (st.size == 0) return 0;
    std::uint64_t n = st.byte_start == 0 ? static_cast<std::uint64_t>(wheel_primes_in(st.lo, st.hi, nullptr)) : 0;
    const std::uint8_t* s = st.seg.data();
    const std::uint64_t padded = st.padded();
    for (std::uint64_t i = 0; i < padded; i += 8) n += static_cast<std::uint64_t>(popcount64(load_word(s + i)));
    return n;
}

std::size_t SegmentedSieve::segment_primes(std::int64_t* out) const {
    return segment_primes(out, SIZE_MAX);
}

std::size_t SegmentedSieve::segment_primes(std::int64_t* out, std::size_t limit) const {
    const State& st = *state_;
    if (st.size == 0 || limit == 0) return 0;
    std::size_t n = 0;
    if (st.byte_start == 0) {
        std::int64_t first[3];
        const int k = wheel_primes_in(st.lo, st.hi, first);
        for (int i = 0; i < k && n < limit; ++i) out[n++] = first[i];
    }
    const std::uint8_t* s = st.seg.data();
    const std::uint64_t padded = st.padded();
    std::int64_t number = static_cast<std::int64_t>(st.number_of_byte(st.byte_start));
    std::uint64_t i = 0;
    // While a whole word and three more primes remain to be written, each word is written
    // four primes at a time: its bit count sets the number of turns, and the up to three
    // slots past its last prime are overwritten by the primes that follow.
    const std::size_t total = std::min<std::size_t>(limit, static_cast<std::size_t>(segment_count()));
    for (; i < padded && total - n >= 64 + 3; i += 8, number += 240) {
        std::uint64_t w = load_word(s + i);
        const std::size_t end = n + static_cast<std::size_t>(popcount64(w));
        // Bit 63 stands in once w is used up, so that the bit scan never sees 0.
        auto lowest = [&] { return number + word_offset[static_cast<unsigned>(__builtin_ctzll(w | (std::uint64_t{1} << 63)))]; };
        for (; n < end; n += 4) {
            out[n] = lowest();
            w &= w - 1;
            out[n + 1] = lowest();
            w &= w - 1;
            out[n + 2] = lowest();
            w &= w - 1;
            out[n + 3] = lowest();
            w &= w - 1;
        }
        n = end;
    }
    for (; i < padded && n < total; i += 8, number += 240) {
        std::uint64_t w = load_word(s + i);
        while (w != 0 && n < total) {
            out[n++] = number + word_offset[static_cast<unsigned>(__builtin_ctzll(w))];
            w &= w - 1;
        }
    }
    return n;
}

std::uint64_t SegmentedSieve::segment_last_prime() const {
    const State& st = *state_;
    if (st.size == 0) return 0;
    const std::uint8_t* s = st.seg.data();
    for (std::uint64_t i = st.padded(); i > 0; i -= 8) {
        const std::uint64_t w = load_word(s + i - 8);
        if (w != 0)
            return st.number_of_byte(st.byte_start + i - 8) +
                   word_offset[static_cast<unsigned>(63 - __builtin_clzll(w))];
    }
    if (st.byte_start == 0) {
        std::int64_t first[3];
        const int k = wheel_primes_in(st.lo, st.hi, first);
        if (k > 0) return static_cast<std::uint64_t>(first[k - 1]);
    }
    return 0;
}

std::uint64_t count_primes_between(std::uint64_t lo, std::uint64_t hi,
                                   std::span<const std::int64_t> sieving_primes) {
    SegmentedSieve sieve(lo, hi, sieving_primes);
    std::uint64_t n = 0;
    while (sieve.next_segment()) n += sieve.segment_count();
    return n;
}

std::int64_t extend_prime_array(std::int64_t* table, std::int64_t count, std::int64_t max_count,
                                std::uint64_t max_value) {
    max_value = std::min(max_value, sieve_range_end - 1);
    while (count < max_count) {
        const std::uint64_t last = static_cast<std::uint64_t>(table[count]);
        if (last >= max_value) break;
        // The table holds every prime up to `last` (and the patterns every one up to
        // 103), enough to sieve below (max(last, 103) + 1)^2.
        const std::uint64_t reach = std::max(last, presieved_prime_max) + 1;
        const std::uint64_t limit = reach > root_of_max_square ? sieve_range_end : reach * reach;
        const std::uint64_t hi = std::min(limit, max_value + 1);
        SegmentedSieve sieve(last + 1, hi, std::span<const std::int64_t>(table + 1, static_cast<std::size_t>(count)));
        while (count < max_count && sieve.next_segment()) {
            count += static_cast<std::int64_t>(
                sieve.segment_primes(table + count + 1, static_cast<std::size_t>(max_count - count)));
        }
        if (hi == max_value + 1) break;
    }
    return count;
}
