// Anchor: the concatenation search in count-only mode over [lo, hi] (default 1 to 10^7),
// with every primality question answered by a lookup in a bitmap that libprimesieve
// fills. The scan and the walk are primecalc's: for each value, every piece at every
// position (unless no prime piece begins at the first digit), then the depth-first walk,
// shorter pieces first, cut short once the value has enough decompositions. Mode 2
// analyses every value (it qualifies with 1 decomposition), mode 3 only the primes (they
// qualify with 2). The time includes building the bitmap.
//
//   anchor_concat_bitmap [2|3] [lo] [hi]
#include <primesieve.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int max_digits = 20;

struct Analysis {
    int digits[max_digits + 2];
    int row_start[max_digits + 2];
    int row_lengths[max_digits + 2][max_digits + 2];
    int chain_row[max_digits + 2];
    int chain_choice[max_digits + 2];
};

// The number of decompositions of `value`, stopping the walk once it reaches `threshold`.
int decompositions(std::uint64_t value, int threshold, const std::vector<std::uint8_t>& prime, Analysis& a) {
    int n = 0;
    for (std::uint64_t v = value; v != 0; v /= 10) ++n;
    std::uint64_t v = value;
    for (int j = 1; j <= n; ++j) {
        a.digits[n - j + 1] = static_cast<int>(v % 10);
        v /= 10;
    }
    // Scan: the piece table.
    int row_count = 0;
    for (int p = 1; p <= n; ++p) {
        int k = 0;
        for (int len = 1; len <= n - p + 1; ++len) {
            std::uint64_t piece = 0;
            for (int q = 1; q <= len; ++q) piece = 10 * piece + static_cast<std::uint64_t>(a.digits[p + q - 1]);
            if (prime[piece]) {
                if (++k == 1) a.row_start[++row_count] = p;
                a.row_lengths[row_count][k] = len;
            }
        }
        if (k > 0) a.row_lengths[row_count][k + 1] = 0;
        if (p == 1 && k == 0) break;
    }
    a.row_start[row_count + 1] = 0;
    if (row_count == 0) return 0;
    // Walk.
    int found = 0;
    int depth = 1;
    a.chain_row[1] = 1;
    a.chain_choice[1] = 1;
    int covered = a.row_lengths[1][1];
    auto length_at = [&](int d) { return a.row_lengths[a.chain_row[d]][a.chain_choice[d]]; };
    while (depth != 0) {
        const int d = depth;
        if (covered == n) {
            if (++found >= threshold) return found;
            --depth;
            if (depth > 0) covered -= length_at(d);
        } else {
            int j = a.chain_row[d] + 1;
            while (a.row_start[j] != 0 && a.row_start[j] <= covered) ++j;
            if (a.row_start[j] == covered + 1) {
                ++depth;
                a.chain_row[depth] = j;
                a.chain_choice[depth] = 1;
                covered += a.row_lengths[j][1];
                continue;
            }
        }
        while (depth != 0 && a.row_lengths[a.chain_row[depth]][a.chain_choice[depth] + 1] == 0) {
            const int dropped = length_at(depth);
            --depth;
            if (depth > 0) covered -= dropped;
        }
        if (depth > 0) {
            covered += a.row_lengths[a.chain_row[depth]][a.chain_choice[depth] + 1] - length_at(depth);
            ++a.chain_choice[depth];
        }
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const int mode = argc > 1 ? std::atoi(argv[1]) : 2;
    const std::uint64_t lo = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const std::uint64_t hi = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 10000000;
    if ((mode != 2 && mode != 3) || lo < 1 || lo > hi || hi >= 100000000000ULL) {
        std::fprintf(stderr, "usage: anchor_concat_bitmap [2|3] [lo] [hi < 10^11]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::uint8_t> prime(hi + 1, 0);
    {
        std::vector<std::uint64_t> primes;
        primesieve::generate_primes(hi, &primes);
        for (std::uint64_t p : primes) prime[p] = 1;
    }
    const int threshold = mode == 3 ? 2 : 1;
    Analysis analysis{};
    std::uint64_t qualifying = 0;
    for (std::uint64_t value = lo; value <= hi; ++value) {
        if (mode == 3 && !prime[value]) continue;
        if (decompositions(value, threshold, prime, analysis) >= threshold) ++qualifying;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("anchor_concat_bitmap mode=%d lo=%llu hi=%llu qualifying=%llu seconds=%.3f\n", mode,
                static_cast<unsigned long long>(lo), static_cast<unsigned long long>(hi),
                static_cast<unsigned long long>(qualifying), seconds);
    return 0;
}
