// The literal engine of the prime table (the reference build): every prime stored.
// Only prime_table.cpp calls it; every other module goes through prime_table.h.
#pragma once

#include "primes/table_basics.h"

#include <cstdint>

// One address range reserved within the memory budget when the table is first seeded, so
// that appending never copies the table; pages are only touched as primes are written.
class PrimeStorage {
public:
    PrimeStorage() = default;
    PrimeStorage(PrimeStorage&& other) noexcept;
    PrimeStorage& operator=(PrimeStorage&& other) noexcept;
    ~PrimeStorage();

    void reserve();  // once; nothing when already reserved
    std::int64_t* data() const { return data_; }
    std::int64_t reserved() const { return reserved_; }  // elements, element 0 included

private:
    std::int64_t* data_ = nullptr;
    std::int64_t reserved_ = 0;
    std::size_t mapped_bytes_ = 0;  // 0: the small fallback array, allocated with new[]
};

struct LiteralTable {
    PrimeStorage PrimeTable;          // indexed by rank, element 0 unused
    std::int64_t capacity_cap = 0;    // a test's cap on the elements (0: the whole reservation)
    std::int64_t capacity = 0;        // elements usable, element 0 included
    std::int64_t prime_count = 0;     // the rank of the last stored prime
};

namespace literal_table {

// Back to 2 and 3, within the storage's cap.
void seed(LiteralTable& t);
std::int64_t last_prime(const LiteralTable& t);
std::int64_t prime_at(const LiteralTable& t, std::int64_t rank);
std::int64_t rank_at_most(const LiteralTable& t, std::int64_t value);
void for_each_prime(const LiteralTable& t, std::int64_t from, std::int64_t to, const RankedBatchSink& emit);
void extend_to_rank(LiteralTable& t, std::int64_t rank);
void extend_past(LiteralTable& t, std::int64_t value);
void retreat_to(LiteralTable& t, std::int64_t rank);

// The reference generator: trial division of the odd numbers after P by the table's
// primes; appends the smallest prime above P.
void append_next_prime(LiteralTable& t);

}  // namespace literal_table
