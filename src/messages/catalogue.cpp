#include "messages/catalogue.h"

std::string_view MessageCatalogue[message_count];

const char* const* language_table(int language) {
    static const char* const* const tables[language_count] = {
        french_texts, english_texts, spanish_texts, german_texts,
        portuguese_texts, chinese_texts, italian_texts,
    };
    return tables[language - 1];
}

namespace {
int loaded_language = 2;  // the catalogue's language; English until one is loaded
}  // namespace

void load_catalogue(int language) {
    loaded_language = language;
    const char* const* table = language_table(language);
    for (std::size_t slot = 0; slot < message_count; ++slot) MessageCatalogue[slot] = table[slot];
}

std::string_view fixed_text(const char* const (&texts)[language_count]) { return texts[loaded_language - 1]; }
