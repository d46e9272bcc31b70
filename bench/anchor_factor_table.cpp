// Anchor: libprimesieve storing in a std::vector<int64_t> as many primes as the
// factorisation of 4611686018427387902 = 2 x (2^61 - 1) leaves in the prime table: every
// prime up to the first one above isqrt(2^61 - 1) = 1518500249.
//
//   anchor_factor_table [root]
#include <primesieve.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const std::uint64_t root = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1518500249;
    primesieve::set_num_threads(1);
    const std::uint64_t stop = primesieve::nth_prime(1, root);           // first prime > root; not timed
    const std::uint64_t table_size = primesieve::count_primes(0, stop);  // not timed

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::int64_t> primes;
    primesieve::generate_n_primes(table_size, &primes);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("anchor_factor_table stop=%llu table=%zu last=%lld seconds=%.3f\n",
                static_cast<unsigned long long>(stop), primes.size(), static_cast<long long>(primes.back()), seconds);
    return 0;
}
