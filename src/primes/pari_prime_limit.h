// The primes PARI keeps, sieved when it starts: its own default, 500000, which its curves
// and sieve are tuned for (a tenth of it made the sieve a tenth slower at 50 digits); for
// numbers of up to 36 digits, whose factor bases stay far below, 2^16, which spares a
// millisecond of the start of a small factorisation.
#pragma once

#include <cstddef>

constexpr unsigned long pari_prime_limit(std::size_t digits) { return digits <= 36 ? 65536 : 500000; }
