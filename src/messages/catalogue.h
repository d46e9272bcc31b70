// The message catalogue: the 107 texts of the language chosen at start, read by slot.
#pragma once

#include "messages/language_tables.h"
#include "messages/slots.h"

#include <string_view>

inline constexpr int language_count = 7;

// The selected texts, process-wide on purpose: every screen of every room reads them, the
// language is chosen once at start and never changes, and the writers of both streams
// (the status line too) need them without a session at hand.
extern std::string_view MessageCatalogue[message_count];

// Fills every slot with the text of the given language, 1 to 7 (1 French, 2 English,
// 3 Spanish, 4 German, 5 Portuguese, 6 Chinese, 7 Italian).
void load_catalogue(int language);

// The table of one language, 1 to 7.
const char* const* language_table(int language);

inline std::string_view message(MessageSlot slot) { return MessageCatalogue[slot]; }

// The text of one of the fixed tables below in the catalogue's language.
std::string_view fixed_text(const char* const (&texts)[language_count]);

// Said when a command needs more primes than the memory budget holds; not a catalogue
// slot, one text per language, indexed like the language codes minus one.
extern const char* const table_full_texts[language_count];
// Said when a command's own work (its working tables, a child that factors) runs out of
// memory; the command is abandoned. Indexed like table_full_texts.
extern const char* const work_memory_texts[language_count];
// Said on standard error after the program's name and ": " when memory runs out between
// two commands and the session ends; one line without its line feed.
extern const char* const session_memory_texts[language_count];
// Said when a command would need a prime at or above 2^63, beyond the largest prime the
// table can hold; the command is abandoned. Indexed like table_full_texts.
extern const char* const prime_limit_texts[language_count];
// Said after an answer (a factorisation, a concatenation analysis or search) that trial
// division could only reach with divisors beyond the largest prime below 2^63: the table was
// left as it was. Indexed like table_full_texts.
extern const char* const table_kept_texts[language_count];
// Said when Ctrl-C interrupts a running command; the command is abandoned, the table keeps
// every prime computed before. Indexed like table_full_texts.
extern const char* const interrupted_texts[language_count];
// The words of the status line of long commands, on standard error: one per kind of
// wait, in the order of progress::status_keys (runtime/progress.h).
inline constexpr int status_word_count = 13;
extern const char* const status_texts[language_count][status_word_count];
// How the status line writes its numbers in each language: the decimal mark, and the
// percent sign with the space some languages put before it.
extern const char status_decimal_marks[language_count];
extern const char* const status_percent_signs[language_count];
