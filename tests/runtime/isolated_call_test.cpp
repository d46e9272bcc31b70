// Work in a child process: the session takes the child's whole answer, whatever its bytes
// and length, and a child that fails or dies is a failure, never an answer.
#include "runtime/isolated_call.h"

#include <gtest/gtest.h>


#include <csignal>
#include <new>
#include <string>

namespace {

TEST(IsolatedCall, AnswersAreWholeAndFailuresAreNotAnswers) {
    EXPECT_EQ(run_isolated([] { return std::string("12 34\n"); }), "12 34\n");
    EXPECT_EQ(run_isolated([] { return std::string(); }), "");
    // Longer than a pipe holds, with every byte value.
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i % 256);
    EXPECT_EQ(run_isolated([&bytes] { return bytes; }), bytes);

    EXPECT_THROW(run_isolated([]() -> std::string { throw std::bad_alloc(); }), IsolatedWorkFailed);
    EXPECT_THROW(run_isolated([]() -> std::string { throw 7; }), IsolatedWorkFailed);
    EXPECT_THROW(run_isolated([]() -> std::string {
                     ::raise(SIGKILL);  // killed, as by the kernel when memory runs out
                     return "12 34\n";
                 }),
                 IsolatedWorkFailed);
}

}  // namespace
