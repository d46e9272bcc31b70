// One call that puts the process-wide state back to how a fresh start finds it, for the
// unit tests and the fuzzers, which run many sessions in one process.
#pragma once

#include <cstdint>
#include <string>

// Resets every process-wide value of every dialogue, the reader and the catalogue, the
// factor lists, the engine (`literal`: the reference engine, else the fast one) and the
// prime table (to 2 and 3), and takes standard input from `input` from now on.
// `table_capacity` (elements, 0 for no limit) caps the literal engine's table so that a
// run stays short; reaching it behaves as reaching the memory budget.
void reset_session(std::string input, std::int64_t table_capacity = 0, bool literal = false);
