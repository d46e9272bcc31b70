// On a terminal, whatever was typed ahead of a prompt is discarded before the prompt is
// read, so a stray line typed during a long computation never answers the next question.
#include "support/terminal_session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TerminalInput, TypedAheadLinesAreDiscardedBeforeEachPrompt) {
    TerminalSession term;
    if (!term.start(PRIMECALC_BINARY)) GTEST_SKIP() << "no pseudo-terminal available here";
    // Both lines arrive together: "2" answers the language prompt, and the "0" typed ahead
    // of the main menu must not close the program.
    ASSERT_TRUE(term.wait_for("Your choice ? :", 1, 10000)) << term.seen;
    term.type("2\n0\n");
    const std::string menu_prompt = "What is your choice? : ";
    ASSERT_TRUE(term.wait_for(menu_prompt, 1, 10000)) << term.seen;
    EXPECT_FALSE(term.wait_for(menu_prompt, 2, 500));
    int status = 0;
    EXPECT_EQ(waitpid(term.pid, &status, WNOHANG), 0) << "the typed-ahead 0 closed the program";

    term.type("0\n");
    status = term.wait_status();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
