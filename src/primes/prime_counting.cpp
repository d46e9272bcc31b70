#include "primes/prime_counting.h"

#include "primes/prime_math.h"
#include "runtime/isolated_call.h"
#include "runtime/library_start.h"
#include "runtime/memory_headroom.h"
#include "runtime/progress.h"

#include <primecount.hpp>
#include <primesieve.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr std::uint64_t range_end = std::uint64_t{1} << 63;  // exclusive: every signed 64-bit value
constexpr std::uint64_t largest_prime_below_2_63 = 9223372036854775783ULL;

// Below this height the library's iterator and counter hold at most a few MB of
// divisors (8 bytes per prime up to the root); above it the streaming sieve takes over.
constexpr std::uint64_t library_height = 1'000'000'000'000'000ULL;  // 10^15

// Fewer primes than this after the start are cheaper by Miller-Rabin steps than by any sieve;
// high up, where a sieve must first pass over every divisor, many more are (step_seconds).
constexpr std::uint64_t step_span = std::uint64_t{1} << 16;

// The counting library works with one thread per core, each with its own sieve. When the
// child cannot get that memory (an address-space limit), one thread may still fit.
std::string with_fewer_threads_on_failure(const std::function<std::string()>& count) {
    try {
        return run_isolated(count, "counting");
    } catch (const IsolatedWorkFailed&) {
        return run_isolated([&count] {
            primecount::set_num_threads(1);
            return count();
        }, "counting");
    }
}

// π(x) or the n-th prime that takes less than in_session_seconds is counted in the
// session on one thread, when the memory limits leave room for the library (which aborts
// on a failed allocation); the rest in a child on every core.
constexpr std::uint64_t counting_headroom = std::uint64_t{64} << 20;

bool counting_fits_here(double seconds);

std::int64_t counted_here(std::int64_t (*count)(std::int64_t), std::int64_t argument) {
    const int threads = primecount::get_num_threads();
    primecount::set_num_threads(1);
    try {
        const std::int64_t result = count(argument);
        primecount::set_num_threads(threads);
        return result;
    } catch (...) {
        primecount::set_num_threads(threads);
        throw;
    }
}

std::int64_t parse_count(const std::string& text) {
    if (text.empty()) throw IsolatedWorkFailed{};
    return std::stoll(text);
}

// Seconds that π(x) takes on this kind of machine, roughly; only compared with the
// estimate for sieving, to choose the cheaper road.
double pi_seconds(std::uint64_t x) {
    if (x < small_prime_limit) return 0;
    return 0.005 + 1.75 * std::pow(static_cast<double>(x) / 1e15, 0.6);
}

double sieve_seconds(std::uint64_t lo, std::uint64_t hi) {
    const double span = static_cast<double>(hi - lo) + 1;
    if (hi < library_height) return span / 1.5e9 + std::sqrt(static_cast<double>(hi)) / 1e9;
    const double divisors = std::sqrt(static_cast<double>(hi)) / std::log(std::sqrt(static_cast<double>(hi)));
    const double segments = span / 5.4e8 + 1;
    return span / 3e8 + segments * divisors / 2.5e8;
}

// Seconds per number of the library's counter on one thread, by height (measured at
// 10^9, 10^12, 10^15, 10^18 and next to 2^63 with spans of 10^9), and the seconds it takes
// first to gather its sieving primes, up to the root of the end.
double library_seconds_per_number(std::uint64_t hi) {
    struct Point {
        double log10_height, seconds;
    };
    constexpr Point points[] = {{9, 1.2e-10}, {12, 2.4e-10}, {15, 4.0e-10}, {18, 1.34e-9}, {18.97, 2.67e-9}};
    const double h = std::log10(std::max(static_cast<double>(hi), 1e9));
    for (std::size_t i = 1; i < std::size(points); ++i)
        if (h <= points[i].log10_height || i + 1 == std::size(points)) {
            const Point& a = points[i - 1];
            const Point& b = points[i];
            const double f = (h - a.log10_height) / (b.log10_height - a.log10_height);
            return a.seconds * std::pow(b.seconds / a.seconds, f);
        }
    return points[0].seconds;
}

unsigned core_count() { return std::max(1u, std::thread::hardware_concurrency()); }

// The library's count of [lo, hi] on every core: the span is shared among the threads,
// each of which gathers its own sieving primes.
double library_count_seconds(std::uint64_t lo, std::uint64_t hi) {
    const double span = static_cast<double>(hi - lo) + 1;
    const double setup = std::sqrt(static_cast<double>(hi)) * 2.7e-10;
    return setup + span * library_seconds_per_number(hi) / core_count();
}

// Work shorter than this is done in the session itself, on one thread: a child process
// and its threads cost more than they save.
constexpr double in_session_seconds = 0.02;

bool counting_fits_here(double seconds) {
    if (seconds >= in_session_seconds) return false;
    const std::optional<std::uint64_t> headroom = memory_headroom();
    return !headroom || *headroom >= counting_headroom;
}

// Miller-Rabin on every odd number of the interval: about 0.18 µs each high up
// (micro_bench primality). Near 2^63 a sieve passes over 10^8 divisors whatever its
// length, so a few thousand numbers next to a known count are far cheaper this way.
double step_seconds(std::uint64_t lo, std::uint64_t hi) { return static_cast<double>(hi - lo + 1) * 0.9e-7; }

std::int64_t stepped_count(std::uint64_t lo, std::uint64_t hi) {
    std::int64_t count = 0;
    for (std::uint64_t p = next_prime_above(lo - 1); p <= hi; p = next_prime_above(p))
        if (++count % 4096 == 0) progress::checkpoint("counting", static_cast<double>(p - lo), static_cast<double>(hi - lo));
    return count;
}

// The primes in [lo, hi] (hi < 2^63) by the library's counter, one chunk (under a second)
// at a time so that an interrupt is seen between chunks. The counter uses one thread: the
// session stays on one thread, only the children of run_isolated use more.
std::int64_t library_count(std::uint64_t lo, std::uint64_t hi) {
    constexpr std::uint64_t chunk = std::uint64_t{1} << 30;
    primesieve::set_num_threads(1);
    std::int64_t count = 0;
    for (std::uint64_t from = lo;;) {
        progress::checkpoint("counting", static_cast<double>(from - lo), static_cast<double>(hi - lo));
        const std::uint64_t to = hi - from < chunk ? hi : from + chunk - 1;
        count += static_cast<std::int64_t>(primesieve::count_primes(from, to));
        if (to == hi) return count;
        from = to + 1;
    }
}

std::int64_t streamed_count(std::uint64_t lo, std::uint64_t hi);

// The primes in [lo, hi] by the library's counter on every core, in a child process (the
// counter cannot be stopped, the child can; a failed allocation in one of its threads
// takes only the child down). When the child fails for lack of memory, one thread may
// still fit; when that fails too, the session's own sieves need only a segment.
std::int64_t threaded_count(std::uint64_t lo, std::uint64_t hi) {
    const auto count_on = [lo, hi](int threads) {
        return [lo, hi, threads] {
            primesieve::set_num_threads(threads);
            return std::to_string(primesieve::count_primes(lo, hi));
        };
    };
    // The child cannot report a fraction: the line shows the bound and the model's estimate.
    const progress::ExpectedCount expected(static_cast<std::int64_t>(lo), static_cast<std::int64_t>(hi),
                                           count_primes_in_seconds(static_cast<std::int64_t>(lo),
                                                                   static_cast<std::int64_t>(hi)));
    try {
        return parse_count(run_isolated(count_on(static_cast<int>(core_count())), "counting"));
    } catch (const IsolatedWorkFailed&) {
    }
    try {
        return parse_count(run_isolated(count_on(1), "counting"));
    } catch (const IsolatedWorkFailed&) {
    }
    return hi < library_height ? library_count(lo, hi) : streamed_count(lo, hi);
}

// low mod p (p < 2^32) without an integer division, which would dominate a pass over
// 10^8 divisors: the quotient from a floating-point product is off by at most a few units,
// and the remainder, exact in wrapping 64-bit arithmetic, is brought back into [0, p).
inline std::uint64_t remainder_of_low(std::uint64_t low, double low_as_double, std::uint64_t p) {
    const auto quotient = static_cast<std::uint64_t>(low_as_double / static_cast<double>(p));
    auto r = static_cast<std::int64_t>(low - quotient * p);
    const auto divisor = static_cast<std::int64_t>(p);
    while (r < 0) r += divisor;
    while (r >= divisor) r -= divisor;
    return static_cast<std::uint64_t>(r);
}

// A segmented sieve of the odd numbers of [low, low + span) at any height below 2^63, its
// divisors (the odd primes up to the root of the segment's end) streamed from a small
// iterator for every segment instead of held: its memory is one segment.
class StreamedSieve {
public:
    explicit StreamedSieve(std::uint64_t low) : next_low_(low | 1) {}

    // Sieves the next segment, `span` numbers long (rounded to whole words); false when
    // the range below 2^63 is exhausted.
    bool next_segment(std::uint64_t span) {
        if (next_low_ >= range_end) return false;
        throw_if_interrupted();
        low_ = next_low_;
        std::uint64_t words = std::max<std::uint64_t>(1, (span / 2 + 63) / 64);
        std::uint64_t end = low_ + 128 * words;  // exclusive; low_ is odd
        if (end > range_end || end < low_) {
            end = range_end;
            words = ((end - low_ + 1) / 2 + 63) / 64;
        }
        // A smaller segment under a tight memory limit: more passes over the divisors, same primes.
        for (;;) {
            try {
                bits_.assign(words, ~std::uint64_t{0});
                break;
            } catch (const std::bad_alloc&) {
                if (words <= 1024) throw;
                words /= 2;
                bits_ = {};
                end = low_ + 128 * words;
            }
        }
        const std::uint64_t odd_count = (end - low_ + 1) / 2;
        if (odd_count % 64 != 0) bits_.back() &= (std::uint64_t{1} << (odd_count % 64)) - 1;
        const std::uint64_t last = low_ + 2 * (odd_count - 1);
        if (low_ == 1) bits_[0] &= ~std::uint64_t{1};  // 1 is not prime
        const std::uint64_t root = isqrt_u64(last);
        const double low_as_double = static_cast<double>(low_);
        primesieve::iterator divisors(3, root);
        const std::uint64_t span_numbers = last - low_ + 2;
        std::uint64_t p = divisors.next_prime();
        // Divisors shorter than the segment may strike it many times.
        // Ctrl-C is looked for every 2^24 strikes, a few hundredths of a second.
        for (std::uint64_t strikes = 0; p <= root && 2 * p <= span_numbers; p = divisors.next_prime()) {
            strikes += (span_numbers >> std::bit_width(p)) + 1;  // about span / 2p, without a division
            if (strikes >= std::uint64_t{1} << 24) {
                progress::checkpoint("sieving", static_cast<double>(p), static_cast<double>(root));
                strikes = 0;
            }
            for (std::uint64_t m = first_odd_multiple(p, low_as_double); m <= last; m += 2 * p) {
                const std::uint64_t i = (m - low_) / 2;
                bits_[i / 64] &= ~(std::uint64_t{1} << (i % 64));
            }
        }
        // The others strike it at most once: without a branch, since whether they do is
        // a coin toss the processor cannot predict.
        // Near 2^63 that is 10^8 divisors: Ctrl-C is looked for every 2^20 of them.
        for (std::uint32_t until_poll = 1u << 20; p <= root; p = divisors.next_prime()) {
            const std::uint64_t m = first_odd_multiple(p, low_as_double);
            const std::uint64_t hit = m <= last ? 1 : 0;
            const std::uint64_t i = hit * ((m - low_) / 2);
            bits_[i / 64] &= ~(hit << (i % 64));
            if (--until_poll == 0) {
                progress::checkpoint("sieving", static_cast<double>(p), static_cast<double>(root));
                until_poll = 1u << 20;
            }
        }
        next_low_ = end;
        word_ = 0;
        return true;
    }

    // The next prime of the current segment, 0 when none is left.
    std::uint64_t next_prime() {
        while (word_ < bits_.size()) {
            if (bits_[word_] != 0) {
                const int bit = std::countr_zero(bits_[word_]);
                bits_[word_] &= bits_[word_] - 1;
                return low_ + 2 * (64 * word_ + static_cast<std::uint64_t>(bit));
            }
            ++word_;
        }
        return 0;
    }

    // The first odd multiple of p that is at least low_ and at least p^2.
    std::uint64_t first_odd_multiple(std::uint64_t p, double low_as_double) const {
        std::uint64_t first = p * p;
        if (first < low_) {
            const std::uint64_t r = remainder_of_low(low_, low_as_double, p);
            first = low_ + (r == 0 ? 0 : p - r);
            first += p * (1 - (first & 1));  // an even multiple: the next one is odd
        }
        return first;
    }

    // Where the next segment starts.
    std::uint64_t next_low() const { return next_low_; }

    std::uint64_t count_below(std::uint64_t bound) {
        std::uint64_t count = 0;
        for (std::uint64_t p = next_prime(); p != 0 && p < bound; p = next_prime()) ++count;
        return count;
    }

private:
    std::uint64_t next_low_;
    std::uint64_t low_ = 0;
    std::vector<std::uint64_t> bits_;
    std::size_t word_ = 0;
};

// Each segment costs one pass over every divisor up to the root (about 10^8 of them near
// 2^63), so segments are long: 2^29 numbers, 32 MiB of bits for the odd ones.
constexpr std::uint64_t streamed_segment = std::uint64_t{1} << 29;

std::int64_t streamed_count(std::uint64_t lo, std::uint64_t hi) {
    std::int64_t count = 0;
    if (lo <= 2 && hi >= 2) ++count;
    StreamedSieve sieve(std::max<std::uint64_t>(lo, 3));
    while (sieve.next_low() <= hi) {
        const std::uint64_t span = std::min(streamed_segment, hi - sieve.next_low() + 1);
        {
            // The segment's sieving reports its own fraction: it is this part of the count's.
            const double from = static_cast<double>(sieve.next_low() - lo);
            const progress::WorkPart part(from, from + static_cast<double>(span), static_cast<double>(hi - lo) + 1);
            if (!sieve.next_segment(span)) break;
        }
        count += static_cast<std::int64_t>(sieve.count_below(hi + 1));
        progress::checkpoint("counting", static_cast<double>(sieve.next_low() - lo), static_cast<double>(hi - lo) + 1);
    }
    return count;
}

}  // namespace

const std::vector<std::uint32_t>& small_primes() {
    start_counting_libraries();
    static const std::vector<std::uint32_t> primes = [] {
        std::vector<std::uint32_t> v;
        primesieve::generate_primes(small_prime_limit, &v);
        return v;
    }();
    return primes;
}

std::int64_t prime_pi(std::int64_t x) {
    start_counting_libraries();
    if (x < 2) return 0;
    if (x < static_cast<std::int64_t>(small_prime_limit)) {
        const auto& primes = small_primes();
        return std::upper_bound(primes.begin(), primes.end(), static_cast<std::uint32_t>(x)) - primes.begin();
    }
    const double seconds = pi_seconds(static_cast<std::uint64_t>(x));
    if (counting_fits_here(seconds)) return counted_here([](std::int64_t v) { return primecount::pi(v); }, x);
    const progress::ExpectedCount expected(static_cast<double>(x), false, seconds);
    return parse_count(with_fewer_threads_on_failure([x] { return std::to_string(primecount::pi(x)); }));
}

std::int64_t nth_prime(std::int64_t n) {
    start_counting_libraries();
    const auto& primes = small_primes();
    if (n <= static_cast<std::int64_t>(primes.size())) return primes[static_cast<std::size_t>(n - 1)];
    const double rank = static_cast<double>(n);
    const double height = rank * (std::log(rank) + std::log(std::log(rank)));  // about the prime of rank n
    const double seconds = pi_seconds(static_cast<std::uint64_t>(height));
    if (counting_fits_here(seconds)) return counted_here([](std::int64_t r) { return primecount::nth_prime(r); }, n);
    const progress::ExpectedCount expected(rank, true, seconds);
    return parse_count(with_fewer_threads_on_failure([n] { return std::to_string(primecount::nth_prime(n)); }));
}

double prime_pi_seconds(std::int64_t x) { return pi_seconds(static_cast<std::uint64_t>(std::max<std::int64_t>(x, 0))); }

namespace {

enum class CountRoad { small, steps, counts, sieve };

struct CountPlan {
    CountRoad road;
    double seconds;
};

CountPlan count_plan(std::uint64_t lo, std::uint64_t hi) {
    if (hi < small_prime_limit) return {CountRoad::small, 0};
    const double sieving = library_count_seconds(lo, hi);
    const double counting = pi_seconds(hi) + pi_seconds(lo);
    if (lo > small_prime_limit) {
        const double stepping = step_seconds(lo, hi);
        if (stepping < std::min(sieving, counting)) return {CountRoad::steps, stepping};
    }
    return counting < sieving ? CountPlan{CountRoad::counts, counting} : CountPlan{CountRoad::sieve, sieving};
}

}  // namespace

double count_primes_in_seconds(std::int64_t lo, std::int64_t hi) {
    lo = std::max<std::int64_t>(lo, 0);
    if (hi < lo) return 0;
    return count_plan(static_cast<std::uint64_t>(lo), static_cast<std::uint64_t>(hi)).seconds;
}

std::int64_t count_primes_in(std::int64_t lo, std::int64_t hi) {
    start_counting_libraries();
    lo = std::max<std::int64_t>(lo, 0);
    if (hi < lo) return 0;
    const auto ulo = static_cast<std::uint64_t>(lo);
    const auto uhi = static_cast<std::uint64_t>(hi);
    switch (count_plan(ulo, uhi).road) {
        case CountRoad::small:
        case CountRoad::counts: return prime_pi(hi) - prime_pi(lo - 1);
        case CountRoad::steps: return stepped_count(ulo, uhi);
        case CountRoad::sieve: break;
    }
    if (uhi < library_height && library_count_seconds(ulo, uhi) * core_count() < in_session_seconds)
        return library_count(ulo, uhi);
    return threaded_count(ulo, uhi);
}

namespace {

// The bytes that the library's iterator holds over [from, stop], roughly: 8 for every
// sieving prime with a multiple in the span, that is every prime up to the root or the
// span, whichever is less, and from there on about one in (prime / span) of them.
double iterator_bytes(std::uint64_t from, std::uint64_t stop) {
    const double root = std::sqrt(static_cast<double>(stop));
    const double span = static_cast<double>(stop - from) + 1;
    const double below = std::max(std::min(root, span), 3.0);
    double primes = below / std::log(below);
    if (root > below) primes += span * std::log(std::log(root) / std::log(below));
    return 8 * primes;
}

// Above library_height the iterator, several times faster than the streamed sieve, is
// taken when what it holds stays moderate and the memory limits leave it room twice over.
bool iterator_fits(std::uint64_t from, std::uint64_t stop) {
    if (stop < library_height) return true;
    constexpr double mib = 1 << 20;
    const double bytes = iterator_bytes(from, stop);
    if (bytes > 256 * mib) return false;
    const std::optional<std::uint64_t> headroom = memory_headroom();
    return !headroom || static_cast<double>(*headroom) >= 2 * bytes + 64 * mib;
}

}  // namespace

struct PrimeRun::Road {
    enum class Kind { steps, library, streamed } kind;
    std::uint64_t last = 0;  // steps: the last prime handed out (or from - 1)
    primesieve::iterator library;
    std::unique_ptr<StreamedSieve> streamed;
    std::uint64_t segment_span = 0;
    std::uint64_t from = 0, stop_hint = 0;  // for the status line's fraction
};

namespace {

// The road holds the library's iterator, which needs the library started.
std::unique_ptr<PrimeRun::Road> new_road() {
    start_counting_libraries();
    return std::make_unique<PrimeRun::Road>();
}

}  // namespace

PrimeRun::PrimeRun(std::uint64_t from, std::uint64_t stop_hint) : road_(new_road()) {
    Road& r = *road_;
    stop_hint = std::max(stop_hint, from);
    r.from = from;
    r.stop_hint = stop_hint;
    const bool few = stop_hint - from < step_span || step_seconds(from, stop_hint) < sieve_seconds(from, stop_hint);
    if (few && from > small_prime_limit) {
        r.kind = Road::Kind::steps;
        r.last = from - 1;
    } else if (iterator_fits(from, stop_hint)) {
        r.kind = Road::Kind::library;
        r.library.jump_to(from, stop_hint);
    } else {
        r.kind = Road::Kind::streamed;
        r.streamed = std::make_unique<StreamedSieve>(from);
        if (from <= 2) r.last = 2;  // 2 first, then the odd numbers
        r.segment_span = std::min<std::uint64_t>(streamed_segment, std::bit_ceil(stop_hint - from + 1));
    }
}

PrimeRun::~PrimeRun() = default;

std::size_t PrimeRun::fill(std::int64_t* out, std::size_t most, std::uint64_t last) {
    std::size_t n = 0;
    while (n < most) {
        const std::uint64_t p = next();
        if (p == 0 || p > last) break;
        out[n++] = static_cast<std::int64_t>(p);
    }
    return n;
}

std::uint64_t PrimeRun::next() {
    Road& r = *road_;
    switch (r.kind) {
        case Road::Kind::steps:
            if (r.last >= largest_prime_below_2_63) return 0;
            r.last = next_prime_above(r.last);
            return r.last;
        case Road::Kind::library: {
            const std::uint64_t p = r.library.next_prime();
            return p > largest_prime_below_2_63 ? 0 : p;
        }
        case Road::Kind::streamed:
            if (r.last == 2) {
                r.last = 0;
                return 2;
            }
            for (;;) {
                if (const std::uint64_t p = r.streamed->next_prime(); p != 0) return p;
                // The segment's sieving is this part of the run up to the hint.
                const double from = static_cast<double>(r.streamed->next_low() - r.from);
                const progress::WorkPart part(from, from + static_cast<double>(r.segment_span),
                                              static_cast<double>(r.stop_hint - r.from) + 1);
                if (!r.streamed->next_segment(r.segment_span)) return 0;
                r.segment_span = std::min(streamed_segment, 2 * r.segment_span);
            }
    }
    return 0;
}

std::string prime_pi_limit() {
    start_counting_libraries();
    return primecount::get_max_x();
}

double prime_pi_decimal_seconds(double x) { return x < 2 ? 0 : 0.005 + 1.75 * std::pow(x / 1e15, 0.6); }

std::string prime_pi_decimal(const std::string& x) {
    start_counting_libraries();
    const double height = std::strtod(x.c_str(), nullptr);
    const progress::ExpectedCount expected(height, false, prime_pi_decimal_seconds(height));
    const std::string count = with_fewer_threads_on_failure([&x] { return primecount::pi(x); });
    if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos) throw IsolatedWorkFailed{};
    return count;
}

namespace {

// Counting in a child on every core, the library's counter stopped with the child.
std::uint64_t library_count_in_child(const std::function<std::uint64_t()>& count, double seconds, double height) {
    if (seconds < in_session_seconds) {
        primesieve::set_num_threads(1);
        return count();
    }
    const progress::ExpectedCount expected(height, false, seconds);
    const std::string text = with_fewer_threads_on_failure([&count] {
        primesieve::set_num_threads(static_cast<int>(core_count()));
        return std::to_string(count());
    });
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) throw IsolatedWorkFailed{};
    return std::stoull(text);
}

}  // namespace

double count_primes_below_2_64_seconds(std::uint64_t lo, std::uint64_t hi) {
    return hi < lo ? 0 : library_count_seconds(lo, hi);
}

std::uint64_t count_primes_below_2_64(std::uint64_t lo, std::uint64_t hi) {
    start_counting_libraries();
    if (hi < lo) return 0;
    return library_count_in_child([lo, hi] { return primesieve::count_primes(lo, hi); },
                                  count_primes_below_2_64_seconds(lo, hi), static_cast<double>(hi));
}

double count_prime_tuples_seconds(std::uint64_t lo, std::uint64_t hi) {
    return hi < lo ? 0 : 1.5 * library_count_seconds(lo, hi);
}

std::uint64_t count_prime_tuples(int k, std::uint64_t lo, std::uint64_t hi) {
    start_counting_libraries();
    if (hi < lo) return 0;
    using Counter = std::uint64_t (*)(std::uint64_t, std::uint64_t);
    constexpr Counter counters[] = {primesieve::count_twins, primesieve::count_triplets, primesieve::count_quadruplets,
                                    primesieve::count_quintuplets, primesieve::count_sextuplets};
    const Counter counter = counters[std::clamp(k, 2, 6) - 2];
    return library_count_in_child([counter, lo, hi] { return counter(lo, hi); }, count_prime_tuples_seconds(lo, hi),
                                  static_cast<double>(hi));
}
