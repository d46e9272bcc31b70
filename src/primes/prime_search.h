// Primality of single integers of any size and the primes of a window far up: whether n
// is prime, the primes next to n, and the primes of [lo, hi] beyond the reach of the
// counting libraries. Candidates are sieved with the small primes, the survivors pass the
// Baillie-PSW test, and a proof (FLINT's) settles each one unless only a probable answer
// is asked for. Below 2^64 every answer is exact by deterministic Miller-Rabin, and below
// 3.3 * 10^24 by Miller-Rabin with the prime bases up to 41.
#pragma once

#include <NTL/ZZ.h>

#include <cstdint>
#include <memory>
#include <optional>

// How sure an answer that n is prime must be. Below 2^64 the two are the same.
enum class Certainty {
    proven,    // a primality proof
    probable,  // the Baillie-PSW test alone: no composite that passes it is known
};

// The Baillie-PSW test of n >= 0 (a strong test to base 2 and a strong Lucas test): never
// false for a prime, exact below 2^64.
bool is_probable_prime(const NTL::ZZ& n);

// Whether n >= 0 is prime, proven or probable as `certainty` asks.
bool is_prime_as(const NTL::ZZ& n, Certainty certainty);

// The least prime above n >= 0.
NTL::ZZ prime_after(const NTL::ZZ& n, Certainty certainty);

// The greatest prime below n; nothing when n <= 2.
std::optional<NTL::ZZ> prime_before(const NTL::ZZ& n, Certainty certainty);

// The primes of [lo, hi] in increasing order, found a chunk of numbers at a time: each
// chunk is sieved with the small primes and its survivors are tested. Meant for lo at
// least 2^32; a lower lo is raised to the first number the sieve may start at, so the
// caller lists the primes below it by other means (window_floor).
class PrimeWindow {
public:
    PrimeWindow(const NTL::ZZ& lo, const NTL::ZZ& hi, Certainty certainty);
    ~PrimeWindow();
    PrimeWindow(const PrimeWindow&) = delete;
    PrimeWindow& operator=(const PrimeWindow&) = delete;

    // The next prime into `prime`; false when the window holds no more. Polls Ctrl-C and
    // reports its progress on the status line ("testing").
    bool next(NTL::ZZ& prime);

    struct State;

private:
    std::unique_ptr<State> state_;
};

// The least lo a PrimeWindow takes as it is: above every sieving prime.
inline constexpr std::uint64_t window_floor = std::uint64_t{1} << 32;

// Rough seconds that a PrimeWindow takes over `span` numbers at `height`: only compared
// with the prime counting's estimates, to choose the cheaper road to a count.
double prime_window_seconds(double height, double span, Certainty certainty);
