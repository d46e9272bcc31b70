/*
 * Ties a temporary folder's life to an object's; a failure to make or remove the folder is not
 * reported, beyond an empty path.
 */
#include "runtime/scratch_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

ScratchDirectory::ScratchDirectory() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return;
    std::string name = (base / "primecalc-XXXXXX").string();
    // mkdtemp overwrites the six X's in name's own buffer, so name is the real folder only after
    // it succeeds.
    if (::mkdtemp(name.data()) != nullptr) path = std::move(name);
}

ScratchDirectory::~ScratchDirectory() {
    if (path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
