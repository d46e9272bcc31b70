// The counting libraries (libprimecount, libprimesieve and libgomp, their threads'
// runtime) are linked into the programs with their static initialisers set aside
// (cmake/deferred_initialisers.cmake), so that a command that never counts does not pay
// for their tables and probes at start. start_counting_libraries runs them, once; every
// call into those libraries comes after it. Where the libraries are linked unchanged
// (the shared libraries of the tests and the checked builds) it does nothing.
#pragma once

void start_counting_libraries();
