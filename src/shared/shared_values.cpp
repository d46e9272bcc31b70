/*
 * Gives the two shared variables their single definition, both starting at zero.
 */
#include "shared/shared_values.h"

int count_only = 0;
std::int64_t found_count = 0;
