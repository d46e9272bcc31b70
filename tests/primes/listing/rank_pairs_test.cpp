// The pair lists write digits straight into the output buffer: compared with a plain
// string formatting of the same pairs, over ranges whose separators fall at different
// offsets and over a list longer than the buffer, so that pairs straddle its drains.
#include "primes/listing/rank_pairs.h"

#include "output/output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

std::string plain_pair(std::int64_t rank, std::int64_t prime) {
    return "   [ " + std::to_string(rank) + " : " + std::to_string(prime) + " ] ";
}

std::string plain_list(const std::vector<std::int64_t>& table, std::int64_t from, std::int64_t to, bool separators) {
    std::string text;
    for (std::int64_t rank = from; rank <= to; ++rank) {
        if (separators && (rank - 1) % 100 == 0) text += " \n \n \n ";
        text += plain_pair(rank, table[static_cast<std::size_t>(rank)]);
    }
    return text;
}

// Any increasing values do: the printer only formats them.
std::vector<std::int64_t> table_of(std::int64_t size, std::int64_t first_value) {
    std::vector<std::int64_t> table(static_cast<std::size_t>(size + 1), 0);
    for (std::int64_t rank = 1; rank <= size; ++rank) table[static_cast<std::size_t>(rank)] = first_value + 2 * rank;
    return table;
}

// The ranks from..to of `table`, as print_rank_list hands them over: in batches of
// `batch` primes, the separator countdown carried across.
void print_in_batches(const std::vector<std::int64_t>& table, std::int64_t from, std::int64_t to, std::int64_t batch) {
    if (to < from) return;
    std::int64_t until_separator = separator_countdown(from);
    for (std::int64_t first = from; first <= to; first += batch) {
        const std::int64_t last = std::min(to, first + batch - 1);
        print_ranked_batch(first, {table.data() + first, static_cast<std::size_t>(last - first + 1)}, until_separator);
    }
}

TEST(RankPairs, ListsMatchPlainFormatting) {
    const std::vector<std::int64_t> table = table_of(450, 1);
    struct Range { std::int64_t from, to; };
    const Range ranges[] = {{1, 5}, {3, 122}, {95, 105}, {100, 100}, {101, 101}, {100, 301}, {7, 7}, {8, 7}, {1, 450}};
    for (const Range& r : ranges) {
        for (const std::int64_t batch : {1, 7, 100, 4096}) {
            out::start_capture();
            print_in_batches(table, r.from, r.to, batch);
            EXPECT_EQ(out::take_capture(), plain_list(table, r.from, r.to, true)) << r.from << ".." << r.to << " by " << batch;
        }
        out::start_capture();
        if (r.from <= r.to)
            print_rank_run(r.from, {table.data() + r.from, static_cast<std::size_t>(r.to - r.from + 1)});
        EXPECT_EQ(out::take_capture(), plain_list(table, r.from, r.to, false)) << r.from << ".." << r.to;
    }
}

TEST(RankPairs, ListLongerThanTheBufferStaysIntact) {
    constexpr std::int64_t size = 60000;  // about 3 MB of pairs with 19-digit values
    const std::vector<std::int64_t> table = table_of(size, std::numeric_limits<std::int64_t>::max() - 2 * size - 1);
    out::start_capture();
    print_in_batches(table, 2, size, 4096);
    EXPECT_EQ(out::take_capture(), plain_list(table, 2, size, true));
}

TEST(RankPairs, ExtremeValuesAndSingleAnswer) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    out::start_capture();
    print_rank_pair(max, max);
    print_rank_pair(min, 0);
    print_single_answer(0, 0);
    EXPECT_EQ(out::take_capture(), "   [ 9223372036854775807 : 9223372036854775807 ]    [ -9223372036854775808 : 0 ] "
                                   " \n \n \t [ 0 : 0 ] ");
}

}  // namespace
