// Counting and enumerating primes at any height below 2^63 without keeping them: the
// small primes once for the whole run, prime counting (π(x)) and the n-th prime from
// the combinatorial algorithms of libprimecount, and runs of consecutive primes from
// libprimesieve or, where its iterator would hold too much, from a sieve whose divisors
// are streamed rather than held.
// Pure apart from the small-prime cache and the child processes of the counting library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Every prime below it is held in small_primes().
inline constexpr std::uint32_t small_prime_limit = std::uint32_t{1} << 20;
const std::vector<std::uint32_t>& small_primes();

// The number of primes at most x (0 for x < 2).
std::int64_t prime_pi(std::int64_t x);

// The n-th prime (2 is the first); n at most the rank of the largest prime below 2^63.
std::int64_t nth_prime(std::int64_t n);

// The number of primes in [lo, hi]; 0 when hi < lo. Tests each odd number (a short
// interval), sieves it or takes the difference of two prime counts, whichever is cheapest.
std::int64_t count_primes_in(std::int64_t lo, std::int64_t hi);

// π(x) for any x from 0 to prime_pi_limit() (about 10^31, libprimecount's 128-bit
// road), x and the answer in decimal: counted in a child process on every core.
std::string prime_pi_decimal(const std::string& x);
// The largest x that prime_pi_decimal takes, in decimal.
std::string prime_pi_limit();
// Rough seconds that prime_pi_decimal(x) takes, x as a double.
double prime_pi_decimal_seconds(double x);

// The number of primes in [lo, hi], hi < 2^64 (beyond the table's 2^63), by the sieve of
// libprimesieve, in a child process on every core; 0 when hi < lo.
std::uint64_t count_primes_below_2_64(std::uint64_t lo, std::uint64_t hi);
double count_primes_below_2_64_seconds(std::uint64_t lo, std::uint64_t hi);

// Prime k-tuples for k from 2 (twins) to 6 (sextuplets): the runs of k consecutive primes
// whose differences follow one of the densest admissible patterns (prime_tuples.h).
// Their number with every member in [lo, hi], hi < 2^64, by libprimesieve's counters.
std::uint64_t count_prime_tuples(int k, std::uint64_t lo, std::uint64_t hi);
double count_prime_tuples_seconds(std::uint64_t lo, std::uint64_t hi);

// Rough seconds that prime_pi(x) and count_primes_in(lo, hi) take on this kind of machine:
// only compared with each other, to choose the cheaper road to the same answer.
double prime_pi_seconds(std::int64_t x);
double count_primes_in_seconds(std::int64_t lo, std::int64_t hi);

// The consecutive primes from `from` on, increasing. `stop_hint` (the largest value the
// caller expects to need) chooses the road: Miller-Rabin steps for a few primes, the
// library's iterator wherever what it holds stays moderate, and otherwise (long runs near
// 2^63, a tight memory limit) a segmented sieve that streams its divisors, so that memory
// stays small at any height. Primes beyond the hint are still
// produced correctly, up to the largest prime below 2^63; after it next() returns 0.
class PrimeRun {
public:
    PrimeRun(std::uint64_t from, std::uint64_t stop_hint);
    ~PrimeRun();
    PrimeRun(const PrimeRun&) = delete;
    PrimeRun& operator=(const PrimeRun&) = delete;

    std::uint64_t next();

    // Writes the next primes to out[0..), at most `most` of them and none above `last`;
    // returns how many. Fewer than `most` means the primes up to `last` are exhausted.
    std::size_t fill(std::int64_t* out, std::size_t most, std::uint64_t last);

    // The size of the batches in which the program hands runs of primes over.
    static constexpr std::size_t batch_size = 4096;

    struct Road;

private:
    std::unique_ptr<Road> road_;
};
