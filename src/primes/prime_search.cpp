#include "primes/prime_search.h"

#include "primes/flint_integer.h"
#include "primes/prime_math.h"
#include "primes/wide_math.h"
#include "primes/zz_native.h"
#include "runtime/isolated_call.h"
#include "runtime/memory_headroom.h"
#include "runtime/progress.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t largest_prime_below_2_64 = 18446744073709551557ULL;


// A proof of more bits than this may take long (APR-CL): it runs in a child process,
// which Ctrl-C stops at once and whose wait the status line shows.
constexpr long proof_in_session_bits = 320;

// Below miller_rabin_13_bound (about 3.3 * 10^24) Miller-Rabin to the 13 prime bases up
// to 41 is a proof, and far quicker than FLINT's beyond 64 bits.
bool below_strong_bases_bound(const NTL::ZZ& n) {
    return NTL::NumBits(n) <= 128 && zz_to_u128(n) < miller_rabin_13_bound;
}

// Whether n, above 2^64 and below miller_rabin_13_bound, is prime.
bool prime_by_strong_bases(const NTL::ZZ& n) { return wide_prime_verdict(zz_to_u128(n)) == WideVerdict::prime; }

// The sieving primes, below 2^18; a sieve takes those up to the bound of its chunk.
constexpr std::uint32_t sieve_prime_limit = std::uint32_t{1} << 18;

const std::vector<std::uint32_t>& sieve_primes() {
    static const std::vector<std::uint32_t> primes = [] {
        std::vector<std::uint8_t> composite(sieve_prime_limit);
        std::vector<std::uint32_t> found;
        for (std::uint32_t i = 2; i < sieve_prime_limit; ++i) {
            if (composite[i] != 0) continue;
            found.push_back(i);
            for (std::uint64_t j = std::uint64_t{i} * i; j < sieve_prime_limit; j += i) composite[j] = 1;
        }
        return found;
    }();
    return primes;
}

// How far to sieve before testing: a test of a wide number costs much more than the
// remainders of its start by more primes, and a long chunk pays those remainders once.
std::uint32_t sieve_bound(long bits, std::uint64_t chunk) {
    if (bits <= 128) return chunk >= (1u << 16) ? 1u << 16 : 1u << 12;
    if (bits <= 512) return 1u << 15;
    return sieve_prime_limit;
}

// Marks in `composite` (one byte per number start + i, i < its size) every number with
// a prime factor up to `bound`; start must exceed bound, so no sieving prime is marked
// as its own multiple.
void sieve_chunk(const NTL::ZZ& start, std::uint32_t bound, std::vector<std::uint8_t>& composite) {
    std::fill(composite.begin(), composite.end(), 0);
    const std::size_t length = composite.size();
    for (const std::uint32_t p : sieve_primes()) {
        if (p > bound) break;
        const long r = NTL::rem(start, static_cast<long>(p));
        for (std::size_t i = r == 0 ? 0 : p - static_cast<std::size_t>(r); i < length; i += p) composite[i] = 1;
    }
}


// The test of one number wider than 64 bits, held in `value`, in the session or, when
// memory is short or a long proof lies ahead, in a child process. FLINT's proof answers 1
// (proven prime), 0 (composite) or, should it fail to decide, something else: the
// command is then abandoned rather than answered wrongly.
bool wide_is_prime(const fmpz_t value, long bits, Certainty certainty) {
    const FlintCalls& f = flint();
    const bool here = flint_may_run_here();
    const auto decide = [](int answer) {
        if (answer != 0 && answer != 1) throw IsolatedWorkFailed{};
        return answer == 1;
    };
    const auto in_child = [](const std::function<int()>& test, const char* what) {
        const std::string answer = run_isolated([&test] { return std::to_string(test()); }, what);
        return answer == "0" || answer == "1" ? answer[0] - '0' : -1;
    };
    const auto bpsw = [&f, value] { return f.fmpz_is_probabprime_BPSW(value); };
    if (!decide(here ? bpsw() : in_child(bpsw, "testing"))) return false;
    if (certainty == Certainty::probable) return true;
    const auto prove = [&f, value] { return f.fmpz_is_prime(value); };
    return decide(here && bits <= proof_in_session_bits ? prove() : in_child(prove, "primality"));
}

// Each number of a chunk of numbers [start, start + size), its small factors sieved out,
// tested in turn.
class SievedChunk {
public:
    void load(const NTL::ZZ& start, std::uint64_t size, std::uint32_t bound) {
        start_ = start;
        composite_.assign(size, 0);
        sieve_chunk(start, bound, composite_);
        start_u64_ = zz_to_u64(start);
        bits_ = NTL::NumBits(start) + 1;
        wide_ = !start_u64_ || *start_u64_ > ~std::uint64_t{0} - size;
        below_strong_bases_bound_ = wide_ && below_strong_bases_bound(start + static_cast<long>(size));
        if (wide_) {
            if (!base_) base_ = std::make_unique<FlintInteger>();
            base_->set(start);
        }
        at_ = 0;
    }

    // The offset of the next prime of the chunk, from its start upwards; nothing when
    // none is left.
    std::optional<std::uint64_t> next_prime(Certainty certainty) {
        while (at_ < composite_.size()) {
            const std::uint64_t i = at_++;
            if (composite_[i] != 0) continue;
            report(i);  // a clock read at most: cheap beside any test
            if (is_prime_at(i, certainty)) return i;
        }
        return std::nullopt;
    }

    // The offset of the previous prime of the chunk, from its end downwards.
    std::optional<std::uint64_t> previous_prime(Certainty certainty) {
        while (at_ < composite_.size()) {
            const std::uint64_t i = composite_.size() - 1 - at_++;
            if (composite_[i] != 0) continue;
            report(composite_.size() - 1 - i);
            if (is_prime_at(i, certainty)) return i;
        }
        return std::nullopt;
    }

    const NTL::ZZ& start() const { return start_; }

    // Where the chunk stands in the numbers of the whole search, for the status line;
    // without it the line shows the time only.
    void place_in(double from, double total) {
        progress_from_ = from;
        progress_total_ = total;
    }

private:
    void report(std::uint64_t done) {
        if (progress_total_ > 0)
            progress::checkpoint("testing", progress_from_ + static_cast<double>(done), progress_total_);
        else {
            throw_if_interrupted();
            progress::report_elapsed("testing");
        }
    }

    bool is_prime_at(std::uint64_t i, Certainty certainty) {
        if (!wide_) return is_prime_u64(*start_u64_ + i);
        if (below_strong_bases_bound_) return prime_by_strong_bases(start_ + NTL::conv<NTL::ZZ>(static_cast<long>(i)));
        if (!value_) value_ = std::make_unique<FlintInteger>();
        flint().fmpz_add_ui(value_->value, base_->value, i);
        return wide_is_prime(value_->value, bits_, certainty);
    }

    NTL::ZZ start_;
    std::vector<std::uint8_t> composite_;
    std::optional<std::uint64_t> start_u64_;
    long bits_ = 0;
    bool wide_ = false;
    bool below_strong_bases_bound_ = false;  // the 13 bases decide each number exactly
    std::unique_ptr<FlintInteger> base_, value_;
    std::uint64_t at_ = 0;
    double progress_from_ = 0, progress_total_ = 0;
};

// Chunks for the primes next to n: a few expected gaps (about 0.7 per bit) long.
std::uint64_t neighbour_chunk(long bits) { return std::max<std::uint64_t>(512, 16 * static_cast<std::uint64_t>(bits)); }

}  // namespace

bool is_probable_prime(const NTL::ZZ& n) {
    if (const std::optional<std::uint64_t> small = zz_to_u64(n)) return is_prime_u64(*small);
    if (NTL::sign(n) < 0) return false;
    if (!flint_may_run_here()) {
        const std::string answer = run_isolated(
            [&n] {
                FlintInteger value(n);
                return std::string(flint().fmpz_is_probabprime_BPSW(value.value) == 1 ? "1" : "0");
            },
            "testing");
        if (answer != "0" && answer != "1") throw IsolatedWorkFailed{};
        return answer == "1";
    }
    FlintInteger value(n);
    return flint().fmpz_is_probabprime_BPSW(value.value) == 1;
}

bool is_prime_as(const NTL::ZZ& n, Certainty certainty) {
    if (const std::optional<std::uint64_t> small = zz_to_u64(n)) return is_prime_u64(*small);
    if (NTL::sign(n) < 0) return false;
    if (NTL::rem(n, 2) == 0) return false;
    if (below_strong_bases_bound(n)) return prime_by_strong_bases(n);
    FlintInteger value(n);
    return wide_is_prime(value.value, NTL::NumBits(n), certainty);
}

NTL::ZZ prime_after(const NTL::ZZ& n, Certainty certainty) {
    if (const std::optional<std::uint64_t> small = zz_to_u64(n); small && *small < largest_prime_below_2_64)
        return zz_from_u64(next_prime_above(*small));
    const long bits = NTL::NumBits(n) + 1;
    const std::uint64_t size = neighbour_chunk(bits);
    SievedChunk chunk;
    for (NTL::ZZ start = n + 1;; start += static_cast<long>(size)) {
        chunk.load(start, size, sieve_bound(bits, size));
        if (const std::optional<std::uint64_t> at = chunk.next_prime(certainty))
            return start + NTL::conv<NTL::ZZ>(static_cast<long>(*at));
        progress::report_elapsed("testing");
    }
}

std::optional<NTL::ZZ> prime_before(const NTL::ZZ& n, Certainty certainty) {
    if (n <= 2) return std::nullopt;
    const NTL::ZZ two_64 = NTL::power2_ZZ(64);
    if (n == two_64) return zz_from_u64(largest_prime_below_2_64);
    if (n < two_64) return zz_from_u64(prime_below(*zz_to_u64(n)));
    const long bits = NTL::NumBits(n);
    const std::uint64_t size = neighbour_chunk(bits);
    SievedChunk chunk;
    // Chunks [end - size, end) downwards, none below 2^64: the last prime below 2^64 ends it.
    for (NTL::ZZ end = n; end > two_64;) {
        NTL::ZZ start = end - static_cast<long>(size);
        if (start < two_64) start = two_64;
        const long length = NTL::conv<long>(end - start);
        chunk.load(start, static_cast<std::uint64_t>(length), sieve_bound(bits, size));
        if (const std::optional<std::uint64_t> at = chunk.previous_prime(certainty))
            return start + NTL::conv<NTL::ZZ>(static_cast<long>(*at));
        end = start;
        progress::report_elapsed("testing");
    }
    return zz_from_u64(largest_prime_below_2_64);
}

// Chunks of a window: long enough that the remainders of each start by the sieving
// primes are a small part of the work, short enough to be a few hundred kB.
constexpr std::uint64_t window_chunk = std::uint64_t{1} << 18;

struct PrimeWindow::State {
    NTL::ZZ next_start, hi, lo;
    Certainty certainty;
    SievedChunk chunk;
    bool loaded = false;
    double total = 0;
};

PrimeWindow::PrimeWindow(const NTL::ZZ& lo, const NTL::ZZ& hi, Certainty certainty)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.lo = std::max(lo, NTL::conv<NTL::ZZ>(static_cast<long>(window_floor)));
    s.next_start = s.lo;
    s.hi = hi;
    s.certainty = certainty;
    s.total = NTL::conv<double>(hi - s.lo) + 1;
}

PrimeWindow::~PrimeWindow() = default;

bool PrimeWindow::next(NTL::ZZ& prime) {
    State& s = *state_;
    for (;;) {
        if (s.loaded) {
            if (const std::optional<std::uint64_t> at = s.chunk.next_prime(s.certainty)) {
                prime = s.chunk.start() + NTL::conv<NTL::ZZ>(static_cast<long>(*at));
                return true;
            }
        }
        if (s.next_start > s.hi) return false;
        progress::checkpoint("testing", NTL::conv<double>(s.next_start - s.lo), s.total);
        const NTL::ZZ left = s.hi - s.next_start + 1;
        const std::uint64_t size = left < static_cast<long>(window_chunk) ? NTL::conv<long>(left) : window_chunk;
        s.chunk.load(s.next_start, size, sieve_bound(NTL::NumBits(s.hi), window_chunk));
        s.chunk.place_in(NTL::conv<double>(s.next_start - s.lo), s.total);
        s.loaded = true;
        s.next_start += static_cast<long>(size);
    }
}

double prime_window_seconds(double height, double span, Certainty certainty) {
    const double bits = std::max(std::log2(std::max(height, 2.0)), 1.0);
    // Survivors of the sieve: e^-gamma / ln(bound) of the numbers (Mertens).
    const double bound = bits <= 128 ? 65536.0 : bits <= 512 ? 32768.0 : 262144.0;
    const double survivors = 0.5615 / std::log(bound);
    const double test = bits <= 64 ? 2e-7 : 1.5e-6 * std::pow(bits / 100, 2.2);
    double per_number = 3e-9 + survivors * test;
    if (certainty == Certainty::proven && bits > 64)
        per_number += 2e-5 * std::pow(bits / 100, 4) / (bits * std::log(2.0));
    return span * per_number;
}
