/*
 * Turns an argument's text into an integer within bounds and reports the ones it cannot accept.
 * Both bounded readers go through read_expression first, so an argument that does not evaluate is
 * refused there, once, and its bounds are not tested. A refusal does not end the process: it marks
 * the CommandRun and the caller gets nothing back, free to go on to its next argument.
 */
#include "shell/commands/command_arguments.h"

#include "input/expression.h"
#include "output/output.h"
#include "primes/zz_native.h"

#include <cstdio>

namespace {

// The argument as the message shows it: at most 60 bytes, other bytes than printable
// ASCII as '?', so that the line stays one short line whatever was typed.
std::string shown(std::string_view argument) {
    constexpr std::size_t most = 60;
    std::string text;
    for (std::size_t i = 0; i < argument.size() && i < most; ++i) {
        const char c = argument[i];
        // Bytes from 0x80 up fail this test whether char is signed (negative) or unsigned (above
        // 0x7e).
        text += c >= 0x20 && c < 0x7f ? c : '?';
    }
    if (argument.size() > most) text += "...";
    return text;
}

}  // namespace

void refuse_argument(CommandRun& run, std::string_view argument, std::string_view reason) {
    out::flush();
    std::string line;
    line.append(run.program).append(": ").append(run.command).append(": '").append(shown(argument));
    line.append("': ").append(reason).append("\n");
    std::fputs(line.c_str(), stderr);
    run.refused = true;
}

std::optional<NTL::ZZ> read_expression(CommandRun& run, std::string_view argument) {
    ExpressionValue result = evaluate_expression(argument);
    if (result.error != ExpressionError::none) {
        refuse_argument(run, argument, describe_expression_error(result, argument));
        return std::nullopt;
    }
    return std::move(result.value);
}

std::optional<std::int64_t> read_in_range(CommandRun& run, std::string_view argument, std::int64_t low,
                                          std::int64_t high, std::string_view range) {
    const std::optional<NTL::ZZ> value = read_expression(run, argument);
    if (!value) return std::nullopt;
    // Both bounds are inclusive, and tested on the big integer, so the conversion below cannot
    // lose digits.
    if (*value < low || *value > high) {
        refuse_argument(run, argument, std::string("out of range (") + std::string(range) + ")");
        return std::nullopt;
    }
    return NTL::conv<long>(*value);
}

std::optional<NTL::ZZ> read_at_least(CommandRun& run, std::string_view argument, long least) {
    std::optional<NTL::ZZ> value = read_expression(run, argument);
    if (!value) return std::nullopt;
    if (*value < least) {
        // The wording covers a `least` of 0 or 1; another bound needs its own text.
        refuse_argument(run, argument, least == 1 ? "not a positive integer" : "out of range (0 or more)");
        return std::nullopt;
    }
    return value;
}
