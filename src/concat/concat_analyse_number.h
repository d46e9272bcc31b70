// Choice 1 of the concatenation menu: every cut of one number's digits into prime
// pieces, then their number; asks for further numbers until the answer is 0.
#pragma once

#include "concat/analysis_state.h"
#include "concat/decomposition_tables.h"
#include "input/read_input.h"
#include "primes/prime_table.h"

void concat_analyse_number(InputState& input, PrimeTable& table, NumberAnalysis& analysis);

// Prints the current chain: " ( ", the digits of each piece (leading zeros included)
// followed by " ", then ") ".
void print_decomposition(const DecompositionTables& tables, int chain_depth);
