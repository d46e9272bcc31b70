// A list written item by item, each item remembered as a value until its bytes are
// written. Ctrl-C may cut the writing anywhere (output.h); the list then finishes the item
// the screen stops in and says which item the screen ends with, as a value, so that a
// command leaves the table as that item left it. Nothing reads the printed text back.
#pragma once

#include "output/output.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace out {

template <class Value>
class ListWriter {
public:
    // The list begins with the next byte appended.
    ListWriter() : start_(appended()) {}

    // The item whose last byte was just appended.
    void item_written(Value value) {
        if (detail::cut) return;  // its bytes are dropped: the screen never shows it
        if (!pending_.empty() && pending_.front().end <= written()) forget_written();
        pending_.push_back({appended(), std::move(value)});
    }

    // After Ctrl-C stopped the list: settles the output (settle_interrupted_list) and
    // returns the last item the screen shows, or nothing when it shows none.
    std::optional<Value> settle_interrupted() {
        const std::uint64_t shown = written();
        // The item the screen stops in, or before: the first one not ended by the bytes
        // written (an item that they end exactly is whole on the screen).
        const auto next = std::partition_point(pending_.begin(), pending_.end(),
                                               [shown](const Item& item) { return item.end < shown; });
        const std::uint64_t item_end = shown > start_ && next != pending_.end() && next->end > shown ? next->end : 0;
        const auto after = first_ending_after(settle_interrupted_list(start_, item_end));
        if (after != pending_.begin()) return std::move(std::prev(after)->value);
        return std::move(last_written_);
    }

private:
    struct Item {
        std::uint64_t end;  // the stream offset just past the item
        Value value;
    };

    typename std::vector<Item>::iterator first_ending_after(std::uint64_t offset) {
        return std::partition_point(pending_.begin(), pending_.end(),
                                    [offset](const Item& item) { return item.end <= offset; });
    }

    // Keeps only the last of the items already written; done once per drain at most.
    void forget_written() {
        const auto after = first_ending_after(written());
        last_written_ = std::move(std::prev(after)->value);
        pending_.erase(pending_.begin(), after);
    }

    std::uint64_t start_;
    std::vector<Item> pending_;  // items not known to be written, in order
    std::optional<Value> last_written_;
};

}  // namespace out
