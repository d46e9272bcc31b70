// pi, nth, count and primes: the prime counting and sieving of the menus, and beyond. π(x)
// and the n-th prime below 2^63 go through a fast table, whose published checkpoints (π(10^k),
// π(2^k), the top prime's rank) answer those heights at once; π(x) above through
// libprimecount's 128-bit road. A count below 2^63 is the table's count between bounds,
// the menus' own; above, libprimesieve's counter up to 2^64 and beyond it a window
// of sieved and tested numbers or the difference of two prime counts; a list streams
// PrimeRun's batches, and beyond 2^63 a PrimeWindow's primes, into standard output.
// Prime tuples are counted by libprimesieve below 2^64 and found in the list of primes
// elsewhere.
#include "output/output.h"
#include "primes/prime_counting.h"
#include "primes/prime_search.h"
#include "primes/prime_table.h"
#include "primes/prime_tuples.h"
#include "primes/zz_native.h"
#include "runtime/progress.h"
#include "shell/commands/command_arguments.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace {

constexpr std::int64_t largest_value = std::numeric_limits<std::int64_t>::max();
constexpr std::string_view rank_range = "1 to 216289611853439384, the rank of the largest prime below 2^63";

void answer(std::int64_t value) {
    out::integer(value);
    out::text("\n");
}

void answer(const NTL::ZZ& value) {
    out::big(value);
    out::text("\n");
}

std::string decimal(const NTL::ZZ& n) {
    std::ostringstream text;
    text << n;
    return text.str();
}

NTL::ZZ from_decimal(const std::string& digits) { return NTL::conv<NTL::ZZ>(digits.c_str()); }

// π(x): the rank of the largest prime up to x, which the table reaches once it holds a
// prime at least min(x, its top prime).
std::int64_t table_pi(PrimeTable& table, std::int64_t x) {
    if (x < 2) return 0;
    const std::int64_t v = std::min(x, largest_table_prime);
    extend_table_past(table, v - 1);
    return table_rank_at_most(table, v);
}

const NTL::ZZ& two_63() {
    static const NTL::ZZ value = NTL::power2_ZZ(63);
    return value;
}

const NTL::ZZ& two_64() {
    static const NTL::ZZ value = NTL::power2_ZZ(64);
    return value;
}

// π(x) for any x up to the counting library's limit: below 2^63 through the table.
NTL::ZZ any_pi(PrimeTable& table, const NTL::ZZ& x) {
    if (x < two_63()) return NTL::conv<NTL::ZZ>(table_pi(table, NTL::conv<long>(x)));
    return from_decimal(prime_pi_decimal(decimal(x)));
}

}  // namespace

void pi_command(CommandRun& run, int count, char** arguments) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    const NTL::ZZ limit = from_decimal(prime_pi_limit());
    const std::string range = "0 to " + prime_pi_limit();
    for (int i = 0; i < count; ++i) {
        const std::optional<NTL::ZZ> x = read_expression(run, arguments[i]);
        if (!x) continue;
        if (*x < 0 || *x > limit)
            refuse_argument(run, arguments[i], "out of range (" + range + ")");
        else
            answer(any_pi(table, *x));
    }
}

void nth_command(CommandRun& run, int count, char** arguments) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    for (int i = 0; i < count; ++i) {
        if (const auto k = read_in_range(run, arguments[i], 1, largest_table_rank, rank_range)) {
            extend_table_to_rank(table, *k);
            answer(table_prime(table, *k));
        }
    }
}

namespace {

// The number of primes in [a, b] (0 <= a <= b < 2^63): the menus' own count, from the
// nearest published count or by sieving, whichever is cheaper.
std::int64_t count_below_2_63(std::int64_t a, std::int64_t b) {
    PrimeTable table = make_prime_table(TableEngine::fast);
    return table_count_primes_in(table, a, b);
}

// The primes of [a, b] (2^32 <= a) found by a window, counted.
NTL::ZZ window_count(const NTL::ZZ& a, const NTL::ZZ& b, Certainty certainty) {
    NTL::ZZ count, prime;
    PrimeWindow window(a, b, certainty);
    while (window.next(prime)) ++count;
    return count;
}

double window_seconds(const NTL::ZZ& a, const NTL::ZZ& b, Certainty certainty) {
    return prime_window_seconds(NTL::conv<double>(b), NTL::conv<double>(b - a) + 1, certainty);
}

// The number of primes in [a, b], 0 <= a <= b, by the cheapest roads: below 2^63 as the
// menus count; up to 2^64 libprimesieve's counter or a window; beyond a window, unless
// the difference of two prime counts is cheaper.
NTL::ZZ count_any(const NTL::ZZ& a, const NTL::ZZ& b, Certainty certainty) {
    if (b < two_63()) return NTL::conv<NTL::ZZ>(count_below_2_63(NTL::conv<long>(a), NTL::conv<long>(b)));
    const NTL::ZZ limit = from_decimal(prime_pi_limit());
    if (b <= limit && a >= two_63()) {
        const double counting =
            prime_pi_decimal_seconds(NTL::conv<double>(b)) + prime_pi_decimal_seconds(NTL::conv<double>(a));
        if (counting < window_seconds(a, b, certainty)) {
            PrimeTable table = make_prime_table(TableEngine::fast);
            return any_pi(table, b) - any_pi(table, a - 1);
        }
    }
    NTL::ZZ count;
    if (a < two_63()) {
        // π(b) - π(a - 1) when b is far above 2^63; the part below 2^63 costs the same on
        // either road (the table's checkpoints answer it), the part above decides.
        if (b <= limit && prime_pi_decimal_seconds(NTL::conv<double>(b)) < window_seconds(two_63(), b, certainty)) {
            PrimeTable table = make_prime_table(TableEngine::fast);
            return any_pi(table, b) - any_pi(table, a - 1);
        }
        count += count_below_2_63(NTL::conv<long>(a), largest_value);
    }
    const NTL::ZZ from = a < two_63() ? two_63() : a;
    if (from < two_64()) {
        const NTL::ZZ to = b < two_64() ? b : two_64() - 1;
        const std::uint64_t lo = *zz_to_u64(from), hi = *zz_to_u64(to);
        if (count_primes_below_2_64_seconds(lo, hi) < window_seconds(from, to, certainty))
            count += zz_from_u64(count_primes_below_2_64(lo, hi));
        else
            count += window_count(from, to, certainty);
        if (b < two_64()) return count;
    }
    return count + window_count(from < two_64() ? two_64() : from, b, certainty);
}

// The primes of [a, b] in increasing order: those below 2^63 handed to `small` in batches,
// those above one by one to `wide`; `restart` is called between the two (no tuple spans
// 2^63: the primes next to it lie 54 apart).
template <typename Small, typename Wide, typename Restart>
void each_prime(const NTL::ZZ& a, const NTL::ZZ& b, Certainty certainty, Small&& small, Wide&& wide,
                Restart&& restart) {
    if (a <= largest_table_prime) {
        const std::int64_t first = std::max<std::int64_t>(NTL::conv<long>(a), 2);
        const std::int64_t last = b < largest_table_prime ? NTL::conv<long>(b) : largest_table_prime;
        if (first <= last) {
            std::array<std::int64_t, PrimeRun::batch_size> batch;
            PrimeRun primes(static_cast<std::uint64_t>(first), static_cast<std::uint64_t>(last));
            for (;;) {
                const std::size_t n = primes.fill(batch.data(), batch.size(), static_cast<std::uint64_t>(last));
                small(batch.data(), n);
                if (n < batch.size()) break;
                progress::checkpoint("primes", static_cast<double>(batch[n - 1] - first),
                                     static_cast<double>(last - first));
            }
        }
    }
    if (b < two_63()) return;
    restart();
    PrimeWindow window(a < two_63() ? two_63() : a, b, certainty);
    NTL::ZZ prime;
    while (window.next(prime)) wide(prime);
}

void print_small(std::int64_t p, char end) {
    out::formatted(21, [p, end](char* at) {
        char* last = std::to_chars(at, at + 20, p).ptr;
        *last = end;
        return last + 1;
    });
}

// The tuples of k primes in [a, b], each on one line, or only their number.
NTL::ZZ tuples_in(const NTL::ZZ& a, const NTL::ZZ& b, int k, Certainty certainty, bool print) {
    TupleWatch watch(k);
    std::array<std::int64_t, 6> small_run{};
    std::array<NTL::ZZ, 6> wide_run;
    int known = 0;
    NTL::ZZ found;
    const auto shift_in = [k, &known](auto& run, const auto& p) {
        std::move(run.begin() + 1, run.begin() + k, run.begin());
        run[k - 1] = p;
        if (known < k) ++known;
    };
    each_prime(
        a, b, certainty,
        [&](const std::int64_t* primes, std::size_t n) {
            for (std::size_t i = 0; i < n; ++i) {
                const std::int64_t p = primes[i];
                const bool tuple = known > 0 && watch.add_gap(static_cast<std::uint64_t>(p - small_run[k - 1]));
                shift_in(small_run, p);
                if (!tuple) continue;
                ++found;
                if (print)
                    for (int m = 0; m < k; ++m) print_small(small_run[m], m + 1 < k ? ' ' : '\n');
            }
        },
        [&](const NTL::ZZ& p) {
            bool tuple = false;
            if (known > 0) {
                const NTL::ZZ gap = p - wide_run[k - 1];
                tuple = watch.add_gap(gap < 256 ? NTL::conv<long>(gap) : 0);
            }
            shift_in(wide_run, p);
            if (!tuple) return;
            ++found;
            if (print)
                for (int m = 0; m < k; ++m) {
                    out::big(wide_run[m]);
                    out::text(m + 1 < k ? " " : "\n");
                }
        },
        [&] {
            watch.restart();
            known = 0;
        });
    return found;
}

// Prime tuples of [a, b] counted: by libprimesieve's counters below 2^64 (no tuple spans
// 2^64: the primes next to it lie 72 apart), by a window above.
NTL::ZZ count_tuples(const NTL::ZZ& a, const NTL::ZZ& b, int k, Certainty certainty) {
    NTL::ZZ count;
    if (a < two_64()) {
        const NTL::ZZ to = b < two_64() ? b : two_64() - 1;
        count += zz_from_u64(count_prime_tuples(k, *zz_to_u64(a), *zz_to_u64(to)));
        if (b < two_64()) return count;
    }
    return count + tuples_in(a < two_64() ? two_64() : a, b, k, certainty, false);
}

Certainty certainty_of(const CommandOptions& options) {
    return options.probable ? Certainty::probable : Certainty::proven;
}

}  // namespace

void count_command(CommandRun& run, const CommandOptions& options, std::string_view low, std::string_view high) {
    const std::optional<NTL::ZZ> a = read_at_least(run, low, 0);
    const std::optional<NTL::ZZ> b = read_at_least(run, high, 0);
    if (!a || !b) return;
    if (*b < *a) {
        answer(0);
        return;
    }
    if (options.tuple_size > 1)
        answer(count_tuples(*a, *b, options.tuple_size, certainty_of(options)));
    else
        answer(count_any(*a, *b, certainty_of(options)));
}

void primes_command(CommandRun& run, const CommandOptions& options, std::string_view low, std::string_view high) {
    const std::optional<NTL::ZZ> a = read_at_least(run, low, 0);
    const std::optional<NTL::ZZ> b = read_at_least(run, high, 0);
    if (!a || !b || *b < *a) return;
    if (options.tuple_size > 1) {
        tuples_in(*a, *b, options.tuple_size, certainty_of(options), true);
        return;
    }
    each_prime(
        *a, *b, certainty_of(options),
        [](const std::int64_t* primes, std::size_t n) {
            for (std::size_t i = 0; i < n; ++i) print_small(primes[i], '\n');
        },
        [](const NTL::ZZ& p) { answer(p); }, [] {});
}
