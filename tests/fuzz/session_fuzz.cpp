// Fuzzes whole sessions: arbitrary bytes as standard input to the real dialogue loop, from
// the language prompt on, until the input ends or the user closes the program, each input
// in a session of its own. Every digit run is cut to 4 digits, so that one run stays short
// while every prompt, command and refusal path is reached.
#include "input/console_input.h"
#include "shell/main_menu.h"
#include "output/output.h"
#include "shell/session.h"

#include <cstdint>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    out::start_capture();
    console::use_string_input(shorten_digit_runs(data, size));
    try {
        Session session = make_session(TableEngine::fast);
        start_session(session);
        run_main_menu(session);
    } catch (const out::ProgramEnd&) {
    }
    out::take_capture();
    return 0;
}
