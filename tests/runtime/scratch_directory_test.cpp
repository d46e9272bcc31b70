/*
 * Scratch directories are created under a temporary base folder that TMPDIR points to, and the
 * base must be empty again once they go out of scope. A second test points TMPDIR at a folder that
 * does not exist and expects an empty path.
 */
#include "runtime/scratch_directory.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Sets TMPDIR for the scope of a test, and puts the former value back.
struct TemporaryDirectoryVariable {
    std::optional<std::string> former;
    explicit TemporaryDirectoryVariable(const std::string& value) {
        if (const char* old = ::getenv("TMPDIR")) former = old;
        ::setenv("TMPDIR", value.c_str(), 1);
    }
    ~TemporaryDirectoryVariable() {
        if (former)
            ::setenv("TMPDIR", former->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
};

TEST(ScratchDirectory, LivesUnderTmpdirAndGoesWithItsFiles) {
    char base[] = "/tmp/primecalc_scratch_test_XXXXXX";
    ASSERT_NE(::mkdtemp(base), nullptr);
    {
        const TemporaryDirectoryVariable variable(base);
        // Declared after the variable, so both directories are destroyed before TMPDIR gets its
        // former value back.
        const ScratchDirectory first, second;
        ASSERT_FALSE(first.path.empty());
        EXPECT_NE(first.path, second.path);
        EXPECT_EQ(std::filesystem::path(first.path).parent_path(), std::filesystem::path(base));
        // The unnamed stream closes at the end of this statement, so the file is on disk before
        // the directory's destructor runs.
        std::ofstream(first.path + "/relations.dat") << "left by a child that was stopped";
    }
    EXPECT_TRUE(std::filesystem::is_empty(base));
    std::filesystem::remove(base);
}

TEST(ScratchDirectory, NoneWhereTmpdirIsNoFolder) {
    const TemporaryDirectoryVariable variable("/nonexistent/primecalc");
    const ScratchDirectory scratch;
    EXPECT_TRUE(scratch.path.empty());
}

}  // namespace
