// Number theory on 128-bit words, for the integers just beyond 64 bits that would
// otherwise cost a library call or a child process each: Montgomery arithmetic behind
// Miller-Rabin and a Pollard-Brent search with a budget. Pure: no I/O, no state, no
// allocation but the list of pieces a split returns.
#pragma once

#include <cstdint>
#include <vector>

__extension__ typedef unsigned __int128 u128;

// Below this bound, Miller-Rabin to the thirteen prime bases 2 to 41 decides primality
// without exception (Sorenson and Webster, 2017: the bound itself, about 2^81.46, is the
// least strong pseudoprime to all thirteen).
inline constexpr u128 miller_rabin_13_bound =
    static_cast<u128>(3317044064679887ULL) * 1000000000ULL + 385961981ULL;

enum class WideVerdict {
    composite,       // proven: a base witnesses it
    prime,           // proven: below miller_rabin_13_bound
    probable_prime,  // above that bound, a strong probable prime to the thirteen bases: a proof is still owed
};

// The primality of n: proven below miller_rabin_13_bound, above it composite or a strong
// probable prime to the bases 2 to 41.
WideVerdict wide_prime_verdict(u128 n);

// A non-trivial factor of the odd composite n > 1 by Pollard-Brent, or 0 when `budget`
// iterations of the map found none.
u128 pollard_brent_u128(u128 n, std::uint64_t budget);

struct WidePiece {
    u128 value;
    WideVerdict verdict;  // a piece that Pollard-Brent could not split is composite
};

// The factors of n >= 2 that the session finds itself: every prime factor below 2^64 and
// every proven prime as `prime`, the rest as `probable_prime` or `composite` pieces, each
// listed as often as it divides n, in no order. Each composite piece beyond 64 bits gets
// `budget` steps of Pollard-Brent (about sqrt(p) find a factor p).
std::vector<WidePiece> split_u128(u128 n, std::uint64_t budget);
