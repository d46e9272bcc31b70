// The programs set the C++ standard streams up only when a library that may write to them
// starts, so NTL's one use of them, the message of an error it cannot throw, goes to
// standard error without them.
#include "runtime/library_start.h"

#include <NTL/tools.h>
#include <gtest/gtest.h>

#include <iostream>

namespace {

TEST(LibraryStart, AnErrorNtlCannotThrowReachesStandardErrorAndAborts) {
    EXPECT_DEATH(
        {
            std::cerr.setstate(std::ios::badbit);  // as if never set up: what it is given is lost
            send_ntl_errors_to_standard_error();
            NTL::TerminalError("an error NTL cannot throw");
        },
        "^an error NTL cannot throw\n$");
}

}  // namespace
