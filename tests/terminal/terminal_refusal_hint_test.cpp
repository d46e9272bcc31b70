// A refused answer on a terminal: one line on standard error, in the session's language,
// saying what the question takes, and the question asked again; from a pipe, nothing.
#include "support/program_run.h"
#include "support/terminal_session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string menu_prompt = "What is your choice? : ";

TEST(RefusalHint, OnATerminalSaysWhatTheQuestionTakes) {
    TerminalSession term;
    if (!term.start(PRIMECALC_BINARY)) GTEST_SKIP() << "no pseudo-terminal available here";
    ASSERT_TRUE(term.expect("Your choice ? :")) << term.seen;
    term.type("9\r");  // no hint before a language is chosen
    ASSERT_TRUE(term.expect("Your choice ? :")) << term.seen;
    term.type("2\r");
    ASSERT_TRUE(term.expect(menu_prompt)) << term.seen;
    term.type("9\r");
    EXPECT_TRUE(term.expect("9\r\nType one of the numbers shown.\r\n")) << term.seen;
    ASSERT_TRUE(term.expect(menu_prompt)) << term.seen;
    term.type("1\r");
    ASSERT_TRUE(term.expect("N ? : ")) << term.seen;
    term.type("2^127-1\r");
    EXPECT_TRUE(term.expect("Expressions such as 2^127-1 are read on the command line: see primecalc --help.\r\n"))
        << term.seen;
    ASSERT_TRUE(term.expect("N ? : ")) << term.seen;
    term.type("0\r");
    EXPECT_TRUE(term.expect("0 is not accepted here: type a number from 1 up.\r\n")) << term.seen;
    term.type("360\r");
    EXPECT_TRUE(term.expect("360 =  (2)^3 X (3)^2 X (5)")) << term.seen;
    EXPECT_EQ(term.seen.find("Type K,"), std::string::npos);
}

TEST(RefusalHint, InTheSessionsLanguage) {
    TerminalSession term;
    if (!term.start(PRIMECALC_BINARY)) GTEST_SKIP() << "no pseudo-terminal available here";
    ASSERT_TRUE(term.expect("Your choice ? :")) << term.seen;
    term.type("1\r");  // French
    ASSERT_TRUE(term.expect("choix")) << term.seen;
    term.type("x\r");
    EXPECT_TRUE(term.expect("Tapez l'un des numéros proposés.\r\n")) << term.seen;
}

TEST(RefusalHint, APipedRunStaysSilent) {
    const ProgramRun run = run_program(PRIMECALC_BINARY, "2\n9\n1\n2^127-1\nabc\n0\n0\n0\n",
                                       RunOptions{.arguments = {}, .seconds = 60, .capture_error = true});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.error, "");
}

}  // namespace
