// The concatenation menu: cutting a number's digits into prime pieces, for one number
// (choice 1) or for every number between two values (choices 2 and 3).
#pragma once

extern int concat_menu_active;  // 1 while the menu is to be shown again
extern int concat_choice;       // the last answer: 0 to 3; the range search reads 2 or 3

int concat_menu();
