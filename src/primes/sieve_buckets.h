// The buckets of the sieve's large primes. Each large prime waits in the bucket of the
// segment that holds its next multiple; a segment handles only its own bucket and then
// files every prime under the segment of its following multiple. A bucket is a list of
// fixed-size chunks drawn from a pool that the buckets share, so memory follows the
// number of primes and not the number of segments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sieve_detail {

struct BucketEntry {
    std::uint32_t a;
    std::uint32_t packed;  // offset in its segment (bits 0-25), k (26-28), ri (29-31)
};
constexpr std::uint32_t offset_mask = (1u << 26) - 1;

constexpr std::size_t chunk_entries = 1020;
struct Chunk {
    Chunk* next;
    std::size_t count;
    BucketEntry entry[chunk_entries];
};

class Buckets {
public:
    void init(std::size_t ring_size) {
        heads_.assign(ring_size, nullptr);
        mask_ = ring_size - 1;
    }
    void push(std::uint64_t segment, BucketEntry e) {
        Chunk*& head = heads_[segment & mask_];
        if (head == nullptr || head->count == chunk_entries) {
            Chunk* c = take_chunk();
            c->next = head;
            head = c;
        }
        head->entry[head->count++] = e;
    }
    Chunk* detach(std::uint64_t segment) {
        Chunk* list = heads_[segment & mask_];
        heads_[segment & mask_] = nullptr;
        return list;
    }
    void release(Chunk* c) {
        c->next = free_;
        free_ = c;
    }
    bool empty() const { return heads_.empty(); }

private:
    Chunk* take_chunk() {
        Chunk* c = free_;
        if (c != nullptr) {
            free_ = c->next;
        } else {
            owned_.push_back(std::make_unique<Chunk>());
            c = owned_.back().get();
        }
        c->count = 0;
        return c;
    }
    std::vector<Chunk*> heads_;
    std::size_t mask_ = 0;
    Chunk* free_ = nullptr;
    std::vector<std::unique_ptr<Chunk>> owned_;
};

}  // namespace sieve_detail
