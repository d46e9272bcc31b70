// primecalc's sieve next to libprimesieve on the same work, in one process, with the
// output memory touched beforehand on both sides (first-touch page faults cost more than
// the sieving itself on some virtual machines and would swamp the comparison). Each
// case runs `reps` times, alternating the two sides; the best time of each is kept.
//
//   micro_bench [generate|count|interval|all] [reps]
#include "primes/sieve.h"

#include <primesieve.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace {

double seconds_of(const std::function<std::uint64_t()>& work, std::uint64_t& result) {
    const auto start = std::chrono::steady_clock::now();
    result = work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void compare(const char* name, int reps, const std::function<std::uint64_t()>& ours,
             const std::function<std::uint64_t()>& anchor) {
    double best_ours = 1e300, best_anchor = 1e300;
    std::uint64_t result_ours = 0, result_anchor = 0;
    for (int r = 0; r < reps; ++r) {
        best_anchor = std::min(best_anchor, seconds_of(anchor, result_anchor));
        best_ours = std::min(best_ours, seconds_of(ours, result_ours));
    }
    std::printf("%-44s primecalc %8.3f s  primesieve %8.3f s  ratio %5.2f  %s\n", name, best_ours,
                best_anchor, best_ours / best_anchor,
                result_ours == result_anchor ? "results agree" : "RESULTS DIFFER");
    if (result_ours != result_anchor)
        std::printf("    primecalc %llu, primesieve %llu\n", static_cast<unsigned long long>(result_ours),
                    static_cast<unsigned long long>(result_anchor));
    std::fflush(stdout);
}

// A table laid out like PrimeTable: element r is the prime of rank r.
struct Table {
    std::vector<std::int64_t> slots;
    explicit Table(std::size_t primes) : slots(primes + 2, 0) {}  // zero-filled: touched
    std::int64_t fill(std::int64_t max_count, std::uint64_t max_value) {
        slots[0] = 0;
        slots[1] = 2;
        slots[2] = 3;
        return extend_prime_array(slots.data(), 2, max_count, max_value);
    }
    std::span<const std::int64_t> primes(std::int64_t count) const {
        return {slots.data() + 1, static_cast<std::size_t>(count)};
    }
};

std::vector<std::int64_t> touched_vector(std::size_t capacity) {
    std::vector<std::int64_t> v(capacity, 0);
    v.clear();  // keeps the touched capacity
    return v;
}

constexpr std::uint64_t e18 = 1000000000000000000ULL;
constexpr std::uint64_t pi_1e9 = 50847534;

}  // namespace

int main(int argc, char** argv) {
    const std::string which = argc > 1 ? argv[1] : "all";
    const int reps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    primesieve::set_num_threads(1);
    const bool all = which == "all";

    if (all || which == "generate") {
        constexpr std::int64_t n = 100000000;
        Table table(n);
        auto vec = touched_vector(n);
        compare("first 10^8 primes into an int64 array", reps,
                [&] { return static_cast<std::uint64_t>(table.slots[table.fill(n, UINT64_MAX)]); },
                [&] {
                    vec.clear();
                    primesieve::generate_n_primes(n, &vec);
                    return static_cast<std::uint64_t>(vec.back());
                });
    }
    if (all || which == "count") {
        Table table(10000);
        compare("count primes up to 10^10", reps,
                [&] {
                    const std::int64_t c = table.fill(10000, 100000);
                    return count_primes_between(0, 10000000001ULL, table.primes(c));
                },
                [&] { return primesieve::count_primes(0, 10000000000ULL); });
    }
    if (all || which == "interval") {
        Table table(pi_1e9);
        auto vec = touched_vector(pi_1e9);
        auto fill_to_1e9 = [&] { return table.fill(static_cast<std::int64_t>(pi_1e9), 1000000000); };
        compare("pi(10^9) primes, then count [10^18, +10^7]", reps,
                [&] {
                    const std::int64_t c = fill_to_1e9();
                    return count_primes_between(e18, e18 + 10000001, table.primes(c)) * 1000000000ULL + static_cast<std::uint64_t>(c);
                },
                [&] {
                    vec.clear();
                    primesieve::generate_n_primes(pi_1e9, &vec);
                    return primesieve::count_primes(e18, e18 + 10000000) * 1000000000ULL + vec.size();
                });
        // The two halves on their own.
        const std::int64_t ready = fill_to_1e9();
        compare("  part: pi(10^9) primes into an int64 array", reps,
                [&] { return static_cast<std::uint64_t>(fill_to_1e9()); },
                [&] {
                    vec.clear();
                    primesieve::generate_n_primes(pi_1e9, &vec);
                    return static_cast<std::uint64_t>(vec.size());
                });
        compare("  part: count [10^18, +10^7], primes ready", reps,
                [&] { return count_primes_between(e18, e18 + 10000001, table.primes(ready)); },
                [&] { return primesieve::count_primes(e18, e18 + 10000000); });
    }
    return 0;
}
