// The literal engine: every prime stored, indexed by rank, in one address range reserved
// within the memory budget (appending never copies the table), and appended by trial
// division with the table's own primes.
#include "primes/literal_prime_table.h"

#include "runtime/progress.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr std::int64_t mib = std::int64_t{1} << 20;
constexpr std::int64_t fallback_elements = 1024;

}  // namespace

PrimeStorage::PrimeStorage(PrimeStorage&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      reserved_(std::exchange(other.reserved_, 0)),
      mapped_bytes_(std::exchange(other.mapped_bytes_, 0)) {}

PrimeStorage& PrimeStorage::operator=(PrimeStorage&& other) noexcept {
    if (this != &other) {
        PrimeStorage gone(std::move(*this));
        data_ = std::exchange(other.data_, nullptr);
        reserved_ = std::exchange(other.reserved_, 0);
        mapped_bytes_ = std::exchange(other.mapped_bytes_, 0);
    }
    return *this;
}

PrimeStorage::~PrimeStorage() {
    if (data_ == nullptr) return;
    if (mapped_bytes_ != 0)
        ::munmap(data_, mapped_bytes_);
    else
        delete[] data_;
}

void PrimeStorage::reserve() {
    if (data_ != nullptr) return;
    std::int64_t bytes = prime_table_budget_bytes();
    while (bytes >= mib) {
        void* range = ::mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (range != MAP_FAILED) {
            data_ = static_cast<std::int64_t*>(range);
            reserved_ = bytes / static_cast<std::int64_t>(sizeof(std::int64_t));
            mapped_bytes_ = static_cast<std::size_t>(bytes);
            return;
        }
        bytes /= 2;
    }
    // Not even a mebibyte of address space: a small table on the heap.
    data_ = new std::int64_t[fallback_elements];
    reserved_ = fallback_elements;
}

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
namespace {

void append_prime(LiteralTable& t, std::int64_t prime) {
    if (t.prime_count + 1 >= t.capacity) throw PrimeTableFull{};
    t.PrimeTable.data()[t.prime_count + 1] = prime;
    ++t.prime_count;
}

}  // namespace

void seed(LiteralTable& t) {
    t.PrimeTable.reserve();
    const std::int64_t reserved = t.PrimeTable.reserved();
    t.capacity = t.capacity_cap > 3 ? std::min(t.capacity_cap, reserved) : reserved;
    std::int64_t* primes = t.PrimeTable.data();
    primes[0] = 0;
    primes[1] = 2;
    primes[2] = 3;
    t.prime_count = 2;
}

std::int64_t last_prime(const LiteralTable& t) { return t.PrimeTable.data()[t.prime_count]; }

std::int64_t prime_at(const LiteralTable& t, std::int64_t rank) { return t.PrimeTable.data()[rank]; }

std::int64_t rank_at_most(const LiteralTable& t, std::int64_t value) {
    const std::int64_t* first = t.PrimeTable.data() + 1;
    return std::upper_bound(first, first + t.prime_count, value) - first;
}

void for_each_prime(const LiteralTable& t, std::int64_t from, std::int64_t to, const RankedBatchSink& emit) {
    emit(from, {t.PrimeTable.data() + from, static_cast<std::size_t>(to - from + 1)});
}

void extend_to_rank(LiteralTable& t, std::int64_t rank) {
    const std::int64_t from = t.prime_count;
    while (t.prime_count < rank) {
        append_next_prime(t);
        if (t.prime_count % 1024 == 0)
            progress::checkpoint("primes", static_cast<double>(t.prime_count - from), static_cast<double>(rank - from));
    }
}

void extend_past(LiteralTable& t, std::int64_t value) {
    const std::int64_t from = last_prime(t);
    while (last_prime(t) <= value) {
        append_next_prime(t);
        if (t.prime_count % 1024 == 0)
            progress::checkpoint("primes", static_cast<double>(last_prime(t) - from), static_cast<double>(value - from));
    }
}

void retreat_to(LiteralTable& t, std::int64_t rank) { t.prime_count = std::min(t.prime_count, std::max<std::int64_t>(rank, 2)); }

// Trial division of the odd numbers after the last prime by the table's own primes:
// the candidate is P + 2 × gen_step, its divisor the prime of rank gen_trial_rank. The
// bound test compares p with the double square root of the candidate and is inclusive,
// so the square of a prime is divided by that prime and found composite. The trial rank
// never passes prime_count: the next prime after P is below 2P, and sqrt(2P) < P for P >= 3.
void append_next_prime(LiteralTable& t) {
    if (last_prime(t) >= largest_table_prime) throw PrimeLimitReached{};
    const std::int64_t* primes = t.PrimeTable.data();
    std::int64_t gen_step = 1;
    std::int64_t gen_trial_rank = 1;
    std::int64_t candidate;
    for (;;) {
        candidate = last_prime(t) + 2 * gen_step;  // below 2^63: a prime lies before it
        const std::int64_t p = primes[gen_trial_rank];
        if (!(static_cast<double>(p) <= std::sqrt(static_cast<double>(candidate)))) break;
        if (candidate % p == 0) {
            ++gen_step;
            gen_trial_rank = 1;
        } else {
            ++gen_trial_rank;
        }
    }
    append_prime(t, candidate);
}

}  // namespace literal_table
