// The seven language tables of the message catalogue.
//
// Checklist: a change to one slot changes all seven tables. Every table has exactly
// message_count texts, in slot order (M000 first, M106 last), one line per slot with its id first,
// so that `grep -h M042 src/messages/texts_*.cpp` shows one message in every language.
#pragma once

#include <cstddef>
#include <iterator>

inline constexpr std::size_t message_count = 107;

extern const char* const french_texts[];
extern const char* const english_texts[];
extern const char* const spanish_texts[];
extern const char* const german_texts[];
extern const char* const portuguese_texts[];
extern const char* const chinese_texts[];
extern const char* const italian_texts[];
