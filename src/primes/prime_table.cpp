#include "primes/prime_table.h"

#include "primes/sieve.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

PrimeStore PrimeTable;
std::int64_t prime_count = 0;
std::int64_t gen_step = 0;
std::int64_t gen_trial_rank = 0;
bool literal_algorithms = false;
std::int64_t generated_count = 0;

namespace {

constexpr std::int64_t mib = std::int64_t{1} << 20;

void reserve_storage() {
    std::int64_t bytes = prime_table_budget_bytes();
    while (bytes >= mib) {
        void* range = ::mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (range != MAP_FAILED) {
            // Huge pages where the system offers them: filling the table then faults once
            // per 2 MiB instead of once per 4 KiB. Only a hint; its failure changes nothing.
            ::madvise(range, static_cast<std::size_t>(bytes), MADV_HUGEPAGE);
            PrimeTable.data = static_cast<std::int64_t*>(range);
            PrimeTable.capacity = bytes / static_cast<std::int64_t>(sizeof(std::int64_t));
            return;
        }
        bytes /= 2;
    }
    // Not even a mebibyte of address space: keep a small static table.
    static std::int64_t fallback[1024];
    PrimeTable.data = fallback;
    PrimeTable.capacity = 1024;
}

void append_prime(std::int64_t prime) {
    if (prime_count + 1 >= PrimeTable.capacity) throw PrimeTableFull{};
    PrimeTable[prime_count + 1] = prime;
    ++prime_count;
    generated_count = std::max(generated_count, prime_count);  // a hidden prime is the same prime
}

std::int64_t highest_rank() { return PrimeTable.capacity - 1; }

// Sieves beyond the generated primes until rank `rank` exists or the storage is full. It
// runs ahead by a few percent so that one prime at a time costs no sieve set-up each.
void generate_through_rank(std::int64_t rank) {
    if (generated_count >= rank) return;
    const std::int64_t ahead = std::max<std::int64_t>(std::int64_t{1} << 16, generated_count / 32);
    const std::int64_t target = std::min(highest_rank(), std::max(rank, generated_count + ahead));
    generated_count = extend_prime_array(PrimeTable.data, generated_count, target, UINT64_MAX);
}

// Sieves until a prime above `value` exists or the storage is full.
void generate_past(std::uint64_t value) {
    if (static_cast<std::uint64_t>(PrimeTable[generated_count]) > value) return;
    generated_count = extend_prime_array(PrimeTable.data, generated_count, highest_rank(), value);
    generate_through_rank(generated_count + 1);
}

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

void seed_prime_table() {
    if (PrimeTable.data == nullptr) reserve_storage();
    PrimeTable[0] = 0;
    PrimeTable[1] = 2;
    PrimeTable[2] = 3;
    prime_count = 2;
    generated_count = std::max<std::int64_t>(generated_count, 2);
}

void restart_prime_table(std::int64_t capacity) {
    static std::int64_t reserved = 0;
    if (PrimeTable.data == nullptr) reserve_storage();
    if (reserved == 0) reserved = PrimeTable.capacity;
    PrimeTable.capacity = capacity > 3 ? std::min(capacity, reserved) : reserved;
    generated_count = 2;
    seed_prime_table();
    gen_step = 0;
    gen_trial_rank = 0;
}

// Trial division of the odd numbers after the last prime by the table's own primes.
// The bound test compares p with the double square root of the candidate and is
// inclusive, so the square of a prime is divided by that prime and found composite.
// The trial rank never passes prime_count: the next prime after P is below 2P, and
// sqrt(2P) < P for P >= 3.
int literal_next_prime() {
    gen_trial_rank = 1;
    std::int64_t candidate;
    for (;;) {
        if (__builtin_add_overflow(PrimeTable[prime_count], 2 * gen_step, &candidate))
            throw PrimeTableFull{};  // no signed 64-bit prime lies beyond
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

int next_prime() {
    if (literal_algorithms) return literal_next_prime();
    generate_through_rank(prime_count + 1);
    if (generated_count <= prime_count) throw PrimeTableFull{};
    ++prime_count;
    gen_step = 1;
    return 1;
}

// Reaching the end of the storage leaves the table as full as the literal generator
// would: every rank up to the last that fits holds its prime.
void extend_table_to_rank(std::int64_t rank) {
    if (literal_algorithms) {
        while (prime_count < rank) literal_next_prime();
        return;
    }
    if (rank <= prime_count) return;
    generate_through_rank(rank);
    prime_count = std::min(rank, generated_count);
    gen_step = 1;
    if (prime_count < rank) throw PrimeTableFull{};
}

void extend_table_past(std::int64_t value) {
    if (literal_algorithms) {
        while (PrimeTable[prime_count] <= value) literal_next_prime();
        return;
    }
    if (PrimeTable[prime_count] > value) return;
    generate_past(static_cast<std::uint64_t>(value));
    const std::int64_t* first = PrimeTable.data + prime_count + 1;
    const std::int64_t* end = PrimeTable.data + generated_count + 1;
    const std::int64_t* above = std::upper_bound(first, end, value);
    gen_step = 1;
    if (above == end) {
        prime_count = generated_count;
        throw PrimeTableFull{};
    }
    prime_count = above - PrimeTable.data;
}

std::span<const std::int64_t> divisors_through(std::uint64_t value) {
    generate_past(value);
    if (static_cast<std::uint64_t>(PrimeTable[generated_count]) < value) return {};
    return {PrimeTable.data + 1, static_cast<std::size_t>(generated_count)};
}
