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
    EXPECT_TRUE(term.expect("9\r\nNot offered here: type one of the numbers shown.\r\n")) << term.seen;
    ASSERT_TRUE(term.expect(menu_prompt)) << term.seen;
    term.type("1\r");
    ASSERT_TRUE(term.expect("N ? : ")) << term.seen;
    term.type("2^127-1\r");
    EXPECT_TRUE(term.expect("Expressions such as 2^127-1 are read on the command line only (see primecalc --help): "
                            "type a whole number from 1 up, in digits only (at most 223).\r\n"))
        << term.seen;
    ASSERT_TRUE(term.expect("N ? : ")) << term.seen;
    term.type("0\r");
    EXPECT_TRUE(term.expect("Too small: type a whole number from 1 up, in digits only (at most 223).\r\n")) << term.seen;
    ASSERT_TRUE(term.expect("N ? : ")) << term.seen;
    term.type("360\r");
    EXPECT_TRUE(term.expect("360 =  (2)^3 X (3)^2 X (5)")) << term.seen;
    EXPECT_EQ(term.seen.find("Type K,"), std::string::npos);
}

// The dialogues' own refusals get their line too: a rank beyond the table, bounds in the
// wrong order; and the listing's first question never offers the * it refuses.
TEST(RefusalHint, TheDialoguesRefusalsAreNamedToo) {
    TerminalSession term;
    if (!term.start(PRIMECALC_BINARY)) GTEST_SKIP() << "no pseudo-terminal available here";
    ASSERT_TRUE(term.expect("Your choice ? :")) << term.seen;
    term.type("2\r");
    ASSERT_TRUE(term.expect(menu_prompt)) << term.seen;
    term.type("2\r");
    ASSERT_TRUE(term.expect("[=-K] or [0] ? : ")) << term.seen;
    term.type("*\r");
    EXPECT_TRUE(term.expect("Not offered here: type K, =K, -K or =-K, where K is a number in digits, or 0.\r\n"))
        << term.seen;
    // Keys typed before the question is asked again are dropped: wait for it each time.
    ASSERT_TRUE(term.expect("[=-K] or [0] ? : ")) << term.seen;
    term.type("10\r");
    ASSERT_TRUE(term.expect("[*] or [0] ? : ")) << term.seen;
    term.type("=5\r");
    EXPECT_TRUE(term.expect("Too small: =K takes an index K of at least 12.\r\n")) << term.seen;
    ASSERT_TRUE(term.expect("[*] or [0] ? : ")) << term.seen;
    term.type("*\r");
    ASSERT_TRUE(term.expect(menu_prompt)) << term.seen;
    term.type("1\r");
    ASSERT_TRUE(term.expect("Index of the number? : ")) << term.seen;
    term.type("9223372036854775807\r");
    EXPECT_TRUE(term.expect("Too large: type an index from 1 to 12.\r\n")) << term.seen;
    ASSERT_TRUE(term.expect("Index of the number? : ")) << term.seen;
    term.type("12\r");
    ASSERT_TRUE(term.expect("[ 12 : 37 ]")) << term.seen;
    ASSERT_TRUE(term.expect(menu_prompt)) << term.seen;
    term.type("0\r");
    ASSERT_TRUE(term.expect("[*] or [0] ? : ")) << term.seen;
    term.type("0\r");
    ASSERT_TRUE(term.expect(menu_prompt)) << term.seen;
    term.type("3\r");
    ASSERT_TRUE(term.expect("Lower bound? : ")) << term.seen;
    term.type("20\r");
    ASSERT_TRUE(term.expect("Upper bound? : ")) << term.seen;
    term.type("10\r");
    EXPECT_TRUE(term.expect("The first bound is above the second: both are asked again, the smaller first.\r\n"))
        << term.seen;
    ASSERT_TRUE(term.expect("Lower bound? : ")) << term.seen;
    term.type("10\r");
    ASSERT_TRUE(term.expect("Upper bound? : ")) << term.seen;
    term.type("20\r");
    ASSERT_TRUE(term.expect("Full list : ? ")) << term.seen;
    term.type("x\r");
    EXPECT_TRUE(term.expect("Not offered here: type 1 to show only the count or 0 for the full list.\r\n"))
        << term.seen;
    ASSERT_TRUE(term.expect("Full list : ? ")) << term.seen;
    term.type("1\r");
    EXPECT_TRUE(term.expect("There are 4 prime numbers")) << term.seen;
}

TEST(RefusalHint, InTheSessionsLanguage) {
    TerminalSession term;
    if (!term.start(PRIMECALC_BINARY)) GTEST_SKIP() << "no pseudo-terminal available here";
    ASSERT_TRUE(term.expect("Your choice ? :")) << term.seen;
    term.type("1\r");  // French
    ASSERT_TRUE(term.expect("choix")) << term.seen;
    term.type("x\r");
    EXPECT_TRUE(term.expect("Réponse non prévue ici : tapez l'un des numéros proposés.\r\n")) << term.seen;
}

TEST(RefusalHint, APipedRunStaysSilent) {
    // The reader's refusals, then the dialogues' own: bounds reversed, the count-only
    // question, * before it is offered, =K below the count, a rank beyond the table.
    const ProgramRun run = run_program(PRIMECALC_BINARY,
                                       "2\n9\n2\n*\n10\n=5\n*\n1\n99\n12\n0\n0\n1\n2^127-1\nabc\n0\n360\n0\n"
                                       "3\n20\n10\n10\n20\nx\n1\n0\n",
                                       RunOptions{.arguments = {}, .seconds = 60, .capture_error = true});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.error, "");
    EXPECT_NE(run.output.find("[ 12 : 37 ]"), std::string::npos);
    EXPECT_NE(run.output.find("There are 4 prime numbers"), std::string::npos);  // the session went all the way
}

}  // namespace
