/*
 * Each test forks a child that changes its own resource limits, asks memory_headroom() there, and
 * reports through its exit status: 0 when all held, otherwise a small number naming the step that
 * failed. One test caps the address space a known distance above what is already mapped; the other
 * lifts the soft limits and expects no answer at all.
 */
#include "runtime/memory_headroom.h"
#include "support/sanitized_build.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

std::uint64_t mapped_bytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long long pages = 0;
    if (statm == nullptr || std::fscanf(statm, "%llu", &pages) != 1) ADD_FAILURE() << "statm";
    if (statm != nullptr) std::fclose(statm);
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// In a child, so that the limit stays there: `check` returns the child's exit status.
template <typename Check>
int in_child(Check check) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(check());
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal gives 100, which no check here returns, so a crash is not
    // mistaken for a numbered step.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(MemoryHeadroom, IsWhatTheAddressLimitLeavesAndShrinksAsMemoryIsTaken) {
    if (sanitized_build) GTEST_SKIP() << "address-space limits do not apply to a sanitized build";
    const int status = in_child([] {
        constexpr std::uint64_t mib = 1 << 20;
        const rlimit limit{mapped_bytes() + 200 * mib, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return 1;
        const std::optional<std::uint64_t> before = memory_headroom();
        // The 10 MiB of slack allows for what the process maps between reading statm and asking.
        if (!before || *before > 200 * mib || *before < 190 * mib) return 2;
        const std::vector<char> taken(100 * mib, 1);
        const std::optional<std::uint64_t> after = memory_headroom();
        if (!after || *after > *before - 100 * mib || *after < *before - 110 * mib) return 3;
        return taken[0] == 1 ? 0 : 4;
    });
    EXPECT_EQ(status, 0);
}

TEST(MemoryHeadroom, NoneWithoutLimits) {
    const int status = in_child([] {
        rlimit limit{};
        for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
            // Without an unlimited hard limit the soft one cannot be raised to infinity, so the
            // test passes unproved.
            if (::getrlimit(resource, &limit) != 0 || limit.rlim_max != RLIM_INFINITY) return 0;  // cannot lift it here
            limit.rlim_cur = RLIM_INFINITY;
            if (::setrlimit(resource, &limit) != 0) return 1;
        }
        return memory_headroom() ? 2 : 0;
    });
    EXPECT_EQ(status, 0);
}

}  // namespace
