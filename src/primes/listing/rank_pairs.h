// The rank-and-prime pair "   [ rank : prime ] " and the lists built from it, shared by
// the ranked listing and the consultation. Lists can run to tens of millions of pairs, so
// the digits go straight into the output buffer with std::to_chars.
#pragma once

#include "output/list_writer.h"
#include "output/output.h"
#include "primes/prime_table.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

// Printed before every rank r with (r - 1) mod 100 = 0 in a list of ranks.
inline constexpr std::string_view hundred_separator = " \n \n \n ";

namespace rank_pairs_detail {

inline char* put(char* at, std::string_view s) {
    std::memcpy(at, s.data(), s.size());
    return at + s.size();
}

// "   [ " + 20 digits or sign + " : " + 20 + " ] "
inline constexpr std::size_t max_pair_bytes = 5 + 20 + 3 + 20 + 3;

}  // namespace rank_pairs_detail

// Appends "   [ " rank " : " prime " ] " to the output, formatted in place.
inline void print_rank_pair(std::int64_t rank, std::int64_t prime) {
    using namespace rank_pairs_detail;
    out::formatted(max_pair_bytes, [rank, prime](char* at) {
        at = put(at, "   [ ");
        at = std::to_chars(at, at + 20, rank).ptr;
        at = put(at, " : ");
        at = std::to_chars(at, at + 20, prime).ptr;
        return put(at, " ] ");
    });
}

// The table's extent, prime_count " : " P " ] .", after the texts that open it in the
// listing's introduction and prompt and in the consultation's menu.
void print_table_extent(PrimeTable& table);

// A pair of a list, as the list remembers it.
struct RankedPrime {
    std::int64_t rank;
    std::int64_t prime;
};
using RankList = out::ListWriter<RankedPrime>;

// The consultation's single answer: " \n \n \t [ " rank " : " prime " ] ".
void print_single_answer(std::int64_t rank, std::int64_t prime);

// The pairs of `primes`, the first of rank `first_rank`, each preceded by the separator
// when (rank - 1) mod 100 = 0. `until_separator` counts the ranks left before the next
// separator and carries it from one batch to the next; separator_countdown(r) starts it
// for a list whose first rank is r. Each pair is handed to `list` when there is one.
void print_ranked_batch(std::int64_t first_rank, std::span<const std::int64_t> primes, std::int64_t& until_separator,
                        RankList* list = nullptr);
inline std::int64_t separator_countdown(std::int64_t first_rank) { return (100 - (first_rank - 1) % 100) % 100; }

// The pairs of the table's ranks `from` to `to`, each preceded by the separator when
// (rank - 1) mod 100 = 0; nothing when to < from. Requires 1 <= from and
// to <= prime_count whenever to >= from. After Ctrl-C, `list` says which pair the screen
// ends with.
void print_rank_list(PrimeTable& table, std::int64_t from, std::int64_t to, RankList& list);

// The pairs of `primes`, the first of rank `first_rank`, on one line without any
// separator (the runs of the consultation).
void print_rank_run(std::int64_t first_rank, std::span<const std::int64_t> primes);
