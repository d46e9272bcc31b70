// pi, nth, count and primes: the prime counting and sieving of the menus. π(x) and the
// n-th prime go through a fast table, whose published checkpoints (π(10^k), π(2^k), the
// top prime's rank) answer those heights at once; a count is the table's count between
// bounds, the menu's own; a list streams PrimeRun's batches into standard output.
#include "output/output.h"
#include "primes/prime_counting.h"
#include "primes/prime_table.h"
#include "runtime/progress.h"
#include "shell/commands/command_arguments.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t largest_value = std::numeric_limits<std::int64_t>::max();
constexpr std::string_view value_range = "0 to 2^63 - 1";
constexpr std::string_view rank_range = "1 to 216289611853439384, the rank of the largest prime below 2^63";

void answer(std::int64_t value) {
    out::integer(value);
    out::text("\n");
}

// π(x): the rank of the largest prime up to x, which the table reaches once it holds a
// prime at least min(x, its top prime).
std::int64_t table_pi(PrimeTable& table, std::int64_t x) {
    if (x < 2) return 0;
    const std::int64_t v = std::min(x, largest_table_prime);
    extend_table_past(table, v - 1);
    return table_rank_at_most(table, v);
}

}  // namespace

void pi_command(CommandRun& run, int count, char** arguments) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    for (int i = 0; i < count; ++i) {
        if (const auto x = read_in_range(run, arguments[i], 0, largest_value, value_range)) answer(table_pi(table, *x));
    }
}

void nth_command(CommandRun& run, int count, char** arguments) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    for (int i = 0; i < count; ++i) {
        if (const auto k = read_in_range(run, arguments[i], 1, largest_table_rank, rank_range)) {
            extend_table_to_rank(table, *k);
            answer(table_prime(table, *k));
        }
    }
}

void count_command(CommandRun& run, std::string_view low, std::string_view high) {
    const auto a = read_in_range(run, low, 0, largest_value, value_range);
    const auto b = read_in_range(run, high, 0, largest_value, value_range);
    if (!a || !b) return;
    PrimeTable table = make_prime_table(TableEngine::fast);
    answer(table_count_primes_in(table, *a, *b));
}

void primes_command(CommandRun& run, std::string_view low, std::string_view high) {
    const auto a = read_in_range(run, low, 0, largest_value, value_range);
    const auto b = read_in_range(run, high, 0, largest_value, value_range);
    if (!a || !b) return;
    const std::int64_t first = std::max<std::int64_t>(*a, 2);
    const std::int64_t last = std::min(*b, largest_table_prime);
    if (last < first) return;
    std::array<std::int64_t, PrimeRun::batch_size> batch;
    PrimeRun primes(static_cast<std::uint64_t>(first), static_cast<std::uint64_t>(last));
    for (;;) {
        const std::size_t n = primes.fill(batch.data(), batch.size(), static_cast<std::uint64_t>(last));
        for (std::size_t i = 0; i < n; ++i) {
            const std::int64_t p = batch[i];
            out::formatted(21, [p](char* at) {
                char* end = std::to_chars(at, at + 20, p).ptr;
                *end = '\n';
                return end + 1;
            });
        }
        if (n < batch.size()) return;
        progress::checkpoint("primes", static_cast<double>(batch[n - 1] - first), static_cast<double>(last - first));
    }
}
