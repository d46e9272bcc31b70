#include "primes/zz_primes.h"

#include "primes/flint_integer.h"
#include "primes/pari_library.h"
#include "primes/pari_factoring.h"
#include "primes/prime_math.h"
#include "primes/wide_math.h"
#include "primes/zz_native.h"
#include "runtime/isolated_call.h"
#include "runtime/memory_headroom.h"
#include "runtime/progress.h"
#include "runtime/scratch_directory.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Small factors are divided out in the session; what is left goes to PARI or FLINT.
constexpr long trial_limit = 1 << 16;

// The primes below trial_limit, sieved here in microseconds: small_primes() would start the
// counting libraries and sieve to 2^20 first, a few milliseconds of a wide factorisation
// that needs neither.
const std::vector<std::uint32_t>& trial_primes() {
    static const std::vector<std::uint32_t> primes = [] {
        std::vector<std::uint8_t> composite(trial_limit / 2);  // the odd numbers 2i + 1
        std::vector<std::uint32_t> found{2};
        for (std::size_t i = 1; i < composite.size(); ++i) {
            if (composite[i] != 0) continue;
            const std::size_t p = 2 * i + 1;
            found.push_back(static_cast<std::uint32_t>(p));
            for (std::size_t j = p * p / 2; j < composite.size(); j += p) composite[j] = 1;
        }
        return found;
    }();
    return primes;
}


std::vector<ZZPrimePower> parse_prime_powers(const std::string& text) {
    std::vector<ZZPrimePower> result;
    std::istringstream lines(text);
    std::string prime;
    long exponent = 0;
    while (lines >> prime >> exponent) result.push_back({NTL::conv<NTL::ZZ>(prime.c_str()), exponent});
    return result;
}

// Whether `factors` are a factorisation of n into factors above 1 (their primality is the
// library's proof).
bool multiplies_to(const std::vector<ZZPrimePower>& factors, const NTL::ZZ& n) {
    NTL::ZZ product(1);
    for (const ZZPrimePower& f : factors) {
        if (f.prime <= 1 || f.exponent < 1 || f.exponent > NTL::NumBits(n)) return false;
        product *= NTL::power(f.prime, f.exponent);
    }
    return !factors.empty() && product == n;
}

// The cores this process may run on: those of its affinity mask (`taskset -c 0` leaves
// one, where the machine's count would say two and FLINT's threads would take turns on
// the one core), else the machine's.
int usable_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The decimal digits of n > 0, for the status line: the estimate from its bits, one less
// when n is below the power of ten that the estimate starts at.
long decimal_digits(const NTL::ZZ& n) {
    const long estimate = static_cast<long>(static_cast<double>(NTL::NumBits(n)) * 0.30102999566398120) + 1;
    return n < NTL::power(NTL::ZZ(10), estimate - 1) ? estimate - 1 : estimate;
}

// FLINT's thread pool waits for ever for a thread that could not start, as when its stack
// does not fit under an address-space limit: more threads than one only where the limit
// leaves room for each one's stack (the stack limit, 8 MiB by default) beside the work.
int flint_threads_that_fit() {
    const int cores = usable_cores();
    const std::optional<std::uint64_t> headroom = memory_headroom();
    if (!headroom) return cores;
    rlimit stack{};
    const std::uint64_t stack_bytes =
        ::getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY ? stack.rlim_cur : std::uint64_t{64} << 20;
    const std::uint64_t per_thread = stack_bytes + (std::uint64_t{16} << 20);
    if (*headroom < flint_headroom + per_thread) return 1;
    return static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(cores), (*headroom - flint_headroom) / per_thread));
}

// Up to this size PARI's quadratic sieve, on one core, answers sooner than FLINT's on two:
// at 40 digits in a third of the time, at 50 about as soon; above, FLINT's threads win.
constexpr long pari_bits = 166;  // 50 digits
// With one core to run on, PARI's sieve wins further: on a product of two primes of 30
// digits 2.2 s against FLINT's 2.6 s, of 35 digits 22 s against 30 s (processor times,
// `taskset -c 0`, on a machine shared with other builds). Measured up to 70 digits.
constexpr long pari_bits_one_core = 233;  // 70 digits


}  // namespace

std::vector<ZZPrimePower> pari_factor_in_library(const NTL::ZZ& n) {
    const std::string text = run_isolated([&n] {
        // PARI reports its errors on standard error before it ends the process: the session's
        // status line is there.
        const int null_device = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null_device < 0 || ::dup2(null_device, STDERR_FILENO) < 0) throw IsolatedWorkFailed{};
        const PariCalls* calls = pari();
        if (calls == nullptr) throw IsolatedWorkFailed{};
        *calls->cb_pari_err_recover = [](long) { ::_exit(8); };
        constexpr unsigned long default_values = 4;  // INIT_DFTm: the library's defaults set
        const std::string digits = decimal(n);
        calls->pari_init_opts(pari_stack_bytes, pari_prime_limit(digits.size()), default_values);
        calls->gp_read_str(pari_proof_setting);
        return pari_matrix_digits(calls->GENtostr(calls->gp_read_str(pari_factor_expression(digits).c_str())));
    }, "factoring");
    std::vector<ZZPrimePower> result = parse_prime_powers(text);
    if (!multiplies_to(result, n)) throw IsolatedWorkFailed{};
    return result;
}

std::vector<ZZPrimePower> pari_factor_by_program(const NTL::ZZ& n, const std::string& program) {
    std::vector<ZZPrimePower> result =
        parse_prime_powers(run_isolated_program({program, decimal(n), std::to_string(::getpid())}, "factoring"));
    if (!multiplies_to(result, n)) throw IsolatedWorkFailed{};
    return result;
}

std::vector<ZZPrimePower> pari_factor_by_kept_program(const NTL::ZZ& n, const std::string& program, KeptPari& kept) {
    const std::string digits = decimal(n);
    // The program sieves its primes once, for the longest number it was started for.
    if (!kept.program.running() || pari_prime_limit(digits.size()) > pari_prime_limit(kept.largest_digits)) {
        kept.program.start({program, "-", std::to_string(::getpid()), std::to_string(digits.size())});
        kept.largest_digits = digits.size();
    }
    std::vector<ZZPrimePower> result = parse_prime_powers(kept.program.ask(digits, "factoring"));
    if (!multiplies_to(result, n)) {
        kept.program.stop();
        throw IsolatedWorkFailed{};
    }
    return result;
}

std::vector<ZZPrimePower> pari_factor(const NTL::ZZ& n) {
    if (const std::string* program = pari_program()) return pari_factor_by_program(n, *program);
    return pari_factor_in_library(n);
}

// The factorisation of n (> 1, no factor below trial_limit, not prime) by FLINT, in a
// child process: "prime exponent" lines.
std::vector<ZZPrimePower> flint_factor(const NTL::ZZ& n) {
    if (flint_may_run_here()) flint();  // opened here, the children inherit it
    const ScratchDirectory scratch;
    const progress::ExpectedFactoring expected(decimal_digits(n));
    const std::string text = run_isolated([&n, &scratch] {
        // Where the quadratic sieve writes its file: ours, removed whatever the child's end.
        if (!scratch.path.empty() && ::chdir(scratch.path.c_str()) != 0) throw IsolatedWorkFailed{};
        const FlintCalls& f = flint();
        // The quadratic sieve collects relations on every core: a 60-digit number with two
        // 30-digit factors takes about a quarter less time on two.
        const int threads = flint_threads_that_fit();
        if (threads > 1) f.flint_set_num_threads(threads);
        FlintInteger value(n);
        fmpz_factor_t factors;
        f.fmpz_factor_init(factors);
        f.fmpz_factor(factors, value.value);
        std::string lines;
        for (slong i = 0; i < factors->num; ++i) {
            char* digits = f.fmpz_get_str(nullptr, 10, factors->p + i);
            lines += digits;
            f.flint_free(digits);
            lines += ' ';
            lines += std::to_string(factors->exp[i]);
            lines += '\n';
        }
        f.fmpz_factor_clear(factors);
        return lines;
    }, "factoring");
    std::vector<ZZPrimePower> result = parse_prime_powers(text);
    if (result.empty()) throw IsolatedWorkFailed{};
    return result;
}

namespace {

// n > 1 without a factor below trial_limit: PARI where it is quicker (by size and by the
// cores this process may use) and present, through the kept program when there is one (it
// proves a prime n itself, in the same child); FLINT otherwise or when PARI fails.
std::vector<ZZPrimePower> library_factor(const NTL::ZZ& n, KeptPari* kept) {
    if (NTL::NumBits(n) <= (usable_cores() > 1 ? pari_bits : pari_bits_one_core)) {
        try {
            const progress::ExpectedFactoring expected(decimal_digits(n));
            const std::string* program = pari_program();
            if (kept != nullptr && program != nullptr) return pari_factor_by_kept_program(n, *program, *kept);
            return pari_factor(n);
        } catch (const IsolatedWorkFailed&) {
        }
    }
    if (zz_is_prime(n)) return {{n, 1}};
    return flint_factor(n);
}

// Pollard-Brent's steps on a piece of 65 to 128 bits before the libraries take it: about
// what the libraries' answer costs. A step takes about 36 ns of a core here (2^16 steps
// 2.4 ms, enough for most factors of up to 32 bits); PARI's program, kept running,
// answers a hard number of 96 bits in a few milliseconds, and when it must be started for
// the number, 10 ms more. On 3000 random numbers between 2^64 and 2^96 the stream took
// 2.4 s of a core with 2^14 steps, 2.6 s with 2^16, 4.0 s with 2^18 and 7.0 s with 2^20
// (processor times, on a machine shared with other builds), coreutils' factor 14.8 s.
constexpr std::uint64_t steps_before_kept_pari = std::uint64_t{1} << 16;
constexpr std::uint64_t steps_before_library = std::uint64_t{1} << 18;

// The prime powers of n > 1 without a factor below trial_limit, primes in any order and
// possibly repeated: up to 128 bits what split_u128 finds in the session, each probable
// prime proven and each piece left over factored by the libraries; beyond, the libraries.
void factor_rest(const NTL::ZZ& n, KeptPari* kept, std::vector<ZZPrimePower>& result) {
    if (NTL::NumBits(n) > 128) {
        for (ZZPrimePower& f : library_factor(n, kept)) result.push_back(std::move(f));
        return;
    }
    const std::uint64_t budget = kept != nullptr ? steps_before_kept_pari : steps_before_library;
    for (const WidePiece& piece : split_u128(zz_to_u128(n), budget)) {
        NTL::ZZ value = zz_from_u128(piece.value);
        if (piece.verdict == WideVerdict::prime ||
            (piece.verdict == WideVerdict::probable_prime && zz_is_prime(value))) {
            result.push_back({std::move(value), 1});
            continue;
        }
        for (ZZPrimePower& f : library_factor(value, kept)) result.push_back(std::move(f));
    }
}

// The prime factorisation of n >= 1, primes increasing, with `kept` for PARI's program
// when the caller keeps one.
std::vector<ZZPrimePower> factor_with(const NTL::ZZ& n, KeptPari* kept) {
    std::vector<ZZPrimePower> found;
    NTL::ZZ rest = n;
    for (const std::uint32_t p : trial_primes()) {
        if (rest == 1) break;
        long exponent = 0;
        while (NTL::rem(rest, static_cast<long>(p)) == 0) {
            NTL::div(rest, rest, static_cast<long>(p));
            ++exponent;
        }
        if (exponent != 0) found.push_back({NTL::conv<NTL::ZZ>(static_cast<long>(p)), exponent});
    }
    if (rest == 1) return found;
    if (const std::optional<std::uint64_t> small = zz_to_u64(rest)) {
        for (const PrimePower& f : factorize_u64(*small)) found.push_back({zz_from_u64(f.prime), f.exponent});
        return found;
    }
    factor_rest(rest, kept, found);
    std::sort(found.begin(), found.end(), [](const ZZPrimePower& a, const ZZPrimePower& b) { return a.prime < b.prime; });
    std::vector<ZZPrimePower> result;
    for (ZZPrimePower& f : found) {
        if (!result.empty() && result.back().prime == f.prime)
            result.back().exponent += f.exponent;
        else
            result.push_back(std::move(f));
    }
    return result;
}

}  // namespace

std::vector<ZZPrimePower> library_factor(const NTL::ZZ& n) { return library_factor(n, nullptr); }

bool zz_is_prime(const NTL::ZZ& n) {
    if (const std::optional<std::uint64_t> small = zz_to_u64(n)) return is_prime_u64(*small);
    if (NTL::NumBits(n) <= 128) {
        const WideVerdict verdict = wide_prime_verdict(zz_to_u128(n));
        if (verdict != WideVerdict::probable_prime) return verdict == WideVerdict::prime;
    }
    auto prove = [&n] {
        FlintInteger value(n);
        return flint().fmpz_is_prime(value.value) == 1;
    };
    if (flint_may_run_here()) return prove();
    const std::string answer = run_isolated([&prove] { return std::string(prove() ? "1" : "0"); }, "primality");
    if (answer != "0" && answer != "1") throw IsolatedWorkFailed{};
    return answer == "1";
}

std::vector<ZZPrimePower> zz_factor(const NTL::ZZ& n) { return factor_with(n, nullptr); }

std::vector<ZZPrimePower> zz_factor(const NTL::ZZ& n, KeptPari& kept) { return factor_with(n, &kept); }

NTL::ZZ zz_smallest_prime_factor(const NTL::ZZ& n) {
    for (const std::uint32_t p : trial_primes()) {
        if (NTL::conv<NTL::ZZ>(static_cast<long>(p)) > n) break;
        if (NTL::rem(n, static_cast<long>(p)) == 0) return NTL::conv<NTL::ZZ>(static_cast<long>(p));
    }
    if (zz_is_prime(n)) return n;
    if (const std::optional<std::uint64_t> small = zz_to_u64(n)) return zz_from_u64(smallest_prime_factor_u64(*small));
    std::vector<ZZPrimePower> factors;
    factor_rest(n, nullptr, factors);
    return std::min_element(factors.begin(), factors.end(), [](const ZZPrimePower& a, const ZZPrimePower& b) {
               return a.prime < b.prime;
           })->prime;
}
