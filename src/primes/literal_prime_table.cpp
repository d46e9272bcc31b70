// The literal engine: every prime stored, indexed by rank, in one address range reserved
// at start within the memory budget (appending never copies the table), and appended by
// trial division with the table's own primes.
#include "primes/literal_prime_table.h"

#include "runtime/progress.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace {

struct PrimeStore {
    std::int64_t* data = nullptr;
    std::int64_t capacity = 0;  // elements that fit in the reserved range, element 0 included
    std::int64_t reserved = 0;  // capacity before any test cap

    std::int64_t& operator[](std::int64_t rank) { return data[rank]; }
};

PrimeStore PrimeTable;
std::int64_t stored_count = 0;  // the rank of the last stored prime

constexpr std::int64_t mib = std::int64_t{1} << 20;

// One address range reserved at start within the memory budget, so appending never
// copies the table. Pages are only touched as primes are written.
void reserve_storage() {
    std::int64_t bytes = prime_table_budget_bytes();
    while (bytes >= mib) {
        void* range = ::mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (range != MAP_FAILED) {
            PrimeTable.data = static_cast<std::int64_t*>(range);
            PrimeTable.capacity = bytes / static_cast<std::int64_t>(sizeof(std::int64_t));
            PrimeTable.reserved = PrimeTable.capacity;
            return;
        }
        bytes /= 2;
    }
    // Not even a mebibyte of address space: keep a small static table.
    static std::int64_t fallback[1024];
    PrimeTable.data = fallback;
    PrimeTable.capacity = PrimeTable.reserved = 1024;
}

void seed_literal() {
    if (PrimeTable.data == nullptr) reserve_storage();
    PrimeTable[0] = 0;
    PrimeTable[1] = 2;
    PrimeTable[2] = 3;
    stored_count = 2;
}

void append_prime(std::int64_t prime) {
    if (stored_count + 1 >= PrimeTable.capacity) throw PrimeTableFull{};
    PrimeTable[stored_count + 1] = prime;
    ++stored_count;
}

std::int64_t literal_last() { return PrimeTable[stored_count]; }

}  // namespace

std::int64_t prime_table_budget_bytes() {
    std::int64_t physical = static_cast<std::int64_t>(::sysconf(_SC_PHYS_PAGES)) *
                            static_cast<std::int64_t>(::sysconf(_SC_PAGESIZE));
    std::int64_t budget = physical > 0 ? physical / 4 * 3 : 1024 * mib;
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) continue;
        std::int64_t cap = static_cast<std::int64_t>(std::min<rlim_t>(limit.rlim_cur, rlim_t{1} << 62));
        // Leave room for the code, the libraries, the stack and the working buffers.
        std::int64_t headroom = std::max(cap / 4, 64 * mib);
        budget = std::min(budget, std::max(cap - headroom, mib));
    }
    return std::min(budget, std::int64_t{1} << 40);
}

namespace literal_table {

void reset(std::int64_t capacity) {
    if (PrimeTable.data == nullptr) reserve_storage();
    if (capacity >= 0) PrimeTable.capacity = capacity > 3 ? std::min(capacity, PrimeTable.reserved) : PrimeTable.reserved;
    seed_literal();
}

std::int64_t last_prime() { return literal_last(); }

std::int64_t prime_count() { return stored_count; }

std::int64_t prime_at(std::int64_t rank) { return PrimeTable[rank]; }

std::int64_t rank_at_most(std::int64_t value) {
    const std::int64_t* first = PrimeTable.data + 1;
    return std::upper_bound(first, first + stored_count, value) - first;
}

void for_each_prime(std::int64_t from, std::int64_t to, const RankedBatchSink& emit) {
    emit(from, {PrimeTable.data + from, static_cast<std::size_t>(to - from + 1)});
}

void extend_to_rank(std::int64_t rank) {
    const std::int64_t from = stored_count;
    while (stored_count < rank) {
        literal_next_prime();
        if (stored_count % 1024 == 0)
            progress::checkpoint("primes", static_cast<double>(stored_count - from), static_cast<double>(rank - from));
    }
}

void extend_past(std::int64_t value) {
    const std::int64_t from = literal_last();
    while (literal_last() <= value) {
        literal_next_prime();
        if (stored_count % 1024 == 0)
            progress::checkpoint("primes", static_cast<double>(literal_last() - from), static_cast<double>(value - from));
    }
}

void retreat_to(std::int64_t rank) { stored_count = std::min(stored_count, std::max<std::int64_t>(rank, 2)); }

}  // namespace literal_table

// Trial division of the odd numbers after the last prime by the table's own primes.
// The bound test compares p with the double square root of the candidate and is
// inclusive, so the square of a prime is divided by that prime and found composite.
// The trial rank never passes prime_count: the next prime after P is below 2P, and
// sqrt(2P) < P for P >= 3.
int literal_next_prime() {
    if (literal_last() >= largest_table_prime) throw PrimeLimitReached{};
    gen_trial_rank = 1;
    std::int64_t candidate;
    for (;;) {
        candidate = literal_last() + 2 * gen_step;  // below 2^63: a prime lies before it
        std::int64_t p = PrimeTable[gen_trial_rank];
        if (!(static_cast<double>(p) <= std::sqrt(static_cast<double>(candidate)))) break;
        if (candidate % p == 0) {
            ++gen_step;
            gen_trial_rank = 1;
        } else {
            ++gen_trial_rank;
        }
    }
    append_prime(candidate);
    gen_step = 1;
    return 1;
}

