// The mod-30 wheel of the sieve, shared by its parts: one byte holds the eight numbers
// 30 i + {1, 7, 11, 13, 17, 19, 23, 29}, bit b standing for wheel[b]. Also the crossing-off
// loop of the sieving primes that hit a segment many times.
//
// A sieving prime p = 30 a + wheel[ri] crosses off p q for the q coprime to 30, from
// q = p upwards. Writing q = 30 m + wheel[k], the multiple lies in byte
// m p + a wheel[k] + carry(ri, k), carry(ri, k) = floor(wheel[ri] wheel[k] / 30), at the
// bit of (wheel[ri] wheel[k]) mod 30. Eight consecutive multiples (k = 0..7) therefore
// sit at fixed offsets from the byte of k = 0, and the next eight repeat them p bytes
// further on: the unrolled loop clears eight bytes per turn with constant masks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sieve_detail {

constexpr int wheel[8] = {1, 7, 11, 13, 17, 19, 23, 29};
constexpr int wheel_gap[8] = {6, 4, 2, 4, 2, 4, 6, 2};

constexpr std::array<int, 30> make_bit_of() {
    std::array<int, 30> bit{};
    for (int& b : bit) b = -1;
    for (int b = 0; b < 8; ++b) bit[wheel[b]] = b;
    return bit;
}
constexpr std::array<int, 30> bit_of = make_bit_of();

// Distance from r to the next residue coprime to 30 (0 when r is one).
constexpr std::array<int, 30> make_wheel_advance() {
    std::array<int, 30> adv{};
    for (int r = 0; r < 30; ++r) {
        int d = 0;
        while (bit_of[(r + d) % 30] < 0) ++d;
        adv[r] = d;
    }
    return adv;
}
constexpr std::array<int, 30> wheel_advance = make_wheel_advance();

constexpr int carry(int ri, int k) { return k == 8 ? wheel[ri] : wheel[ri] * wheel[k] / 30; }

struct CrossTables {
    std::uint8_t mask[8][8];        // clears the bit of multiple k of a prime of class ri
    std::uint8_t carry_step[8][8];  // carry(ri, k + 1) - carry(ri, k)
};
constexpr CrossTables make_cross_tables() {
    CrossTables t{};
    for (int ri = 0; ri < 8; ++ri)
        for (int k = 0; k < 8; ++k) {
            t.mask[ri][k] = static_cast<std::uint8_t>(~(1u << bit_of[wheel[ri] * wheel[k] % 30]));
            t.carry_step[ri][k] = static_cast<std::uint8_t>(carry(ri, k + 1) - carry(ri, k));
        }
    return t;
}
constexpr CrossTables cross = make_cross_tables();

// Number offsets of the 64 bits of a little-endian word of 8 sieve bytes.
constexpr std::array<std::uint8_t, 64> make_word_offsets() {
    std::array<std::uint8_t, 64> off{};
    for (int b = 0; b < 64; ++b) off[b] = static_cast<std::uint8_t>(30 * (b / 8) + wheel[b % 8]);
    return off;
}
constexpr std::array<std::uint8_t, 64> word_offset = make_word_offsets();

inline std::uint64_t load_word(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

struct SievingPrime {
    std::uint32_t a;       // p / 30
    std::uint32_t offset;  // byte of the next multiple, from the start of the current segment
    std::uint8_t ri;       // p mod 30 is wheel[ri]
    std::uint8_t k;        // the next multiple is p q with q mod 30 = wheel[k]
};

template <int RI>
inline void cross_off(std::uint8_t* seg, std::size_t size, SievingPrime& sp) {
    constexpr int r = wheel[RI];
    const std::size_t a = sp.a;
    std::size_t off = sp.offset;
    unsigned k = sp.k;
    while (k != 0 && off < size) {
        seg[off] &= cross.mask[RI][k];
        off += a * static_cast<std::size_t>(wheel_gap[k]) + cross.carry_step[RI][k];
        k = (k + 1) & 7;
    }
    if (k == 0) {
        const std::size_t p = 30 * a + r;
        const std::size_t o1 = a * 6 + carry(RI, 1), o2 = a * 10 + carry(RI, 2);
        const std::size_t o3 = a * 12 + carry(RI, 3), o4 = a * 16 + carry(RI, 4);
        const std::size_t o5 = a * 18 + carry(RI, 5), o6 = a * 22 + carry(RI, 6);
        const std::size_t o7 = a * 28 + carry(RI, 7);
        if (size > o7) {
            const std::size_t limit = size - o7;
            while (off < limit) {
                std::uint8_t* s = seg + off;
                s[0] &= cross.mask[RI][0];
                s[o1] &= cross.mask[RI][1];
                s[o2] &= cross.mask[RI][2];
                s[o3] &= cross.mask[RI][3];
                s[o4] &= cross.mask[RI][4];
                s[o5] &= cross.mask[RI][5];
                s[o6] &= cross.mask[RI][6];
                s[o7] &= cross.mask[RI][7];
                off += p;
            }
        }
        while (off < size) {
            seg[off] &= cross.mask[RI][k];
            off += a * static_cast<std::size_t>(wheel_gap[k]) + cross.carry_step[RI][k];
            k = (k + 1) & 7;
        }
    }
    sp.offset = static_cast<std::uint32_t>(off - size);
    sp.k = static_cast<std::uint8_t>(k);
}

inline void cross_off_any(std::uint8_t* seg, std::size_t size, SievingPrime& sp) {
    switch (sp.ri) {
        case 0: cross_off<0>(seg, size, sp); break;
        case 1: cross_off<1>(seg, size, sp); break;
        case 2: cross_off<2>(seg, size, sp); break;
        case 3: cross_off<3>(seg, size, sp); break;
        case 4: cross_off<4>(seg, size, sp); break;
        case 5: cross_off<5>(seg, size, sp); break;
        case 6: cross_off<6>(seg, size, sp); break;
        default: cross_off<7>(seg, size, sp); break;
    }
}

}  // namespace sieve_detail
