// A session is one object: the same scripted session run twice in one process, with other
// sessions in between, prints the same bytes each time, in both engines. Nothing that one
// session leaves behind (factor lists, bounds, listing ranks, the consultation's ranges,
// the concatenation tables, the reader's state) reaches the next.
#include "input/console_input.h"
#include "output/output.h"
#include "shell/main_menu.h"
#include "shell/session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string run_session(const std::string& input, TableEngine engine) {
    out::start_capture();
    console::use_string_input(input);
    try {
        Session session = make_session(engine);
        start_session(session);
        run_main_menu(session);
    } catch (const out::ProgramEnd&) {
    }
    return out::take_capture();
}

TEST(Session, TheSameSessionPrintsTheSameBytesAfterOthers) {
    const std::string session =
        "2\n1\n360\n1\n97\n0\n2\n10\n*\n5\n1\n31\n2\n2\n0\n=-50\n0\n3\n10\n40\n0\n4\n1\n2357\n0\n2\n1\n50\n1\n0\n2\n0\n0\n";
    const std::string disturbing = "1\n1\n1000000007\n0\n2\n=3000\n-70000\n0\n4\n3\n100\n400\n0\n0\n0\n";
    for (const TableEngine engine : {TableEngine::fast, TableEngine::literal}) {
        const std::string first = run_session(session, engine);
        EXPECT_NE(first.find("360 =  (2)^3 X (3)^2 X (5)"), std::string::npos);
        EXPECT_NE(first.find("   [ 15 : 47 ] "), std::string::npos);  // =-50 after 12 primes listed
        run_session(disturbing, engine);
        EXPECT_EQ(run_session(session, engine), first) << "literal " << (engine == TableEngine::literal);
    }
    console::use_string_input("");
}

}  // namespace
