// Checks the seven language tables of the message catalogue against each other.
//
// The English table is the reference for layout: the dialogues print values
// between texts and rely on the line feeds, tabs, keys and separators being the
// same in every language, whatever the wording around them.
#include "messages/catalogue.h"
#include "messages/language_tables.h"
#include "messages/refusal_hints.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct LanguageTable {
    const char* name;
    const char* const* texts;
};

const std::array<LanguageTable, 7> all_tables{{
    {"French", french_texts},
    {"English", english_texts},
    {"Spanish", spanish_texts},
    {"German", german_texts},
    {"Portuguese", portuguese_texts},
    {"Chinese", chinese_texts},
    {"Italian", italian_texts},
}};

// Keys the user types; they must read the same in every language.
constexpr std::array<std::string_view, 11> bracketed_keys{
    "[1]", "[2]", "[3]", "[4]", "[5]", "[0]", "[K]", "[-K]", "[=K]", "[=-K]", "[*]"};

constexpr std::string_view bound_notation = "(2^63 - 1)";

std::string slot_id(std::size_t slot) {
    char id[8];
    std::snprintf(id, sizeof id, "M%03zu", slot);
    return id;
}

std::string where(const LanguageTable& table, std::size_t slot) {
    return std::string(table.name) + " " + slot_id(slot);
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        char32_t code;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000)) return false;
        if (code >= 0xD800 && code <= 0xDFFF) return false;
        if (code > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

// The line feeds and tabs of a text, in order, written as 'n' and 't'.
std::string layout_of(std::string_view text) {
    std::string layout;
    for (char c : text) {
        if (c == '\n') layout += 'n';
        if (c == '\t') layout += 't';
    }
    return layout;
}

std::string keys_in(std::string_view text) {
    std::string found;
    for (std::string_view key : bracketed_keys) {
        if (text.find(key) != std::string_view::npos) {
            found += key;
        }
    }
    return found;
}

std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

std::string_view text(const LanguageTable& table, std::size_t slot) {
    return table.texts[slot];
}

TEST(MessageCatalogue, EveryTextIsNonEmptyValidUtf8) {
    for (const auto& table : all_tables) {
        for (std::size_t slot = 0; slot < message_count; ++slot) {
            ASSERT_NE(table.texts[slot], nullptr) << where(table, slot);
            EXPECT_FALSE(text(table, slot).empty()) << where(table, slot);
            EXPECT_TRUE(is_valid_utf8(text(table, slot))) << where(table, slot);
        }
    }
}

TEST(MessageCatalogue, Utf8CheckRejectsMalformedSequences) {
    // Guards the helper above: a lax check would let a broken table through.
    EXPECT_TRUE(is_valid_utf8("Größe 素数 \xF0\x9F\x98\x80"));
    for (std::string_view bad : {"\xC3", "\xC3(", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                                 "\xF4\x90\x80\x80", "\xFF", "\x80"}) {
        EXPECT_FALSE(is_valid_utf8(bad)) << "bytes of length " << bad.size();
    }
}

TEST(MessageCatalogue, LineFeedsAndTabsFollowTheEnglishText) {
    for (std::size_t slot = 0; slot < message_count; ++slot) {
        const std::string reference = layout_of(english_texts[slot]);
        for (const auto& table : all_tables) {
            EXPECT_EQ(layout_of(text(table, slot)), reference) << where(table, slot);
        }
    }
}

TEST(MessageCatalogue, BracketedKeysAreTheSameInEveryLanguage) {
    for (std::size_t slot = 0; slot < message_count; ++slot) {
        const std::string reference = keys_in(english_texts[slot]);
        for (const auto& table : all_tables) {
            EXPECT_EQ(keys_in(text(table, slot)), reference) << where(table, slot);
        }
    }
    // The star option is offered in the ranked listing, in every language.
    for (const auto& table : all_tables) {
        EXPECT_NE(text(table, 44).find("[*]"), std::string_view::npos) << table.name;
        EXPECT_NE(text(table, 103).find("[*]"), std::string_view::npos) << table.name;
    }
}

TEST(MessageCatalogue, SizeLimitIsWrittenTheSameWayEverywhere) {
    for (std::size_t slot = 0; slot < message_count; ++slot) {
        const std::size_t reference = occurrences(english_texts[slot], bound_notation);
        for (const auto& table : all_tables) {
            EXPECT_EQ(occurrences(text(table, slot), bound_notation), reference)
                << where(table, slot);
        }
    }
}

TEST(MessageCatalogue, ConcatenationCountEndsWithAnEqualsSign) {
    // The count is printed right after M072.
    ASSERT_TRUE(std::string_view(english_texts[72]).ends_with("= "));
    for (const auto& table : all_tables) {
        EXPECT_TRUE(text(table, 72).ends_with("= ")) << table.name;
    }
}

TEST(MessageCatalogue, CreditLineIsOneBracketedLine) {
    for (const auto& table : all_tables) {
        const std::string_view credit = text(table, 34);
        EXPECT_TRUE(credit.starts_with(" \n \t [")) << table.name;
        EXPECT_TRUE(credit.ends_with("]")) << table.name;
        EXPECT_EQ(credit.find('\n', 2), std::string_view::npos) << table.name;
        EXPECT_NE(credit.find("2026"), std::string_view::npos) << table.name;
    }
}

TEST(MessageCatalogue, FixedRowsAreKeptVerbatim) {
    struct Row {
        const char* const* texts;
        std::size_t slot;
        std::string_view expected;
    };
    const Row rows[] = {
        {german_texts, 103,
         "\n \n \n \t [K]  oder  [-K]  oder  [=K]  oder  [=-K]   oder   [*]  oder   [0]  ? : "},
        {german_texts, 41, "  bis zum Wert K anzuzeigen. "},
        {german_texts, 43, " und kleiner als K anzuzeigen "},
        {german_texts, 9, "\n \n \n \t Was ist Ihre Wahl? : "},
        {german_texts, 81, "\n \n \n \t Was ist Ihre Wahl ? : "},
        {chinese_texts, 52, " 个素数： "},
        {chinese_texts, 41, " 且小于 K 的素数。 "},
        {italian_texts, 55, "\n \n \t Nuovo valore di N ? Sì [1] , No [0] : "},
        {spanish_texts, 44,
         " \n \n \t \t [*] : Esta opción permite mostrar números primos aislados o secuencias de "
         "números primos, todos inferiores al último ya calculado."},
        {portuguese_texts, 103, "\n \n \n \t [K] ou [-K] ou [=K] ou [=-K] ou [*] ou [0] ? : "},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(std::string_view(row.texts[row.slot]), row.expected) << slot_id(row.slot);
    }
}

}  // namespace

namespace {

// The texts that are copied into the reader's 288-byte prompt buffer must fit in it with
// their terminating zero, in every language; the copy would cut a longer one.
TEST(MessageCatalogue, EveryPromptFitsThePromptBuffer) {
    constexpr std::size_t prompt_buffer_size = 288;
    constexpr int prompt_slots[] = {9, 48, 55, 56, 57, 58, 61, 62, 63, 74, 81, 92, 93, 94,
                                    95, 96, 97, 98, 99, 100, 101, 102, 103};
    for (const LanguageTable& table : all_tables)
        for (int slot : prompt_slots)
            EXPECT_LT(std::string_view(table.texts[slot]).size(), prompt_buffer_size) << where(table, slot);
}

}  // namespace

namespace {

// The texts said outside the catalogue, one per language in language-code order: when the
// memory budget is reached, when a prime beyond the largest one below 2^63 is needed, and
// when Ctrl-C stops a command. The main menu is printed right after each of them.
struct FixedTable {
    const char* name;
    const char* const* texts;
};

const std::array<FixedTable, 4> fixed_tables{{
    {"table_full_texts", table_full_texts},
    {"work_memory_texts", work_memory_texts},
    {"prime_limit_texts", prime_limit_texts},
    {"interrupted_texts", interrupted_texts},
}};

// What the text says after its last colon, ASCII or full-width: how the command ends.
std::string_view closing_clause(std::string_view text) {
    const auto ascii = text.rfind(':');
    const auto wide = text.rfind("\xEF\xBC\x9A");  // U+FF1A
    if (ascii == std::string_view::npos && wide == std::string_view::npos) return {};
    if (wide == std::string_view::npos || (ascii != std::string_view::npos && ascii > wide))
        return text.substr(ascii + 1);
    return text.substr(wide + 3);
}

TEST(FixedTexts, EveryLanguageKeepsTheLayoutOfTheEnglishText) {
    for (const FixedTable& table : fixed_tables) {
        const std::string reference = layout_of(table.texts[1]);
        ASSERT_EQ(reference, "nntn") << table.name;
        for (int language = 0; language < language_count; ++language) {
            const std::string label = std::string(table.name) + " " + all_tables[language].name;
            ASSERT_NE(table.texts[language], nullptr) << label;
            const std::string_view text = table.texts[language];
            EXPECT_TRUE(is_valid_utf8(text)) << label;
            EXPECT_TRUE(text.starts_with(" \n \n \t ")) << label;
            EXPECT_TRUE(text.ends_with(" \n ")) << label;
            EXPECT_GT(text.size(), std::string_view(" \n \n \t  \n ").size()) << label;
            EXPECT_EQ(layout_of(text), reference) << label;
        }
    }
}

// The largest prime is named as the number it is: "beyond 9223372036854775783, the largest
// prime below 2^63", never "below 2^63 (9223372036854775783)", which reads as the value of 2^63.
TEST(FixedTexts, PrimeLimitNamesTheLargestPrimeBelowTwoToThe63) {
    for (const char* const* texts : {prime_limit_texts, table_kept_texts}) {
        for (int language = 0; language < language_count; ++language) {
            const std::string_view text = texts[language];
            EXPECT_NE(text.find("2^63"), std::string_view::npos) << all_tables[language].name;
            EXPECT_NE(text.find("9223372036854775783"), std::string_view::npos) << all_tables[language].name;
            EXPECT_EQ(text.find("2^63 ("), std::string_view::npos) << all_tables[language].name << ": " << text;
        }
    }
}

TEST(FixedTexts, EveryAbandonedCommandEndsWithTheSameWordsInOneLanguage) {
    for (int language = 0; language < language_count; ++language) {
        const std::string_view reference = closing_clause(table_full_texts[language]);
        ASSERT_FALSE(reference.empty()) << all_tables[language].name;
        EXPECT_EQ(closing_clause(prime_limit_texts[language]), reference) << all_tables[language].name;
        EXPECT_EQ(closing_clause(work_memory_texts[language]), reference) << all_tables[language].name;
        EXPECT_EQ(closing_clause(interrupted_texts[language]), reference) << all_tables[language].name;
    }
}

// One word for a notion in the whole of a language, as native readers asked: each row names
// the slots that must use a word and the words that must not appear in them.
TEST(MessageCatalogue, WordingChosenByNativeReadersIsKept) {
    struct Rule {
        const LanguageTable& table;
        std::vector<std::size_t> slots;  // empty: every slot
        std::vector<std::string_view> required;
        std::vector<std::string_view> forbidden;
    };
    const LanguageTable& spanish = all_tables[2];
    const LanguageTable& german = all_tables[3];
    const LanguageTable& portuguese = all_tables[4];
    const LanguageTable& chinese = all_tables[5];
    const LanguageTable& italian = all_tables[6];
    const Rule rules[] = {
        {german, {}, {}, {"Schranke"}},
        {german, {86, 94, 97, 98, 99, 100}, {"Grenze"}, {}},
        {german, {31}, {"ermöglicht es, festzustellen, ob"}, {}},
        {german, {67}, {" dieser Art, die selbst prim "}, {"(Primzahlen)"}},
        {spanish, {}, {}, {"Cota", "cota"}},
        {spanish, {94, 97, 98, 99, 100}, {"ímite "}, {}},
        {chinese, {}, {}, {"此类的"}},
        // The two program names are quoted where they are named, not left after a colon.
        {chinese, {13, 45}, {"“分解”", "“列表”"}, {"：分解"}},
        // One style of quotation marks: German „…“, Chinese “…”.
        {german, {}, {}, {"'"}},
        {chinese, {}, {}, {"'"}},
        // Spanish questions open with ¿, also those whose " ? " the consultation prints.
        {spanish, {84, 85, 86, 87, 88, 89, 90}, {"¿"}, {}},
        // The gap view: the explanations, its menu line and its question say one word.
        {spanish, {29, 89, 101}, {"iferencia"}, {}},
        {german, {29, 89, 101}, {"Differenz"}, {"Abstand"}},
        {portuguese, {29, 89, 101}, {"iferença"}, {}},
        {chinese, {29, 89, 101}, {"差值"}, {"间隔"}},
        {italian, {29, 89, 101}, {"ifferenza"}, {"distanza"}},
        // The rank belongs to the prime it follows: "… nach der Primzahl 131 mit dem Index 32 ?".
        {german, {90}, {"nach der Primzahl "}, {"größer sind als"}},
    };
    for (const Rule& rule : rules) {
        std::vector<std::size_t> slots = rule.slots;
        if (slots.empty())
            for (std::size_t slot = 0; slot < message_count; ++slot) slots.push_back(slot);
        for (std::size_t slot : slots) {
            const std::string_view text = rule.table.texts[slot];
            for (std::string_view word : rule.required)
                EXPECT_NE(text.find(word), std::string_view::npos) << where(rule.table, slot) << " lacks " << word;
            for (std::string_view word : rule.forbidden)
                EXPECT_EQ(text.find(word), std::string_view::npos) << where(rule.table, slot) << " has " << word;
        }
    }
    // The sentence after the colon of the German memory text starts with a capital.
    EXPECT_NE(std::string_view(table_full_texts[3]).find(": Die Berechnung"), std::string_view::npos);
}

}  // namespace

namespace {

// The notes and the status words use the catalogue's own words: the count of a
// concatenation search is of concatenations (M069), never of the word for factorising, and
// both notes about the table name it alike.
TEST(FixedTexts, NotesAndStatusWordsUseTheCatalogueTerms) {
    constexpr int concatenations = 9;  // the status word of key "decompositions"
    const std::string_view table_names[language_count] = {
        "table des nombres premiers", "table of prime numbers", "tabla de números primos", "Primzahltabelle",
        "tabela de números primos",   "素数表",                 "tabella dei numeri primi",
    };
    for (int language = 0; language < language_count; ++language) {
        const char* name = all_tables[language].name;
        const std::string_view concat_word = status_texts[language][concatenations];
        EXPECT_NE(text(all_tables[language], 69).find(concat_word), std::string_view::npos) << name;
        EXPECT_NE(std::string_view(table_full_texts[language]).find(table_names[language]), std::string_view::npos)
            << name;
        EXPECT_NE(std::string_view(table_kept_texts[language]).find(table_names[language]), std::string_view::npos)
            << name;
        for (const char* word : status_texts[language])
            for (std::string_view stumble : {"des premiers", "dei primi", "质因数", "prueba", "prova di", "Primzahlbeweis"})
                EXPECT_EQ(std::string_view(word).find(stumble), std::string_view::npos) << name << ": " << word;
    }
}

}  // namespace

namespace {

// The texts the program writes beside the catalogue, each as one entry per language: the
// notes, the hints and the status words.
std::vector<std::array<const char*, language_count>> own_texts() {
    std::vector<std::array<const char*, language_count>> entries;
    for (const char* const* texts : {table_full_texts, work_memory_texts, session_memory_texts, prime_limit_texts,
                                     table_kept_texts, interrupted_texts}) {
        std::array<const char*, language_count> entry{};
        for (int language = 0; language < language_count; ++language) entry[language] = texts[language];
        entries.push_back(entry);
    }
    for (int hint = 0; hint < refusal_hint_count; ++hint) {
        std::array<const char*, language_count> entry{};
        for (int language = 0; language < language_count; ++language) entry[language] = refusal_hint_texts[language][hint];
        entries.push_back(entry);
    }
    for (int word = 0; word < status_word_count; ++word) {
        std::array<const char*, language_count> entry{};
        for (int language = 0; language < language_count; ++language) entry[language] = status_texts[language][word];
        entries.push_back(entry);
    }
    return entries;
}

// A text added in English and not yet translated would pass every other check unseen.
TEST(FixedTexts, NoTranslatedTextIsLeftInEnglish) {
    constexpr int english = 1;
    const std::string_view english_words[] = {"the ", "The ", "Type", "type ", "number", "memory", "enough", "prime ",
                                              "computation", "Not ", "Too "};
    for (const auto& entry : own_texts()) {
        for (int language = 0; language < language_count; ++language) {
            if (language == english) continue;
            const std::string_view text = entry[language];
            EXPECT_TRUE(is_valid_utf8(text)) << text;
            EXPECT_NE(text, std::string_view(entry[english])) << all_tables[language].name;
            for (std::string_view word : english_words)
                EXPECT_EQ(text.find(word), std::string_view::npos) << all_tables[language].name << ": " << text;
        }
    }
}

TEST(FixedTexts, EverySpanishQuestionOpensWithAnInvertedQuestionMark) {
    constexpr int spanish = 2;
    for (const auto& entry : own_texts()) {
        const std::string_view text = entry[spanish];
        const std::size_t closing = text.find('?');
        if (closing != std::string_view::npos) {
            EXPECT_LT(text.find("¿"), closing) << text;
        }
    }
}

}  // namespace
