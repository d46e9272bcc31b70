// `make bench`: scripted sessions through the real program, each next to an anchor doing the
// same work, run alternately in one invocation. Prints one table: workload, primecalc
// median, anchor median, ratio, primecalc peak memory, and the target.
//
// The anchors are the strongest public tools for each job, from Debian, on equal threads:
// `primecount` and `primesieve` (both on the machine's two cores, as the program's counting
// children are), PARI/GP's `factor` and coreutils' `factor` (one thread each). Where the
// two sides use different numbers of cores, a row also measures both pinned to one core
// (`taskset -c 0`) and prints that ratio too. Listings are compared per prime written: both
// sides write the same primes. Home-made anchors and our own literal build stay as extra
// rows, named as what they are. A session with no anchor (a known answer that nothing else
// reaches as directly) has a target in seconds instead.
// Each run's output is checked for the known answer (or for the anchor's count), so a fast
// wrong program cannot pass. Heavy rows run once whatever `runs` says.
//
//   bench_runner PRIMECALC PRIMECALC_LITERAL ANCHOR_DIR [runs] [name]
//
// With `name` (or BENCH_ONLY=name in the environment), only the workloads whose name
// contains it run. With BENCH_MARKDOWN=file, the same rows also go to that file as a
// Markdown table headed by the date, the machine and the tools' versions, ready for
// bench/README.md. To add a row, add one entry to `workloads` below (a helper such as
// `count_row` or `factor_row` makes most of them).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Measure {
    double seconds = 0;
    long peak_kib = 0;
    std::size_t output_bytes = 0;
    std::string head;   // the first bytes of the output, for checks
    std::string tail;   // the last bytes of the output, for checks
    bool ok = true;
};

// Runs argv with `input` on standard input; the output is read and counted, keeping only
// its first and last 64 KiB.
Measure run(const std::vector<std::string>& argv, const std::string& input) {
    int to_child[2], from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) std::exit(2);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(to_child[0], 0);
        dup2(from_child[1], 1);
        close(to_child[0]); close(to_child[1]); close(from_child[0]); close(from_child[1]);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    if (!input.empty() && write(to_child[1], input.data(), input.size()) < 0) std::perror("write");
    close(to_child[1]);
    Measure m;
    static char buffer[1 << 20];
    constexpr std::size_t keep = 1 << 16;
    for (;;) {
        ssize_t n = read(from_child[0], buffer, sizeof buffer);
        if (n <= 0) break;
        if (m.head.size() < keep) m.head.append(buffer, std::min<std::size_t>(n, keep - m.head.size()));
        m.tail.append(buffer, static_cast<std::size_t>(n));
        if (m.tail.size() > 2 * keep) m.tail.erase(0, m.tail.size() - keep);
        m.output_bytes += static_cast<std::size_t>(n);
    }
    close(from_child[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peak_kib = usage.ru_maxrss;
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) != 127;
    return m;
}

struct Workload {
    std::string name;
    std::vector<std::string> program;   // argv of primecalc (or the literal build)
    std::string input;
    std::string expect;                 // must appear in primecalc's output
    std::vector<std::string> anchor;    // empty: no anchor, the limit is in seconds
    std::string anchor_expect;          // must appear in the anchor's output
    std::string target;
    // writer_bound: (primecalc's time - the anchor's write_seconds) / its search_seconds.
    enum Kind { time_ratio, rate_ratio, seconds, writer_bound } kind = time_ratio;
    double limit = 0;                   // time ratios <= limit; rate ratio >= limit; seconds <= limit
    double memory_limit = 0;            // peak memory ratio <= this, when set
    double memory_cap_mib = 0;          // primecalc's peak memory <= this many MiB, when set
    bool one_core = false;              // also both sides pinned to one core
    bool heavy = false;                 // tens of seconds a run: measured once
    int runs_at_least = 0;              // a few milliseconds a run: this many, whatever `runs` says
};

// The last number the anchor printed: a count that primecalc's output must show as well.
std::string last_number(const Measure& m) {
    std::size_t end = m.tail.find_last_of("0123456789");
    if (end == std::string::npos) return "";
    std::size_t start = m.tail.find_last_not_of("0123456789", end);
    return m.tail.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

std::vector<std::string> pinned(std::vector<std::string> argv) {
    argv.insert(argv.begin(), {"/usr/bin/taskset", "-c", "0"});
    return argv;
}

// `primecalc factor` reading 10^5 random 64-bit numbers from a file, next to coreutils'
// factor on the same file (both through sh, so that neither feeds on a pipe the runner
// fills). The last number, 2^64 - 1, checks both outputs.
Workload factor_standard_input_row(const std::string& primecalc) {
    const std::string numbers = "/tmp/primecalc_bench_factor_numbers.txt";
    if (FILE* file = std::fopen(numbers.c_str(), "w")) {
        std::uint64_t state = 0x9e3779b97f4a7c15u;  // splitmix64: the same numbers every run
        for (int i = 0; i < 100000 - 1; ++i) {
            std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
            std::fprintf(file, "%llu\n", static_cast<unsigned long long>(z ^ (z >> 31)));
        }
        std::fprintf(file, "18446744073709551615\n");
        std::fclose(file);
    }
    const std::string last = "18446744073709551615: 3 5 17 257 641 65537 6700417\n";
    return {"factor 1e5 random 64-bit numbers, stdin", {"/bin/sh", "-c", "exec " + primecalc + " factor < " + numbers},
            "", last, {"/bin/sh", "-c", "exec factor < " + numbers}, last, "<= 1.5x", Workload::time_ratio, 1.5};
}

// `primecalc factor` reading 3000 random numbers between 2^64 and 2^96 from a file, next
// to coreutils' factor on the same file: numbers that trial division and Pollard-Brent
// mostly finish, where a process per number would cost more than the factoring. The last
// number, 2^64 + 1, checks both outputs.
Workload factor_wide_stream_row(const std::string& primecalc) {
    const std::string numbers = "/tmp/primecalc_bench_factor_wide_numbers.txt";
    if (FILE* file = std::fopen(numbers.c_str(), "w")) {
        std::uint64_t state = 0x2545f4914f6cdd1du;  // splitmix64: the same numbers every run
        auto next = [&state] {
            std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
            return z ^ (z >> 31);
        };
        __extension__ typedef unsigned __int128 u128;
        for (int i = 0; i < 3000 - 1; ++i) {
            // 2^64 plus a random number below 2^96 - 2^64.
            const u128 span = (static_cast<u128>(1) << 96) - (static_cast<u128>(1) << 64);
            u128 n = ((static_cast<u128>(next()) << 64 | next()) % span) + (static_cast<u128>(1) << 64);
            char digits[40];
            int at = 40;
            digits[--at] = 0;
            do {
                digits[--at] = static_cast<char>('0' + static_cast<int>(n % 10));
                n /= 10;
            } while (n != 0);
            std::fprintf(file, "%s\n", digits + at);
        }
        std::fprintf(file, "18446744073709551617\n");
        std::fclose(file);
    }
    const std::string last = "18446744073709551617: 274177 67280421310721\n";
    return {"factor 3000 numbers in 2^64..2^96, stdin", {"/bin/sh", "-c", "exec " + primecalc + " factor < " + numbers},
            "", last, {"/bin/sh", "-c", "exec factor < " + numbers}, last, "<= 1x", Workload::time_ratio, 1.0};
}

// The value of `key=` in the anchor's output, 0 when absent.
double field(const Measure& m, const std::string& key) {
    const std::size_t at = m.tail.rfind(key + "=");
    return at == std::string::npos ? 0 : std::atof(m.tail.c_str() + at + key.size() + 1);
}

// The first line a shell command prints, without its line feed; "-" when it prints none.
std::string first_line_of(const std::string& command) {
    std::string line;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[512];
        if (std::fgets(buffer, sizeof buffer, pipe) != nullptr) line = buffer;
        pclose(pipe);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line.empty() ? "-" : line;
}

// Opens the Markdown report and writes its heading: when, on what, against which versions.
FILE* open_markdown_report(const char* path, const std::string& primecalc, int runs) {
    FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        std::perror(path);
        return nullptr;
    }
    std::fprintf(file, "Measured %s on %s (%s cores, %s), medians of %d alternating runs (heavy rows once).\n\n",
                 first_line_of("date -u '+%Y-%m-%d %H:%M UTC'").c_str(),
                 first_line_of("sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo").c_str(),
                 first_line_of("nproc").c_str(), first_line_of("uname -sr").c_str(), runs);
    std::fprintf(file, "Versions: %s; primecount %s; primesieve %s; gp %s; %s.\n\n",
                 first_line_of("'" + primecalc + "' --version").c_str(),
                 first_line_of("primecount --version | grep -o '[0-9][0-9.]*' | head -n 1").c_str(),
                 first_line_of("primesieve --version | grep -o '[0-9][0-9.]*' | head -n 1").c_str(),
                 first_line_of("echo 'print(version())' | gp -q -f").c_str(),
                 first_line_of("factor --version").c_str());
    std::fprintf(file, "| workload | primecalc | peak memory | anchor | ratio | target | verdict |\n");
    std::fprintf(file, "|---|---|---|---|---|---|---|\n");
    return file;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_runner PRIMECALC PRIMECALC_LITERAL ANCHOR_DIR [runs] [name]\n");
        return 2;
    }
    const std::string primecalc = argv[1], literal = argv[2], anchors = std::string(argv[3]) + "/";
    const int runs = argc > 4 ? std::atoi(argv[4]) : 3;
    const char* only_from_environment = std::getenv("BENCH_ONLY");
    const std::string only = argc > 5 ? argv[5] : only_from_environment != nullptr ? only_from_environment : "";
    const std::string primesieve = "/usr/bin/primesieve";
    const std::string primecount = "/usr/bin/primecount";

    // Menu 4, mode 2 or 3, from lo to hi, counted or listed; the anchor is the plain pass.
    auto concat_row = [&](int mode, const std::string& lo, const std::string& hi, const std::string& total, bool list) {
        const std::string m = std::to_string(mode);
        const std::string range = lo == "1" ? "1.." + std::string(hi == "10000000" ? "1e7" : "1e8") : "1e12..1e12+1e7";
        Workload w{"concat mode " + m + ", " + range + (list ? ", list" : ", count"),
                   {primecalc},
                   "2\n4\n" + m + "\n" + lo + "\n" + hi + "\n" + (list ? "0" : "1") + "\n0\n0\n",
                   total,
                   {anchors + "anchor_concat_bitmap", m, lo, hi, list ? "list" : "count"},
                   "qualifying=" + total.substr(1, total.size() - 2),
                   list ? "(t - write) <= 0.5x search" : "<= 0.5x",
                   list ? Workload::writer_bound : Workload::time_ratio,
                   0.5};
        return w;
    };

    // Menu 1 on n = p x q, two primes of the same length; the anchor is PARI/GP's factor
    // doing the same job, every factor proven prime (gp's default proves none), reading its
    // script from a file as primecalc reads its answers: no shell on either side.
    auto factor_row = [&](const std::string& n, const std::string& p, const std::string& q) {
        const std::string script = "/tmp/primecalc_bench_factor_" + n + ".gp";
        if (FILE* file = std::fopen(script.c_str(), "w")) {
            std::fprintf(file, "default(factor_proven, 1)\nprint(factor(%s))\nquit\n", n.c_str());
            std::fclose(file);
        }
        Workload w{"factor " + std::to_string(n.size()) + "-digit p x q (" + std::to_string(p.size()) + " digits each)",
                   {primecalc},
                   "2\n1\n" + n + "\n0\n0\n",
                   "(" + p + ") X (" + q + ")",
                   {"/usr/bin/gp", "-q", "-f", "-D", "parisizemax=1G", script},
                   "[" + p + ", 1; " + q + ", 1]",
                   "<= 2x",
                   Workload::time_ratio,
                   2.0};
        w.one_core = true;  // above 50 digits FLINT's quadratic sieve uses both cores, gp one
        w.heavy = p.size() >= 30;
        return w;
    };
    // A one-shot command against a gp script doing the same job (one thread each). With
    // `expect` empty, primecalc must print gp's last number alone on its line.
    auto gp_command_row = [&](const std::string& name, std::vector<std::string> command, const std::string& gp_code,
                              const std::string& expect, const std::string& anchor_expect, bool heavy) {
        const std::string script = "/tmp/primecalc_bench_" + std::to_string(std::hash<std::string>{}(name)) + ".gp";
        if (FILE* file = std::fopen(script.c_str(), "w")) {
            std::fprintf(file, "%s\nquit\n", gp_code.c_str());
            std::fclose(file);
        }
        command.insert(command.begin(), primecalc);
        Workload w{name,
                   command,
                   "",
                   expect,
                   {"/usr/bin/gp", "-q", "-f", "-D", "parisizemax=1G", script},
                   anchor_expect,
                   "<= 1x",
                   Workload::time_ratio,
                   1.0};
        w.heavy = heavy;
        return w;
    };
    // A one-shot command against primesieve or primecount printing the same count (both on
    // every core).
    auto counting_command_row = [&](const std::string& name, std::vector<std::string> command,
                                    std::vector<std::string> anchor, bool heavy) {
        command.insert(command.begin(), primecalc);
        Workload w{name, command, "", "", anchor, "", "<= 1x", Workload::time_ratio, 1.0};
        w.heavy = heavy;
        return w;
    };
    // The same on one core only, both sides pinned (a busy machine, or one factorisation
    // per core): the ratio the row is judged by.
    auto pinned_factor_row = [&](const std::string& n, const std::string& p, const std::string& q) {
        Workload w = factor_row(n, p, q);
        w.name = "factor " + std::to_string(n.size()) + "-digit p x q, one core";
        w.program = pinned(w.program);
        w.anchor = pinned(w.anchor);
        w.target = "<= 1x";
        w.limit = 1.0;
        w.one_core = false;
        return w;
    };

    // Menu 3, count only, [lo, lo + span], against primesieve counting the same interval on
    // both cores; the answer must be the anchor's count. The program counts an interval in
    // one thread (its children count on both), hence the second figure on one core.
    auto count_row = [&](const std::string& lo_name, const std::string& lo, const std::string& span_name,
                         const std::string& hi) {
        Workload w{"bounds " + lo_name + ".." + lo_name + "+" + span_name + ", count",
                   {primecalc},
                   "2\n3\n" + lo + "\n" + hi + "\n1\n0\n",
                   "",
                   {primesieve, lo, hi, "--count", "--threads=2", "-q"},
                   "",
                   "<= 1x",
                   Workload::time_ratio,
                   1.0};
        w.one_core = true;
        w.heavy = lo.size() > 16;
        return w;
    };

    const std::vector<Workload> workloads = {
        // The n-th prime and pi(x) against primecount on both cores.
        {"listing =100000000", {primecalc}, "2\n2\n=100000000\n0\n0\n", "[ 100000000 : 2038074743 ]",
         {primecount, "1e8", "--nth-prime", "--threads=2"}, "2038074743", "<= 1x", Workload::time_ratio, 1.0},
        {"listing =1000000000000", {primecalc}, "2\n2\n=1000000000000\n0\n0\n",
         "[ 1000000000000 : 29996224275833 ]", {primecount, "1e12", "--nth-prime", "--threads=2"}, "29996224275833",
         "<= 1x, <= 128 MiB", Workload::time_ratio, 1.0, 0, 128},
        {"bounds 1..1e10, count", {primecalc}, "2\n3\n1\n10000000000\n1\n0\n", " 455052511 ",
         {primecount, "1e10", "--threads=2"}, "455052511", "<= 1x", Workload::time_ratio, 1.0},
        {"bounds 1..1e15, count", {primecalc}, "2\n3\n1\n1000000000000000\n1\n0\n", " 29844570422669 ",
         {primecount, "1e15", "--threads=2"}, "29844570422669", "<= 1x, <= 128 MiB", Workload::time_ratio, 1.0, 0, 128},
        // pi(10^16) is one of the program's published counts: the menu's count answers from it.
        {"bounds 1..1e16, count", {primecalc}, "2\n3\n1\n10000000000000000\n1\n0\n", " 279238341033925 ",
         {primecount, "1e16", "--threads=2"}, "279238341033925", "<= 1x", Workload::time_ratio, 1.0},
        // Counts between bounds far out, against primesieve on the same interval.
        {"bounds 1e18..1e18+1e7, count", {primecalc}, "2\n3\n1000000000000000000\n1000000000010000000\n1\n0\n",
         " 241295 ", {primesieve, "1e18", "1000000000010000000", "--count", "--threads=2", "-q"}, "241295", "<= 1x",
         Workload::time_ratio, 1.0},
        count_row("1e12", "1000000000000", "1e9", "1001000000000"),
        count_row("1e12", "1000000000000", "1e10", "1010000000000"),
        count_row("1e15", "1000000000000000", "1e9", "1000001000000000"),
        count_row("1e15", "1000000000000000", "1e10", "1000010000000000"),
        count_row("1e18", "1000000000000000000", "1e9", "1000000001000000000"),
        count_row("1e18", "1000000000000000000", "1e10", "1000000010000000000"),
        [&] {  // the last 10^9 numbers below 2^63, where every divisor up to 3 x 10^9 is sieved
            Workload w = count_row("", "9223372035854775807", "", "9223372036854775807");
            w.name = "bounds 2^63-1-1e9..2^63-1, count";
            return w;
        }(),
        // Listings against primesieve printing the same primes: per prime written.
        {"listing 10000000 pairs", {primecalc}, "2\n2\n10000000\n0\n0\n", "[ 10000002 : 179424697 ]",
         {primesieve, "179424697", "--print"}, "179424697", "<= 1x (same primes)", Workload::time_ratio, 1.0},
        // The whole session against the two tools that do its two jobs: the rank of the
        // first prime past 5e16 (a full prime count) and the 10^7 primes after it.
        {"listing =-5e16 then 10000000", {primecalc}, "2\n2\n=-50000000000000000\n10000000\n0\n0\n",
         " : 50000000384573671 ] ",
         {"/bin/sh", "-c",
          primecount + " 5e16 --threads=2 && exec " + primesieve +
              " 50000000000000000 50000000384573671 --print"},
         "50000000384573671", "<= 1x (same jobs)", Workload::time_ratio, 1.0, 0, 0, false, true},
        // 64-bit factorisation against coreutils' factor, the same job: one number in, its
        // factors out (the one-shot command; a session would add its menus).
        {"factor 2 x (2^61 - 1)", {primecalc, "factor", "4611686018427387902"}, "",
         "4611686018427387902: 2 2305843009213693951", {"/usr/bin/factor", "4611686018427387902"},
         "2 2305843009213693951", "<= 1x", Workload::time_ratio, 1.0, 0, 0, false, false, 501},
        // Home-made anchors: what a stored table would need for the same answers.
        {"home-made: =100000000 vs 10^8 primes in a vector", {primecalc}, "2\n2\n=100000000\n0\n0\n",
         "[ 100000000 : 2038074743 ]", {anchors + "anchor_generate_n_primes", "100000000"}, "last=2038074743",
         "<= 0.38x, <= 128 MiB", Workload::time_ratio, 0.38, 1.0, 128},
        {"home-made: 1e18..+1e7 vs stored table", {primecalc},
         "2\n3\n1000000000000000000\n1000000000010000000\n1\n0\n", " 241295 ", {anchors + "anchor_interval_1e18"},
         "count=241295", "<= 2.5x", Workload::time_ratio, 2.5},
        {"home-made: 2 x (2^61 - 1) vs primes to its root", {primecalc}, "2\n1\n4611686018427387902\n0\n0\n",
         "4611686018427387902 =  (2) X (2305843009213693951)", {anchors + "anchor_factor_table"},
         "stop=1518500279", "<= 2x", Workload::time_ratio, 2.0},
        // The concatenation search (no public tool does it) against a home-made plain
        // bitmap pass; listing rows take out
        // the anchor's own writing time (write_seconds) before comparing with its search.
        concat_row(2, "1", "10000000", " 2933127 ", false),
        concat_row(3, "1", "10000000", " 306608 ", false),
        concat_row(2, "1", "100000000", " 29002944 ", false),
        concat_row(3, "1", "100000000", " 2716383 ", false),
        concat_row(2, "1000000000000", "1000010000000", " 1227300 ", false),
        concat_row(3, "1000000000000", "1000010000000", " 55961 ", false),
        concat_row(2, "1", "10000000", " 2933127 ", true),
        concat_row(3, "1", "10000000", " 306608 ", true),
        concat_row(2, "1000000000000", "1000010000000", " 1227300 ", true),
        concat_row(3, "1000000000000", "1000010000000", " 55961 ", true),
        // Factoring products of two primes of 20 to 35 digits, against PARI/GP's factor
        // (installed as a bench tool only). Beyond 2^63 the table is left alone.
        factor_row("100000000520000000627", "10000000019", "10000000033"),
        factor_row("853973422267356708801755307227067758023", "27182818284590452387", "31415926535897932429"),
        factor_row("8539734222673567065464109068639641433396430638869", "2718281828459045235360353", "3141592653589793238462773"),
        factor_row("85397342226735670654635508790584112503020721253533098926191", "271828182845904523536028747271", "314159265358979323846264338521"),
        factor_row("853973422267356706546355086954668122554651938549201909629704028221603", "27182818284590452353602874713526949", "31415926535897932384626433832795047"),
        // Products of two primes from the digits of e and 2 pi, 50, 60 and 70 digits long.
        pinned_factor_row("17079468445347134130927650016377134926338670963961", "2718281828459045235360353",
                          "6283185307179586476925337"),
        pinned_factor_row("170794684453471341309271017516201289305870261381955327254613",
                          "271828182845904523536028747271", "628318530717958647692528676803"),
        pinned_factor_row("1707946844534713413092710173909337522701763252849664438594519592209809",
                          "27182818284590452353602874713526949", "62831853071795864769252867665590141"),
        // Our own reference build on a range it finishes in reasonable time: the fast paths
        // must be at least ten times faster on the same session.
        {"concat mode 2, 1..1e6, vs literal", {primecalc}, "2\n4\n2\n1\n1000000\n1\n0\n0\n", " 298492 ",
         {literal}, " 298492 ", "literal >= 10x slower", Workload::time_ratio, 0.1},
        {"listing =1000000, vs literal", {primecalc}, "2\n2\n=1000000\n0\n0\n", "[ 1000000 : 15485863 ]",
         {literal}, "[ 1000000 : 15485863 ]", "literal >= 10x slower", Workload::time_ratio, 0.1},
        // Answers next to a count known from the start: the top of the range and the
        // published pi(10^18), each a prime count of minutes without it.
        {"listing =216289611853439384", {primecalc}, "2\n2\n=216289611853439384\n0\n0\n",
         "[ 216289611853439384 : 9223372036854775783 ]", {}, "", "< 1 s", Workload::seconds, 1.0},
        {"listing =-9223372036854775000", {primecalc}, "2\n2\n=-9223372036854775000\n0\n0\n",
         "[ 216289611853439365 : 9223372036854774959 ]", {}, "", "< 1 s", Workload::seconds, 1.0},
        {"listing =-(10^18 + 1000)", {primecalc}, "2\n2\n=-1000000000000001000\n0\n0\n",
         "[ 24739954287740883 : 1000000000000000997 ]", {}, "", "< 1 s", Workload::seconds, 1.0},
        factor_standard_input_row(primecalc),
        factor_wide_stream_row(primecalc),
        // The shell's prime questions, each against the public tool that answers it, every
        // prime proven on both sides (gp's isprime proves; nextprime alone does not).
        gp_command_row("isprime 2^61-1 (19 digits)", {"isprime", "2^61-1"}, "print(isprime(2^61-1))", ": prime", "1",
                       false),
        gp_command_row("isprime 10^100+267 (101 digits)", {"isprime", "10^100+267"}, "print(isprime(10^100+267))",
                       ": prime", "1", false),
        gp_command_row("isprime 2^521-1 (157 digits)", {"isprime", "2^521-1"}, "print(isprime(2^521-1))", ": prime",
                       "1", false),
        gp_command_row("isprime 2^1279-1 (386 digits)", {"isprime", "2^1279-1"}, "print(isprime(2^1279-1))",
                       ": prime", "1", true),
        gp_command_row("next 10^20, proven", {"next", "10^20"}, "p=nextprime(10^20);print(isprime(p));print(p)", "", "",
                       false),
        gp_command_row("next 10^100, proven", {"next", "10^100"}, "p=nextprime(10^100);print(isprime(p));print(p)", "",
                       "", false),
        gp_command_row("next 10^300, proven", {"next", "10^300"}, "p=nextprime(10^300);print(isprime(p));print(p)", "",
                       "", true),
        gp_command_row("next 10^300 --probable", {"next", "--probable", "10^300"}, "print(nextprime(10^300))", "", "",
                       false),
        gp_command_row("count --probable 1e30..1e30+1e6", {"count", "--probable", "1e30", "1e30+1e6"},
                       "c=0;forprime(p=10^30,10^30+10^6,c++);print(c)", "", "", true),
        gp_command_row("count 1e30..1e30+1e6, proven", {"count", "1e30", "1e30+1e6"},
                       "c=0;forprime(p=10^30,10^30+10^6,if(isprime(p),c++));print(c)", "", "", true),
        counting_command_row("count --twins 1 1e10", {"count", "--twins", "1", "1e10"},
                             {primesieve, "1", "1e10", "-c2", "-q"}, false),
        counting_command_row("count --sextuplets 1 1e11", {"count", "--sextuplets", "1", "1e11"},
                             {primesieve, "1", "1e11", "-c6", "-q"}, true),
        counting_command_row("pi 2e19 (beyond 2^63)", {"pi", "2e19"}, {primecount, "2e19", "--threads=2"}, true),
    };

    std::printf("%-44s %12s %12s %9s %12s  %-26s %s\n", "workload", "primecalc", "anchor", "ratio", "peak memory",
                "target", "");
    const char* markdown_path = std::getenv("BENCH_MARKDOWN");
    FILE* markdown = markdown_path != nullptr && *markdown_path != '\0'
                         ? open_markdown_report(markdown_path, primecalc, runs)
                         : nullptr;
    bool all_met = true;
    for (const Workload& w : workloads) {
        if (!only.empty() && w.name.find(only) == std::string::npos) continue;
        std::vector<double> ours, theirs, anchor_writes, anchor_searches;
        std::vector<long> our_memory, their_memory;
        std::size_t our_bytes = 0, their_bytes = 0;
        bool correct = true;
        auto contains = [](const Measure& m, const std::string& s) {
            return m.head.find(s) != std::string::npos || m.tail.find(s) != std::string::npos;
        };
        // Without a known answer, primecalc must print the anchor's count.
        auto agree = [&](const Measure& a, const Measure& b) {
            if (!w.expect.empty()) return contains(a, w.expect) && contains(b, w.anchor_expect);
            const std::string count = last_number(b);
            // A menu prints a count between blanks, a one-shot command alone on its line.
            return !count.empty() && (contains(a, " " + count + " ") || a.head == count + "\n");
        };
        const int row_runs = w.heavy ? 1 : std::max(runs, w.runs_at_least);
        for (int r = 0; r < row_runs; ++r) {
            // Each side goes first every other time, so that neither always runs after the other.
            Measure a, b;
            const auto run_anchor = [&] {
                if (!w.anchor.empty()) b = run(w.anchor, w.anchor.front() == literal ? w.input : "");
            };
            if (r % 2 == 1) run_anchor();
            a = run(w.program, w.input);
            if (r % 2 == 0) run_anchor();
            correct = correct && a.ok && b.ok && agree(a, b);
            ours.push_back(a.seconds);
            theirs.push_back(b.seconds);
            anchor_writes.push_back(field(b, "write_seconds"));
            anchor_searches.push_back(field(b, "search_seconds"));
            our_memory.push_back(a.peak_kib);
            their_memory.push_back(b.peak_kib);
            our_bytes = a.output_bytes;
            their_bytes = b.output_bytes;
        }
        const double our_time = median(ours), their_time = median(theirs);
        const long our_peak = *std::max_element(our_memory.begin(), our_memory.end());
        const long their_peak = *std::max_element(their_memory.begin(), their_memory.end());
        double ratio = 0;
        bool met;
        char ratio_text[64];
        if (w.kind == Workload::rate_ratio) {
            ratio = (our_bytes / our_time) / (their_bytes / their_time);
            met = ratio >= w.limit;
            std::snprintf(ratio_text, sizeof ratio_text, "%.2fx", ratio);
        } else if (w.kind == Workload::seconds) {
            met = our_time <= w.limit;
            std::snprintf(ratio_text, sizeof ratio_text, "-");
        } else if (w.kind == Workload::writer_bound) {
            ratio = (our_time - median(anchor_writes)) / median(anchor_searches);
            met = ratio <= w.limit;
            std::snprintf(ratio_text, sizeof ratio_text, "%.2f", ratio);
        } else {
            ratio = our_time / their_time;
            met = ratio <= w.limit;
            std::snprintf(ratio_text, sizeof ratio_text, "%.2f", ratio);
        }
        char memory_text[64];
        std::snprintf(memory_text, sizeof memory_text, "%.0f MiB", our_peak / 1024.0);
        std::string verdict = correct ? (met ? "met" : "MISSED") : "WRONG OUTPUT";
        if (w.memory_limit > 0) {
            const double memory_ratio = static_cast<double>(our_peak) / static_cast<double>(their_peak);
            const bool memory_met = memory_ratio <= w.memory_limit;
            char extra[64];
            std::snprintf(extra, sizeof extra, " (memory %.2fx)", memory_ratio);
            verdict += extra;
            met = met && memory_met;
            if (!memory_met) verdict += " MISSED";
        }
        if (w.memory_cap_mib > 0 && our_peak / 1024.0 > w.memory_cap_mib) {
            verdict += " MEMORY MISSED";
            met = false;
        }
        if (w.one_core && correct) {
            std::vector<double> ours_pinned, theirs_pinned;
            for (int r = 0; r < row_runs; ++r) {
                ours_pinned.push_back(run(pinned(w.program), w.input).seconds);
                theirs_pinned.push_back(run(pinned(w.anchor), "").seconds);
            }
            char extra[96];
            std::snprintf(extra, sizeof extra, " (one core: %.3f s vs %.3f s, %.2f)", median(ours_pinned),
                          median(theirs_pinned), median(ours_pinned) / median(theirs_pinned));
            verdict += extra;
        }
        all_met = all_met && met && correct;
        char anchor_text[32] = "-";
        if (!w.anchor.empty()) std::snprintf(anchor_text, sizeof anchor_text, "%.3f s", their_time);
        std::printf("%-44s %10.3f s %12s %9s %12s  %-26s %s\n", w.name.c_str(), our_time, anchor_text, ratio_text,
                    memory_text, w.target.c_str(), verdict.c_str());
        if (markdown != nullptr) {
            std::fprintf(markdown, "| %s | %.3f s | %s | %s | %s | %s | %s |\n", w.name.c_str(), our_time,
                         memory_text, anchor_text, ratio_text, w.target.c_str(), verdict.c_str());
            std::fflush(markdown);
        }
        if (w.kind == Workload::rate_ratio)
            std::printf("%-44s %10.0f MB/s %8.0f MB/s\n", "  (output rate)", our_bytes / our_time / 1e6,
                        their_bytes / their_time / 1e6);
        if (w.kind == Workload::writer_bound)
            std::printf("%-44s %10s   %10.3f s (anchor writing alone)\n", "", "", median(anchor_writes));
        std::fflush(stdout);
    }
    std::printf("\n%s\n", all_met ? "every target met" : "some targets missed");
    if (markdown != nullptr) {
        std::fclose(markdown);
        std::printf("the same rows as Markdown: %s\n", markdown_path);
    }
    return 0;
}
