// Checks the seven language tables of the message catalogue against each other.
//
// The English table is the reference for layout: the dialogues print values
// between texts and rely on the line feeds, tabs, keys and separators being the
// same in every language, whatever the wording around them.
#include "messages/language_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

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
