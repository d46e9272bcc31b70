// The concatenation menu: cutting a number's digits into prime pieces.
#pragma once

int concat_menu();
