// End of input at any prompt of any dialogue ends the program with status 1 and nothing
// printed after that prompt. A tour that visits every prompt is cut after each of its
// answers; each cut run must print exactly the beginning of the full run and stop.
#include "support/program_run.h"
#include "support/prompt_tour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
