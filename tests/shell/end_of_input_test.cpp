// End of input at any prompt of any dialogue ends the program with status 1 and nothing
// printed after that prompt. A tour that visits every prompt is cut after each of its
// answers; each cut run must print exactly the beginning of the full run and stop.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One answer per line, visiting every prompt of every dialogue.
const std::vector<std::string> tour = {
    "2",                                      // language
    "1", "360", "1", "97", "0",               // factorisation: N, yes/no
    "2", "5", "=20", "-100", "*",             // ranked listing commands, then the consultation
    "1", "3", "2", "50", "3", "2", "6",       // views 1, 2, 3 (ranks)
    "4", "10", "40", "5", "1", "60", "2", "2", "0",  // views 4 and 5 (bounds, difference, minimum)
    "0",                                      // back to the listing, then leave it
    "3", "1", "100", "0",                     // bounds: lower, upper, count-only
    "4", "1", "3137", "0", "2", "1", "50", "0", "3", "1", "400", "1", "0",  // concatenations
    "5", "0",
};

TEST(EndOfInput, AtEveryPromptEndsWithStatusOneAndNothingMore) {
    std::string full_input;
    for (const auto& answer : tour) full_input += answer + "\n";
    const ProgramRun full = run_program(PRIMECALC_BINARY, full_input, 20);
    ASSERT_EQ(full.status, 1);

    std::string input;
    for (std::size_t answers = 0; answers < tour.size(); ++answers) {
        const ProgramRun cut = run_program(PRIMECALC_BINARY, input, 20);
        EXPECT_EQ(cut.status, 1) << "input ended after " << answers << " answers";
        EXPECT_EQ(full.output.compare(0, cut.output.size(), cut.output), 0)
            << "after " << answers << " answers the output is not the beginning of the full run";
        input += tour[answers] + "\n";
    }
}

}  // namespace
