// reset_session puts everything back: the same scripted session run twice in one
// process, with other sessions in between, prints the same bytes each time, in both
// engines.
#include "output/output.h"
#include "shell/main_menu.h"
#include "shell/session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string run_session(const std::string& input, bool literal) {
    out::start_capture();
    reset_session(input, 0, literal);
    try {
        start_session();
        run_main_menu();
    } catch (const out::ProgramEnd&) {
    }
    return out::take_capture();
}

TEST(SessionReset, TheSameSessionPrintsTheSameBytesAfterOthers) {
    // Every dialogue leaves values behind: factor lists, bounds, listing ranks, the
    // consultation's ranges, the concatenation tables.
    const std::string session =
        "2\n1\n360\n1\n97\n0\n2\n10\n*\n5\n1\n31\n2\n2\n0\n=-50\n0\n3\n10\n40\n0\n4\n1\n2357\n0\n2\n1\n50\n1\n0\n2\n0\n0\n";
    const std::string disturbing = "1\n1\n1000000007\n0\n2\n=3000\n-70000\n0\n4\n3\n100\n400\n0\n0\n0\n";
    for (const bool literal : {false, true}) {
        const std::string first = run_session(session, literal);
        EXPECT_NE(first.find("360 =  (2)^3 X (3)^2 X (5)"), std::string::npos);
        EXPECT_NE(first.find("   [ 15 : 47 ] "), std::string::npos);  // =-50 after 12 primes listed
        run_session(disturbing, literal);
        EXPECT_EQ(run_session(session, literal), first) << "literal " << literal;
    }
    reset_session("", 0, false);
}

}  // namespace
