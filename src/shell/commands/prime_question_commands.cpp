// isprime, next and prev: whether N is prime, and the primes next to N, at any size. A
// prime is said only when proven (deterministic Miller-Rabin below 2^64, FLINT's proof
// beyond); with --probable the Baillie-PSW test alone answers beyond 2^64, and isprime
// says "probable prime" there.
#include "output/output.h"
#include "primes/prime_search.h"
#include "shell/commands/command_arguments.h"

namespace {

Certainty certainty_of(const CommandOptions& options) {
    return options.probable ? Certainty::probable : Certainty::proven;
}

void answer(const NTL::ZZ& value) {
    out::big(value);
    out::text("\n");
}

}  // namespace

void isprime_command(CommandRun& run, const CommandOptions& options, int count, char** arguments) {
    const NTL::ZZ two_64 = NTL::power2_ZZ(64);
    for (int i = 0; i < count; ++i) {
        const std::optional<NTL::ZZ> n = read_at_least(run, arguments[i], 1);
        if (!n) continue;
        const bool prime = is_prime_as(*n, certainty_of(options));
        out::big(*n);
        if (*n == 1)
            out::text(": not prime\n");  // neither prime nor composite
        else if (!prime)
            out::text(": composite\n");
        else
            out::text(options.probable && *n >= two_64 ? ": probable prime\n" : ": prime\n");
    }
}

void next_command(CommandRun& run, const CommandOptions& options, int count, char** arguments) {
    for (int i = 0; i < count; ++i)
        if (const std::optional<NTL::ZZ> n = read_at_least(run, arguments[i], 0))
            answer(prime_after(*n, certainty_of(options)));
}

void prev_command(CommandRun& run, const CommandOptions& options, int count, char** arguments) {
    for (int i = 0; i < count; ++i) {
        const std::optional<NTL::ZZ> n = read_expression(run, arguments[i]);
        if (!n) continue;
        if (const std::optional<NTL::ZZ> prime = prime_before(*n, certainty_of(options)))
            answer(*prime);
        else
            refuse_argument(run, arguments[i], "no prime below it");
    }
}
