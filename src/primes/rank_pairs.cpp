// Lists of rank-and-prime pairs. The separator test is a countdown to the next rank of
// the form 100k + 1 rather than a division per pair.
#include "primes/rank_pairs.h"

#include "primes/prime_table.h"
#include "runtime/progress.h"

void print_single_answer(std::int64_t rank, std::int64_t prime) {
    out::text(" \n \n \t [ ");
    out::integer(rank);
    out::text(" : ");
    out::integer(prime);
    out::text(" ] ");
}

void print_ranked_batch(std::int64_t first_rank, std::span<const std::int64_t> primes, std::int64_t& until_separator) {
    std::int64_t rank = first_rank;
    for (const std::int64_t prime : primes) {
        // Zero means this rank has the form 100k + 1: at 101 the separator goes out, the count
        // restarts at 100, and it is back to zero when 201 comes up.
        if (until_separator == 0) {
            out::text(hundred_separator);
            until_separator = 100;
        }
        --until_separator;
        print_rank_pair(rank++, prime);
    }
}

void print_rank_list(std::int64_t from, std::int64_t to) {
    if (to < from) return;
    // Kept outside the callback so the count carries across batches, whose boundaries need not
    // fall on multiples of 100.
    std::int64_t until_separator = separator_countdown(from);
    for_each_table_prime(from, to, [&](std::int64_t first_rank, std::span<const std::int64_t> primes) {
        print_ranked_batch(first_rank, primes, until_separator);
        // Pairs printed up to the end of this batch: with from = 11, a batch of 50 starting at
        // rank 61 reports 50 + 50 = 100.
        progress::checkpoint("listing", static_cast<double>(first_rank - from) + static_cast<double>(primes.size()),
                             static_cast<double>(to - from) + 1);
    });
}

void print_rank_run(std::int64_t first_rank, std::span<const std::int64_t> primes) {
    for (const std::int64_t prime : primes) print_rank_pair(first_rank++, prime);
}
