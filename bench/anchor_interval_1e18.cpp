// Anchor: libprimesieve storing the first pi(isqrt(hi)) primes in a std::vector<int64_t>
// and counting the primes of [lo, hi], by default [10^18, 10^18 + 10^7]: the bounds
// dialogue's count far out, on a fresh prime table that must first reach the root.
// One thread, as primecalc has.
//
//   anchor_interval_1e18 [lo] [width]
#include <primesieve.hpp>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const std::uint64_t lo = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000000000000000ULL;
    const std::uint64_t width = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 10000000;
    const std::uint64_t hi = lo + width;
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(hi)));
    while (root * root > hi) --root;
    while ((root + 1) * (root + 1) <= hi) ++root;
    primesieve::set_num_threads(1);
    const std::uint64_t table_size = primesieve::count_primes(0, root);  // not timed

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::int64_t> primes;
    primesieve::generate_n_primes(table_size, &primes);
    const std::uint64_t count = primesieve::count_primes(lo, hi);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("anchor_interval_1e18 lo=%llu hi=%llu table=%zu count=%llu seconds=%.3f\n",
                static_cast<unsigned long long>(lo), static_cast<unsigned long long>(hi), primes.size(),
                static_cast<unsigned long long>(count), seconds);
    return 0;
}
