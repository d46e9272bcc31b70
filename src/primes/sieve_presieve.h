// The multiples of the primes 7 to 103, removed from a sieve segment by copying periodic
// patterns instead of crossing them off one by one: these primes would otherwise cost
// more than all the larger ones together.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sieve_detail {

inline constexpr std::uint64_t patterned_prime_max = 103;

// Fills seg[0, size) with the wheel bytes from absolute byte `first_byte` on (the
// numbers from 30 first_byte up), with the multiples of 7 to 103 removed: the primes 7
// to 103 themselves stay, and so do 1 and the other numbers coprime to 2, 3, 5 and them.
void presieve_segment(std::uint8_t* seg, std::size_t size, std::uint64_t first_byte);

}  // namespace sieve_detail
