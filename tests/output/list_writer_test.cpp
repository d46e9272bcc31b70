// What a list says the screen ends with after Ctrl-C, read from the bytes drained (here
// captured) before it: the bytes still buffered are dropped, and so are their items.
#include "output/list_writer.h"

#include "output/output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// Item i is "<i>;", so the captured text names the last item it holds.
void write_items(out::ListWriter<std::int64_t>& list, std::int64_t from, std::int64_t to) {
    for (std::int64_t i = from; i <= to; ++i) {
        out::integer(i);
        out::text(";");
        list.item_written(i);
    }
}

std::optional<std::int64_t> last_in(const std::string& captured) {
    if (captured.empty()) return std::nullopt;
    const std::size_t end = captured.size() - 1;  // the last ';'
    const std::size_t before = captured.rfind(';', end - 1);
    return std::stoll(captured.substr(before == std::string::npos ? 0 : before + 1, end));
}

TEST(ListWriter, SaysWhichItemTheWrittenBytesEndWith) {
    struct Case {
        const char* what;
        std::int64_t drained, buffered;  // items written before the last drain, and after it
    };
    const Case cases[] = {
        {"nothing written", 0, 5},
        {"every item written", 7, 0},
        {"a few written, the rest dropped", 3, 4},
        // Far more than the buffer holds: the items written are forgotten drain by drain.
        {"many drains", 600'000, 1'000},
    };
    for (const Case& c : cases) {
        out::start_capture();
        out::text("heading ");  // before the list: never an item
        out::ListWriter<std::int64_t> list;
        write_items(list, 1, c.drained);
        out::flush();
        write_items(list, c.drained + 1, c.drained + c.buffered);
        const std::optional<std::int64_t> last = list.settle_interrupted();
        const std::string captured = out::take_capture();
        ASSERT_TRUE(captured.starts_with("heading ")) << c.what;
        EXPECT_EQ(last, last_in(captured.substr(8))) << c.what;
        EXPECT_EQ(last, c.drained == 0 ? std::nullopt : std::optional<std::int64_t>(c.drained)) << c.what;
    }
}

}  // namespace
