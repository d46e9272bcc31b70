// Anchor: libprimesieve storing the first n primes (default 10^8) in a std::vector<int64_t>,
// the work of the ranked listing's "=100000000" on a fresh prime table. It runs as the
// program does: one process, memory touched for the first time.
//
//   anchor_generate_n_primes [n]
#include <primesieve.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const std::uint64_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000000;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::int64_t> primes;
    primesieve::generate_n_primes(n, &primes);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("anchor_generate_n_primes n=%llu last=%lld seconds=%.3f\n", static_cast<unsigned long long>(n),
                static_cast<long long>(primes.empty() ? 0 : primes.back()), seconds);
    return 0;
}
