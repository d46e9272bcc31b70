// The rank-and-prime pair "   [ rank : prime ] " and the lists built from it, shared by
// the ranked listing and the consultation. Lists can run to tens of millions of pairs, so
// the digits go straight into the output buffer with std::to_chars.
#pragma once

#include "shell/output.h"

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

// Appends "   [ " rank " : " prime " ] " to the output. The pair is formatted in a small
// local array, whose bounds the compiler can see, and copied into the buffer in one go.
inline void print_rank_pair(std::int64_t rank, std::int64_t prime) {
    using namespace rank_pairs_detail;
    char pair[max_pair_bytes];
    char* at = put(pair, "   [ ");
    at = std::to_chars(at, at + 20, rank).ptr;
    at = put(at, " : ");
    at = std::to_chars(at, at + 20, prime).ptr;
    at = put(at, " ] ");
    out::text({pair, static_cast<std::size_t>(at - pair)});
}

// The consultation's single answer: " \n \n \t [ " rank " : " prime " ] ".
void print_single_answer(std::int64_t rank, std::int64_t prime);

// The pairs of ranks `from` to `to` of `table` (indexed by rank, element 0 included), each
// preceded by the separator when (rank - 1) mod 100 = 0; nothing when to < from.
// Requires 1 <= from and to < table.size() whenever to >= from.
void print_rank_list(std::span<const std::int64_t> table, std::int64_t from, std::int64_t to);

// The same pairs on one line without any separator (the runs of the consultation).
void print_rank_run(std::span<const std::int64_t> table, std::int64_t from, std::int64_t to);
