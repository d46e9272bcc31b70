// A scripted session that visits every prompt of every dialogue, one answer per line,
// shared by the tests that disturb a session (cut input, hostile tokens).
#pragma once

#include <string>
#include <vector>

// One answer per line, visiting every prompt of every dialogue.
inline const std::vector<std::string> tour = {
    "2",                                      // language
    "1", "360", "1", "97", "0",               // factorisation: N, yes/no
    "2", "5", "=20", "-100", "*",             // ranked listing commands, then the consultation
    "1", "3", "2", "50", "3", "2", "6",       // views 1, 2, 3 (ranks)
    "4", "10", "40", "5", "1", "60", "2", "2", "0",  // views 4 and 5 (bounds, difference, minimum)
    "0",                                      // back to the listing, then leave it
    "3", "1", "100", "0",                     // bounds: lower, upper, count-only
    "4", "1", "3137", "0", "2", "1", "50", "0", "3", "1", "400", "1", "0",  // concatenations
    "5", "0",
};

