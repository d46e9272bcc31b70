// Lists of rank-and-prime pairs. The separator test is a countdown to the next rank of
// the form 100k + 1 rather than a division per pair.
#include "primes/rank_pairs.h"

void print_single_answer(std::int64_t rank, std::int64_t prime) {
    out::text(" \n \n \t [ ");
    out::integer(rank);
    out::text(" : ");
    out::integer(prime);
    out::text(" ] ");
}

void print_rank_list(std::span<const std::int64_t> table, std::int64_t from, std::int64_t to) {
    if (to < from) return;
    // Ranks left before the next separator; 0 when `from` itself takes one.
    std::int64_t until_separator = (100 - (from - 1) % 100) % 100;
    for (std::int64_t rank = from; rank <= to; ++rank) {
        if (until_separator == 0) {
            out::text(hundred_separator);
            until_separator = 100;
        }
        --until_separator;
        print_rank_pair(rank, table[static_cast<std::size_t>(rank)]);
    }
}

void print_rank_run(std::span<const std::int64_t> table, std::int64_t from, std::int64_t to) {
    for (std::int64_t rank = from; rank <= to; ++rank)
        print_rank_pair(rank, table[static_cast<std::size_t>(rank)]);
}
