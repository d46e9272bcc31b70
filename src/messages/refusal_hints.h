// The line said on a terminal when an answer is refused: why, then what the question
// takes, in each language. One row per language: the reasons of input/refusal_reason.h
// first, in their order, then its questions, in theirs.
#pragma once

#include "messages/catalogue.h"

inline constexpr int refusal_hint_reason_count = 6;
inline constexpr int refusal_hint_question_count = 13;
inline constexpr int refusal_hint_count = refusal_hint_reason_count + refusal_hint_question_count;

extern const char* const refusal_hint_texts[language_count][refusal_hint_count];
