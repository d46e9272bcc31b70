// Fuzzes whole sessions: arbitrary bytes as standard input to the real dialogue loop, from
// the language prompt on, until the input ends or the user closes the program. Every digit
// run is cut to 4 digits, so that one run stays short while every prompt, command and
// refusal path is reached. Each input runs in a fresh session on the fast engine and in
// another on the literal one (plain trial division everywhere): the two must print the
// same bytes, so the fuzzer finds wrong answers as well as crashes.
#include "input/console_input.h"
#include "shell/main_menu.h"
#include "output/output.h"
#include "shell/session.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string shorten_digit_runs(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t longest_run = 4;
    std::string input;
    std::size_t run = 0;
    for (std::size_t i = 0; i < size; ++i) {
        char c = static_cast<char>(data[i]);
        run = (c >= '0' && c <= '9') ? run + 1 : 0;
        if (run <= longest_run) input.push_back(c);
    }
    return input;
}

std::string printed_session(TableEngine engine, const std::string& input) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string input = shorten_digit_runs(data, size);
    const std::string fast = printed_session(TableEngine::fast, input);
    const std::string literal = printed_session(TableEngine::literal, input);
    if (fast != literal) {
        std::size_t at = 0;
        while (at < fast.size() && at < literal.size() && fast[at] == literal[at]) ++at;
        std::fprintf(stderr, "the engines differ at byte %zu\nfast:    %s\nliteral: %s\n", at,
                     fast.substr(at, 160).c_str(), literal.substr(at, 160).c_str());
        std::abort();
    }
    return 0;
}
