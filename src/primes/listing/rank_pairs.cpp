// Lists of rank-and-prime pairs. The separator test is a countdown to the next rank of
// the form 100k + 1 rather than a division per pair.
#include "primes/listing/rank_pairs.h"

#include "primes/prime_table.h"
#include "runtime/progress.h"

#include <algorithm>

void print_table_extent(PrimeTable& table) {
    out::integer(table_prime_count(table));
    out::text(" : ");
    out::integer(table_last_prime(table));
    out::text(" ] .");
}

void print_single_answer(std::int64_t rank, std::int64_t prime) {
    out::text(" \n \n \t [ ");
    out::integer(rank);
    out::text(" : ");
    out::integer(prime);
    out::text(" ] ");
}

void print_ranked_batch(std::int64_t first_rank, std::span<const std::int64_t> primes, std::int64_t& until_separator,
                        RankList* list) {
    std::int64_t rank = first_rank;
    for (const std::int64_t prime : primes) {
        if (until_separator == 0) {
            out::text(hundred_separator);
            until_separator = 100;
        }
        --until_separator;
        print_rank_pair(rank, prime);
        if (list != nullptr) list->item_written({rank, prime});
        ++rank;
    }
}

void print_rank_list(PrimeTable& table, std::int64_t from, std::int64_t to, RankList& list) {
    if (to < from) return;
    std::int64_t until_separator = separator_countdown(from);
    // The literal table hands over the whole run at once: Ctrl-C is looked for every
    // few thousand pairs all the same.
    constexpr std::size_t pairs_between_checkpoints = 4096;
    for_each_table_prime(table, from, to, [&](std::int64_t first_rank, std::span<const std::int64_t> primes) {
        for (std::size_t at = 0; at < primes.size(); at += pairs_between_checkpoints) {
            const std::span<const std::int64_t> part =
                primes.subspan(at, std::min(pairs_between_checkpoints, primes.size() - at));
            const std::int64_t part_rank = first_rank + static_cast<std::int64_t>(at);
            print_ranked_batch(part_rank, part, until_separator, &list);
            progress::checkpoint("listing", static_cast<double>(part_rank - from) + static_cast<double>(part.size()),
                                 static_cast<double>(to - from) + 1);
        }
    });
}

void print_rank_run(std::int64_t first_rank, std::span<const std::int64_t> primes) {
    for (const std::int64_t prime : primes) print_rank_pair(first_rank++, prime);
}
