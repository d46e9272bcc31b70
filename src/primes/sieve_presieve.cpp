#include "primes/sieve_presieve.h"

#include "primes/sieve_wheel.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace sieve_detail {
namespace {

// A pattern covers a few primes whose product, its period in bytes, stays below a few
// hundred KiB; the segment is the AND of all patterns at its offset.
struct Pattern {
    std::size_t period;
    std::vector<std::uint8_t> bytes;
};

// Built once, on first use, and never changed after.
const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> all = [] {
        const std::vector<std::vector<int>> groups = {
            {7, 11, 13, 17}, {19, 23, 29}, {31, 37, 41}, {43, 47, 53}, {59, 61, 67},
            {71, 73}, {79, 83}, {89, 97}, {101, 103}};
        std::vector<Pattern> out;
        for (const auto& group : groups) {
            Pattern pat;
            pat.period = 1;
            for (int g : group) pat.period *= static_cast<std::size_t>(g);
            pat.bytes.assign(pat.period, 0xFF);
            for (int g : group) {
                int inverse30 = 1;
                while (30 * inverse30 % g != 1) ++inverse30;
                for (int b = 0; b < 8; ++b) {
                    // 30 j + wheel[b] = 0 (mod g)  <=>  j = -wheel[b] / 30 (mod g)
                    const auto j0 = static_cast<std::size_t>((g - wheel[b] % g) % g * inverse30 % g);
                    for (std::size_t j = j0; j < pat.period; j += static_cast<std::size_t>(g))
                        pat.bytes[j] &= static_cast<std::uint8_t>(~(1u << b));
                }
            }
            out.push_back(std::move(pat));
        }
        return out;
    }();
    return all;
}

void and_into(std::uint8_t* __restrict dst, const std::uint8_t* __restrict src, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t w = load_word(dst + i) & load_word(src + i);
        std::memcpy(dst + i, &w, sizeof w);
    }
    for (; i < n; ++i) dst[i] &= src[i];
}

bool is_patterned_prime(std::uint64_t p) {
    if (p < 7 || p > patterned_prime_max) return false;
    for (std::uint64_t d = 2; d * d <= p; ++d)
        if (p % d == 0) return false;
    return true;
}

}  // namespace

void presieve_segment(std::uint8_t* seg, std::size_t size, std::uint64_t first_byte) {
    // Combined in chunks that stay in the L1 cache while every pattern is applied.
    constexpr std::size_t chunk_bytes = std::size_t{1} << 14;
    const auto& all = patterns();
    for (std::size_t chunk = 0; chunk < size; chunk += chunk_bytes) {
        const std::size_t len = std::min(chunk_bytes, size - chunk);
        for (std::size_t pi = 0; pi < all.size(); ++pi) {
            const Pattern& pat = all[pi];
            auto pos = static_cast<std::size_t>((first_byte + chunk) % pat.period);
            for (std::size_t done = 0; done < len; pos = 0) {
                const std::size_t n = std::min(len - done, pat.period - pos);
                if (pi == 0)
                    std::memcpy(seg + chunk + done, pat.bytes.data() + pos, n);
                else
                    and_into(seg + chunk + done, pat.bytes.data() + pos, n);
                done += n;
            }
        }
    }
    // The patterns removed their own primes too; put back those in the segment.
    const std::uint64_t first_number = 30 * first_byte;
    if (first_number > patterned_prime_max) return;
    for (std::uint64_t p = first_number + 1; p <= patterned_prime_max; ++p) {
        const std::uint64_t byte = (p - first_number) / 30;
        if (byte < size && is_patterned_prime(p))
            seg[byte] |= static_cast<std::uint8_t>(1u << bit_of[p % 30]);
    }
}

}  // namespace sieve_detail
