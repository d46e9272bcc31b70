// The decompositions of a value's leading digits, kept from one value to the next.
//
// Whether the first j digits of a value can be cut into prime pieces, and in how many
// ways, depends on those digits alone: ways[j] = sum of ways[i] over the i < j whose piece
// i + 1 .. j is prime, ways[0] = 1. The values 10 u .. 10 u + 9 share the digits of u,
// so the search keeps ways[] for u and reads each value's count from the primes among
// 10 s .. 10 s + 9, for the suffixes s of u that start after a reachable cut
// (extension_ways); those of the ten prefixes that differ in their last digit are read
// together, a hundred numbers at a time (last_digit_primes, last_digit_counts). When u
// grows, only the positions from the first changed digit on are recomputed; the last
// position, which changes every time, is read like a value's count from the prefix one
// digit shorter, once for its ten digits.
#pragma once

#include "concat/search_primes.h"

#include <cstdint>

struct PrefixWays {
    static constexpr int most_digits = 18;  // u < 10^18: the values stay below 10^19

    bool reach_only = false;  // ways[j] only 0 or 1: whether the cut at j is reachable at all

    int length = 0;                             // m, the digits of u (0 for u = 0)
    std::uint64_t prefix[most_digits + 1] = {};  // prefix[j]: the first j digits of u as a number
    std::uint64_t ways[most_digits + 1] = {1};   // as above, for j < valid
    int valid = 1;
    std::uint64_t last_digit_ways[10] = {};  // ways[m] for each last digit of u, when known
    bool last_digit_ways_known = false;

    // last_digit_primes: cuts from first_cut on only; what the ten prefixes that differ
    // in their last digit share, known with last_digit_ways.
    int first_cut = 0;
    bool hundred_known = false;
    int hundred_cuts = 0;                          // the reachable cuts i < m from first_cut on:
    std::uint64_t hundred_words[most_digits] = {};  // bit 5a + k: 100 s'_i + 10a + 2k + 1 is prime
    std::uint64_t hundred_ways[most_digits] = {};   // ways[i]
    std::uint64_t hundred_odd = 0;                  // the words' union
    std::uint64_t hundred_zero_ways = 0;            // the ways of the cuts with s'_i = 0 (the piece 2 after zeros)
};

// Starts on the prefix u < 10^18, with nothing computed.
void start_prefix(PrefixWays& ways, std::uint64_t u);

// Moves on to u (above the current prefix, below 10^18), forgetting what its digits change.
void advance_prefix(PrefixWays& ways, std::uint64_t u);

// The prefix u itself.
inline std::uint64_t prefix_value(const PrefixWays& ways) { return ways.prefix[ways.length]; }

// Computes ways[0 .. m].
void complete_ways(PrefixWays& ways, const SearchPrimes& primes);

// counts[d]: the decompositions of the first `level` digits of u followed by the digit d
// (d = 0..9); needs ways[0 .. level].
void extension_ways(const PrefixWays& ways, int level, const SearchPrimes& primes, std::uint64_t counts[10]);

// The digits d of `wanted` for which the first `level` digits of u followed by d can be cut
// into prime pieces with a cut at some i from first_cut on (i = 0: the whole number is
// a piece); needs ways[0 .. level]. Stops as soon as every wanted digit is settled.
unsigned extension_primes(const PrefixWays& ways, int level, const SearchPrimes& primes, int first_cut,
                          unsigned wanted);

// extension_primes(ways, m, primes, ways.first_cut, all ten digits) when ways.reach_only,
// from what the prefixes u - a .. u - a + 9 share (a the last digit of u): for a cut i < m
// the suffix of u after it is 10 s'_i + a, s'_i the suffix of u / 10, and the primes among
// 100 s'_i .. 100 s'_i + 99 are read once for the ten. Needs ways[0 .. m].
unsigned last_digit_primes(PrefixWays& ways, const SearchPrimes& primes);

// The same as counts: counts[d] as extension_ways(ways, m, primes, counts) gives them when
// ways.first_cut is 0, for the digits d of `wanted` (the others may be left short).
void last_digit_counts(PrefixWays& ways, const SearchPrimes& primes, unsigned wanted, std::uint64_t counts[10]);
