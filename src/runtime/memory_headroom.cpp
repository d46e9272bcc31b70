/*
 * Subtracts what the process already uses from its soft address-space and data limits and gives
 * the smaller remainder; usage is read only when at least one limit is set.
 */
#include "runtime/memory_headroom.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

struct Usage {
    std::uint64_t address_space = 0;  // bytes mapped
    std::uint64_t data = 0;           // private writable bytes and the stack
};

// From /proc/self/statm: size, resident, shared, text, lib, data (in pages). Unreadable,
// it counts as everything already used, so that the caller takes the careful way.
std::optional<Usage> current_usage() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return std::nullopt;
    unsigned long long size = 0, resident = 0, shared = 0, text = 0, lib = 0, data = 0;
    const int read = std::fscanf(statm, "%llu %llu %llu %llu %llu %llu", &size, &resident, &shared, &text, &lib, &data);
    std::fclose(statm);
    // Fields left unparsed would stay 0 and overstate the room.
    if (read != 6) return std::nullopt;
    const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    return Usage{size * page, data * page};
}

std::optional<std::uint64_t> limit_of(int resource) {
    rlimit limit{};
    // A limit that cannot be read counts as no limit.
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

// Usage can exceed a limit lowered later; the unsigned difference would then wrap to a huge
// number, so limit 100 with 130 used gives 0.
std::uint64_t left_of(std::uint64_t limit, std::uint64_t used) { return limit > used ? limit - used : 0; }

}  // namespace

std::optional<std::uint64_t> memory_headroom() {
    const std::optional<std::uint64_t> address_limit = limit_of(RLIMIT_AS);
    const std::optional<std::uint64_t> data_limit = limit_of(RLIMIT_DATA);
    if (!address_limit && !data_limit) return std::nullopt;
    const std::optional<Usage> used = current_usage();
    // Zero rather than nullopt, which would mean unlimited.
    if (!used) return 0;
    std::uint64_t headroom = UINT64_MAX;
    // With 1 GiB left here and 3 GiB under the data limit, the result is 1 GiB.
    if (address_limit) headroom = std::min(headroom, left_of(*address_limit, used->address_space));
    if (data_limit) headroom = std::min(headroom, left_of(*data_limit, used->data));
    return headroom;
}
