// The line said on a terminal when an answer is refused: what the question accepts, in
// each language, one entry per reason of input/refusal_reason.h, in its order.
#pragma once

#include "messages/catalogue.h"

inline constexpr int refusal_hint_count = 8;

extern const char* const refusal_hint_texts[language_count][refusal_hint_count];
