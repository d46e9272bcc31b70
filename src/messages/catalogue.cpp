#include "messages/catalogue.h"

int selected_language = 0;
std::string_view MessageCatalogue[message_count];

const char* const* language_table(int language) {
    static const char* const* const tables[language_count] = {
        french_texts, english_texts, spanish_texts, german_texts,
        portuguese_texts, chinese_texts, italian_texts,
    };
    return tables[language - 1];
}

void load_catalogue(int language) {
    const char* const* table = language_table(language);
    for (std::size_t slot = 0; slot < message_count; ++slot) MessageCatalogue[slot] = table[slot];
}
