// A folder of its own for library work that writes files: FLINT's quadratic sieve keeps
// its relations in a file of the working directory, which a child stopped early (Ctrl-C,
// memory) would leave behind, and which fails where the working directory is read-only.
#pragma once

#include <string>

struct ScratchDirectory {
    std::string path;  // under $TMPDIR or /tmp; empty when none could be made

    ScratchDirectory();
    ~ScratchDirectory();  // removes the folder and everything in it
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
};
