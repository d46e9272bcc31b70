// Bridges between NTL's ZZ and native 64- and 128-bit integers.
//
// NTL's single-precision operations take a C++ long. Every prime of the table and every
// 64-bit bound must meet a ZZ at full width, so the build refuses a platform whose long
// is narrower than 64 bits rather than letting a divisor be silently cut.
#pragma once

#include "primes/wide_math.h"

#include <NTL/ZZ.h>

#include <cstdint>
#include <optional>

static_assert(sizeof(long) >= 8, "ZZ operations on 64-bit primes need a 64-bit long");

// The value of a non-negative ZZ when it fits in 64 bits unsigned.
inline std::optional<std::uint64_t> zz_to_u64(const NTL::ZZ& v) {
    if (NTL::sign(v) < 0 || NTL::NumBits(v) > 64) return std::nullopt;
    unsigned char bytes[8] = {};
    NTL::BytesFromZZ(bytes, v, 8);
    std::uint64_t result = 0;
    for (int i = 7; i >= 0; --i) result = (result << 8) | bytes[i];
    return result;
}

inline NTL::ZZ zz_from_u64(std::uint64_t v) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(v >> (8 * i));
    return NTL::ZZFromBytes(bytes, 8);
}

// The low 128 bits of n >= 0 (all of it when n < 2^128).
inline u128 zz_to_u128(const NTL::ZZ& n) {
    unsigned char bytes[16] = {};
    NTL::BytesFromZZ(bytes, n, 16);
    u128 value = 0;
    for (int i = 15; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

inline NTL::ZZ zz_from_u128(u128 v) {
    unsigned char bytes[16];
    for (int i = 0; i < 16; ++i) bytes[i] = static_cast<unsigned char>(v >> (8 * i));
    return NTL::ZZFromBytes(bytes, 16);
}
