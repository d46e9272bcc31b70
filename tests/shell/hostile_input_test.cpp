// Tokens no prompt accepts, typed before every answer of a tour of all prompts: each is
// refused (the prompt again) and the session still reaches its scripted end. The fast and
// the reference builds must print the same bytes.
#include "support/program_run.h"
#include "support/prompt_tour.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string hostile_line() {
    std::string line = "--1 +-3 3+ 0x10 00 -0 +0 1e3 [5] 7.5 ＋７ \xff\xfe ";
    line += std::string("a\0b", 3) + " ";
    line += std::string(300, '9') + " ";         // a number too long for any prompt
    line += "=" + std::string(300, '5') + " ";   // and one behind the listing's =
    line += std::string(1 << 20, 'x');           // a 1 MiB token
    return line;
}

TEST(HostileInput, EveryPromptRefusesAndTheSessionReachesItsEnd) {
    const std::string noise = hostile_line();
    std::string input;
    for (const auto& answer : tour) input += noise + "\n" + answer + "\n";
    const ProgramRun fast = run_program(PRIMECALC_BINARY, input, 60);
    const ProgramRun literal = run_program(PRIMECALC_LITERAL_BINARY, input, 60);
    EXPECT_EQ(fast.status, 1);
    EXPECT_EQ(literal.status, 1);
    EXPECT_TRUE(fast.output == literal.output) << "the fast and reference builds differ";
    // The tour ends with the explanations page and the main menu; the session got there.
    const std::string last_prompt = "\n \n \n \t What is your choice? : ";
    ASSERT_GE(fast.output.size(), last_prompt.size());
    EXPECT_EQ(fast.output.substr(fast.output.size() - last_prompt.size()), last_prompt);
    EXPECT_NE(fast.output.find(" \n \t [primecalc project - last change: December 2026]"), std::string::npos);
}

}  // namespace
