// Texts that are the same in every language: the screen rules and the prompt for N.
#pragma once

#include <string_view>

// A line feed, 107 underscores and a line feed.
inline constexpr std::string_view rule_line =
    "\n___________________________________________________________________________________________________________\n";

// 107 asterisks and a line feed.
inline constexpr std::string_view star_line =
    "***********************************************************************************************************\n";

// The prompt for a number N to factorise or to cut into prime pieces.
inline constexpr std::string_view number_prompt = " \n \n \n \t N ? : ";

static_assert(rule_line.size() == 109 && star_line.size() == 108);
