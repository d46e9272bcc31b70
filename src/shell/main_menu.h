// The outermost loop: language prompt, main menu, explanations page.
#pragma once

#include "shell/session.h"

#include <string_view>

// The language prompt, in English whatever the language later chosen.
extern const std::string_view language_menu_text;

// Asks for the language and fills the catalogue.
void start_session(Session& session);

// Shows the main menu and runs the chosen dialogue until the user closes the program.
[[noreturn]] void run_main_menu(Session& session);

void print_explanations();
