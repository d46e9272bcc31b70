// The hand-written routines that the program keeps beside the libraries, next to the
// library's own on the same work, in one process. Each case runs `reps` times,
// alternating the two sides; the best time of each is kept.
//
//   micro_bench [factor|primality|all] [reps]
//
// factor: Pollard-Brent (prime_math.cpp) against FLINT's n_factor on 64-bit composites
// with two large factors: the cofactors of the factorisation and the composite pieces
// whose smallest factor decides how far the prime table grows.
// primality: our Miller-Rabin, which allocates nothing, against FLINT's n_is_prime, which
// may allocate a table and aborts the process when that fails.
#include "primes/prime_math.h"

#include <flint/ulong_extras.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

double seconds_of(const std::function<std::uint64_t()>& work, std::uint64_t& result) {
    const auto start = std::chrono::steady_clock::now();
    result = work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void compare(const char* name, int reps, const std::function<std::uint64_t()>& ours,
             const std::function<std::uint64_t()>& library) {
    double best_ours = 1e30, best_library = 1e30;
    std::uint64_t result_ours = 0, result_library = 0;
    for (int r = 0; r < reps; ++r) {
        best_ours = std::min(best_ours, seconds_of(ours, result_ours));
        best_library = std::min(best_library, seconds_of(library, result_library));
    }
    std::printf("%-64s primecalc %8.3f s  library %8.3f s  ratio %5.2f  %s\n", name, best_ours, best_library,
                best_ours / best_library, result_ours == result_library ? "results agree" : "RESULTS DIFFER");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string which = argc > 1 ? argv[1] : "all";
    const int reps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    if (which == "all" || which == "factor") {
        std::vector<std::uint64_t> numbers;
        for (std::uint64_t p = 1000003, q = 3000000019ULL; numbers.size() < 2000; p += 2, q += 2)
            if (is_prime_u64(p) && is_prime_u64(q)) numbers.push_back(p * q);
        compare("2000 products of a 7-digit and a 10-digit prime (FLINT n_factor)", reps,
                [&] {
                    std::uint64_t sum = 0;
                    for (const std::uint64_t n : numbers) sum += factorize_u64(n).front().prime;
                    return sum;
                },
                [&] {
                    std::uint64_t sum = 0;
                    for (const std::uint64_t n : numbers) {
                        n_factor_t factors;
                        n_factor_init(&factors);
                        n_factor(&factors, n, 1);
                        sum += factors.num > 1 ? std::min(factors.p[0], factors.p[1]) : factors.p[0];
                    }
                    return sum;
                });
    }
    if (which == "all" || which == "primality") {
        std::vector<std::uint64_t> numbers;
        for (std::uint64_t n = 1000000000000000001ULL; numbers.size() < 1000000; n += 2) numbers.push_back(n);
        compare("10^6 odd numbers above 10^18 (FLINT n_is_prime)", reps,
                [&] {
                    std::uint64_t count = 0;
                    for (const std::uint64_t n : numbers) count += is_prime_u64(n);
                    return count;
                },
                [&] {
                    std::uint64_t count = 0;
                    for (const std::uint64_t n : numbers) count += n_is_prime(n) != 0;
                    return count;
                });
    }
    return 0;
}
