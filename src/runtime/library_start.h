// The counting libraries (libprimecount, libprimesieve and libgomp, their threads'
// runtime) are linked into the programs with their static initialisers set aside
// (cmake/deferred_initialisers.cmake), so that a command that never counts does not pay
// for their tables and probes at start. start_counting_libraries runs them, once; every
// call into those libraries comes after it. Where the libraries are linked unchanged
// (the shared libraries of the tests and the checked builds) it does nothing.
#pragma once

void start_counting_libraries();

// The C++ standard streams (std::cout, std::cerr and the others). Every file that includes
// <iostream> sets them up at start-up, and NTL's headers and the counting libraries include
// it: in the programs that was a sixth of a millisecond of every start, for streams the
// program never writes to (it has its own writer, output/). The programs are linked with
// --wrap for std::ios_base::Init's constructor and destructor (CMakeLists.txt), so those
// start-up calls do nothing, and the streams are set up here for the code that may write
// to them: the counting libraries' diagnostics (start_counting_libraries calls this
// first). NTL's one use of them, the message of an error it cannot throw, goes to
// standard error directly (send_ntl_errors_to_standard_error). Where the programs are
// linked without the wrap the streams are set up at start already, and this costs nothing.
void start_standard_streams();

// NTL writes the message of an error it cannot throw to std::cerr and aborts: from the
// call on (in this thread and the processes it forks), the message goes to standard
// error without the stream, with the same bytes.
void send_ntl_errors_to_standard_error();
