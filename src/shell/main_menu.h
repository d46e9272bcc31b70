// The outermost loop: language prompt, main menu, explanations page.
#pragma once

#include <string_view>

extern int menu_choice;

// The language prompt, in English whatever the language later chosen.
extern const std::string_view language_menu_text;

// Asks for the language, fills the catalogue and seeds the prime table.
void start_session();

// Shows the main menu and runs the chosen dialogue until the user closes the program.
[[noreturn]] void run_main_menu();

void print_explanations();
