// The syntax of every answer, as pure functions of the token: no I/O, no globals.
//
// Choice kinds take exactly one character of a fixed set. Number kinds take
//   unsigned (4, 9, 11):  0 | +?[1-9][0-9]*
//   signed   (7):         0 | [+-]?[1-9][0-9]*
// The 64-bit kinds refuse values outside the signed 64-bit range instead of wrapping;
// a negative number is built downwards so that -9223372036854775808 is reachable.
#pragma once

#include <NTL/ZZ.h>

#include <cstdint>
#include <string_view>

inline constexpr int kind_yes_no = 1;
inline constexpr int kind_consult_number = 4;
inline constexpr int kind_main_menu = 6;
inline constexpr int kind_listing_command = 7;
inline constexpr int kind_consult_menu = 8;
inline constexpr int kind_big_number = 9;
inline constexpr int kind_concat_menu = 10;
inline constexpr int kind_bound = 11;
inline constexpr int kind_language = 12;

bool is_choice_kind(int kind);

// Kinds 1, 6, 8, 10, 12: the number that the single character shows.
bool scan_choice(int kind, std::string_view token, int& choice);

// Kinds 4, 11 (unsigned) and 7 (signed); the zero rule applies to 4 and 11 only.
bool scan_int64(int kind, std::string_view token, bool reject_zero, std::int64_t& value);

// Kind 9: an unsigned number of any length.
bool scan_big(std::string_view token, bool reject_zero, NTL::ZZ& value);
