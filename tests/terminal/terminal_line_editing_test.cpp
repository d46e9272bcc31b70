// Line editing at the prompts on a terminal: the arrow keys and the editing keys change
// the line before Enter, Up recalls the session's earlier answers, Ctrl-C at a line being
// edited still brings back the main menu, and the answer taken is the line as edited.
#include "support/terminal_session.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace {

const std::string language_prompt = "Your choice ? :";
const std::string menu_prompt = "What is your choice? : ";
const std::string left = "\x1b[D";
const std::string up = "\x1b[A";
const std::string backspace = "\x7f";

void answer(TerminalSession& term, const std::string& prompt, const std::string& keys) {
    ASSERT_TRUE(term.expect(prompt)) << "waiting for \"" << prompt << "\" in:\n" << term.seen;
    term.type(keys);
}

TEST(LineEditing, TheEditedLineIsTheAnswer) {
    TerminalSession term;
    if (!term.start(PRIMECALC_BINARY)) GTEST_SKIP() << "no pseudo-terminal available here";
    answer(term, language_prompt, "2\r");
    answer(term, menu_prompt, "1\r");
    // 3610, then Left and Backspace remove the 1: 360 is factorised.
    answer(term, "N ? : ", "3610" + left + backspace + "\r");
    EXPECT_TRUE(term.expect("360 =  (2)^3 X (3)^2 X (5)")) << term.seen;
    answer(term, "No [0] : ", "1\r");
    // Up recalls the last answer (1), Up again the one before (the edited 360); 9 is added.
    answer(term, "N ? : ", up + up + "9\r");
    EXPECT_TRUE(term.expect("3609 =  (3)^2 X (401)")) << term.seen;
    answer(term, "No [0] : ", "0\r");
    answer(term, menu_prompt, "0\r");
    const int status = term.wait_status();
    ASSERT_TRUE(WIFEXITED(status)) << term.seen;
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(LineEditing, CtrlCAtAnEditedLineBringsBackTheMainMenu) {
    TerminalSession term;
    if (!term.start(PRIMECALC_BINARY)) GTEST_SKIP() << "no pseudo-terminal available here";
    answer(term, language_prompt, "2\r");
    answer(term, menu_prompt, "3\r");
    answer(term, "Lower bound? : ", "12" + left + "\x03");
    // The line typed is dropped with the dialogue: the next answers go to the main menu.
    answer(term, menu_prompt, "3\r");
    answer(term, "Lower bound? : ", "1\r");
    answer(term, "Upper bound? : ", "20\r");
    answer(term, "Full list : ? ", "0\r");
    EXPECT_TRUE(term.expect(" 2 ,  3 ,  5 ,  7 ,  11 ,  13 ,  17 ,  19 ,  \r\n \r\n \t There are 8 ")) << term.seen;
    answer(term, menu_prompt, "\x04");  // Ctrl-D closes
    const int status = term.wait_status();
    ASSERT_TRUE(WIFEXITED(status)) << term.seen;
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

// The editor redraws the line it finds at each question; the program's own text must be on
// the screen before that, or a piece of the next question is drawn on the answered line.
TEST(LineEditing, TheNextScreenFollowsTheAnswerWithNothingBetween) {
    TerminalSession term;
    if (!term.start(PRIMECALC_BINARY)) GTEST_SKIP() << "no pseudo-terminal available here";
    answer(term, language_prompt, "2\r");
    answer(term, menu_prompt, "2\r");
    const std::size_t answered = term.expected_end;
    ASSERT_TRUE(term.expect("_____")) << term.seen;
    // The answer's line ends, then the listing's introduction opens with its rule line.
    EXPECT_EQ(term.seen.substr(answered, term.expected_end - answered), "2\r\n\r\n_____");
    answer(term, "or [0] ? : ", "0\r");
    answer(term, menu_prompt, "0\r");
    const int status = term.wait_status();
    ASSERT_TRUE(WIFEXITED(status)) << term.seen;
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

// Typing at a terminal while standard output goes to a file: the file holds the program's
// screens only, never the typed keys (the editor, which would draw them there, stays out).
TEST(LineEditing, OutputToAFileGetsNoTypedKeys) {
    const std::string script = "/tmp/primecalc_line_editing_" + std::to_string(getpid()) + ".sh";
    const std::string output = script + ".out";
    {
        std::ofstream file(script);
        file << "#!/bin/sh\nexec " << PRIMECALC_BINARY << " > " << output << "\n";
    }
    chmod(script.c_str(), 0700);
    // Waits until the file shows `text` `times` times (what is typed ahead of a question is dropped).
    auto written = [&output] {
        std::ifstream in(output, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    auto wait_for = [&written](const std::string& text, int times) {
        for (int i = 0; i < 200 && TerminalSession::count(written(), text) < times; ++i) usleep(50'000);
        return TerminalSession::count(written(), text) >= times;
    };
    TerminalSession term;
    if (!term.start(script.c_str())) GTEST_SKIP() << "no pseudo-terminal available here";
    ASSERT_TRUE(wait_for("Your choice ? :", 1)) << written();
    term.type("2\r");
    ASSERT_TRUE(wait_for(menu_prompt, 1)) << written();
    term.type("12345\r");  // refused: the question comes again
    ASSERT_TRUE(wait_for(menu_prompt, 2)) << written();
    term.type("0\r");
    term.read_to_end(5000);
    term.wait_status();
    EXPECT_EQ(written().find("12345"), std::string::npos) << written();
    unlink(script.c_str());
    unlink(output.c_str());
}

}  // namespace
