// Runs one end-to-end case: pipes the scripted input into the program and compares every
// byte of standard output, and the exit status, with what the case expects.
//
// Case file:
//   # comments, then header lines
//   status: 1               expected exit status
//   timeout: 60             seconds (default 120)
//   limit-as: 536870912     optional address-space limit for the program, in bytes
//   fast-only: yes          the reference build is not run on this case
//   literal-only: yes       only the reference build is run (its memory budget)
//   heavy: yes              minutes of prime counting: not run in the sanitized build
//   slow: yes               most of a minute: in the slow tier (a CTest label), not the quick one
//   languages: de es it pt  the same session once per language (--language picks one run)
//   --- input
//   one line per answer; each line gets its line feed unless it ends with \c
//   --- output
//   expected bytes; physical line breaks are ignored, so write \n where one is printed
//
// Escapes in both sections: \n \t \r \s (blank) \\ \xHH \{ (a literal brace); in the
// output, {{name}} stands for a fragment of the fragments file ("=== name" then lines;
// lines starting with # are comments there).
//
// A case with `languages:` is run with `--language xx`, xx one of the listed codes (fr en
// es de pt zh it). {{lang}} stands for that language's answer at the language prompt (1 to
// 7), and a fragment name ending in _xx for that language's fragment: {{menu_xx}} is
// {{menu_de}} in the German run. CTest registers one test per language, <case>_<code>.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& why) {
    std::cerr << "e2e: " << why << "\n";
    std::exit(2);
}

std::vector<std::string> read_lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot open " + path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    fail(std::string("bad hex digit ") + c);
}

// The languages in the order of the language prompt: code and answer.
struct Language {
    const char* code;
    char answer;
};
constexpr Language known_languages[] = {{"fr", '1'}, {"en", '2'}, {"es", '3'}, {"de", '4'},
                                        {"pt", '5'}, {"zh", '6'}, {"it", '7'}};

const Language* find_language(const std::string& code) {
    for (const Language& language : known_languages)
        if (code == language.code) return &language;
    return nullptr;
}

// The codes of a `languages:` header.
std::vector<std::string> language_codes(const std::string& value) {
    std::vector<std::string> codes;
    std::istringstream words(value);
    for (std::string code; words >> code;) {
        if (!find_language(code)) fail("unknown language " + code);
        codes.push_back(code);
    }
    if (codes.empty()) fail("no language after languages:");
    return codes;
}

// Expands escapes, {{lang}} when a language is given and, when `fragments` is given,
// {{name}} references (a final _xx naming the language's fragment).
std::string expand(const std::string& text, const std::map<std::string, std::string>* fragments,
                   const Language* language, int depth = 0) {
    if (depth > 20) fail("fragments nested too deeply");
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            char e = text[++i];
            switch (e) {
                case 'n': result += '\n'; break;
                case 't': result += '\t'; break;
                case 'r': result += '\r'; break;
                case 's': result += ' '; break;
                case '\\': result += '\\'; break;
                case '{': result += '{'; break;
                case 'x':
                    if (i + 2 >= text.size()) fail("short \\x escape");
                    result += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
                    i += 2;
                    break;
                default: fail(std::string("unknown escape \\") + e);
            }
        } else if (c == '{' && text.compare(i, 8, "{{lang}}") == 0) {
            if (!language) fail("{{lang}} in a case without languages");
            result += language->answer;
            i += 7;
        } else if (fragments && c == '{' && text.compare(i, 2, "{{") == 0) {
            std::size_t end = text.find("}}", i + 2);
            if (end == std::string::npos) fail("unclosed {{");
            std::string name = text.substr(i + 2, end - i - 2);
            if (name.ends_with("_xx")) {
                if (!language) fail("fragment " + name + " in a case without languages");
                name.replace(name.size() - 2, 2, language->code);
            }
            auto found = fragments->find(name);
            if (found == fragments->end()) fail("unknown fragment " + name);
            result += expand(found->second, fragments, language, depth + 1);
            i = end + 1;
        } else {
            result += c;
        }
    }
    return result;
}

std::map<std::string, std::string> read_fragments(const std::string& path) {
    std::map<std::string, std::string> fragments;
    std::string* current = nullptr;
    for (const std::string& line : read_lines(path)) {
        if (!line.empty() && line[0] == '#') continue;  // comments anywhere; no text starts with #
        if (line.rfind("=== ", 0) == 0) {
            current = &fragments[line.substr(4)];
        } else if (current) {
            *current += line;  // raw: expanded where used
        } else if (!line.empty()) {
            fail("text before the first fragment in " + path);
        }
    }
    return fragments;
}

struct Case {
    int status = 0;
    int timeout_seconds = 120;
    long long limit_as = 0;
    std::string input;
    std::string output;
};

// `language` is the code given with --language, empty when none was.
Case read_case(const std::string& path, const std::map<std::string, std::string>& fragments,
               const std::string& language) {
    Case c;
    enum { header, input, output } section = header;
    std::string expected_raw;
    std::vector<std::string> input_lines, languages;
    for (const std::string& line : read_lines(path)) {
        if (line == "--- input") { section = input; continue; }
        if (line == "--- output") { section = output; continue; }
        if (section == header) {
            if (line.empty() || line[0] == '#') continue;
            auto colon = line.find(':');
            if (colon == std::string::npos) fail("bad header line: " + line);
            std::string key = line.substr(0, colon), value = line.substr(colon + 1);
            if (key == "status") c.status = std::stoi(value);
            else if (key == "timeout") c.timeout_seconds = std::stoi(value);
            else if (key == "limit-as") c.limit_as = std::stoll(value);
            else if (key == "languages") languages = language_codes(value);
            else if (key == "fast-only" || key == "literal-only" || key == "heavy" || key == "slow") {}
            else fail("unknown header " + key);
        } else if (section == input) {
            input_lines.push_back(line);
        } else {
            expected_raw += line;
        }
    }
    const Language* chosen = nullptr;
    if (!languages.empty() || !language.empty()) {
        if (std::find(languages.begin(), languages.end(), language) == languages.end())
            fail(language.empty() ? "this case needs --language"
                                  : "language " + language + " is not listed in the case");
        chosen = find_language(language);
    }
    for (const std::string& line : input_lines) {
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\\c") == 0)
            c.input += expand(line.substr(0, line.size() - 2), nullptr, chosen);
        else
            c.input += expand(line, nullptr, chosen) + "\n";
    }
    c.output = expand(expected_raw, &fragments, chosen);
    return c;
}

std::string visible(const std::string& bytes) {
    std::string s;
    for (unsigned char c : bytes) {
        if (c == '\n') s += "\\n";
        else if (c == '\t') s += "\\t";
        else if (c == '\\') s += "\\\\";
        else if (c < 32 || c == 127) { char buf[8]; std::snprintf(buf, sizeof buf, "\\x%02x", c); s += buf; }
        else s += static_cast<char>(c);
    }
    return s;
}

struct Run {
    std::string output;
    int status = -1;
    bool timed_out = false;
};

Run run_program(const std::string& program, const Case& c) {
    int to_child[2], from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) fail("pipe failed");
    pid_t pid = fork();
    if (pid < 0) fail("fork failed");
    if (pid == 0) {
        dup2(to_child[0], STDIN_FILENO);
        dup2(from_child[1], STDOUT_FILENO);
        close(to_child[0]); close(to_child[1]); close(from_child[0]); close(from_child[1]);
        if (c.limit_as > 0) {
            rlimit limit{static_cast<rlim_t>(c.limit_as), static_cast<rlim_t>(c.limit_as)};
            setrlimit(RLIMIT_AS, &limit);
        }
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        // A clean environment; in sanitized builds a report must not pass for the
        // program's own exit status 1.
        char* envp[] = {const_cast<char*>("LC_ALL=C"),
                        const_cast<char*>("ASAN_OPTIONS=exitcode=86"),
                        const_cast<char*>("UBSAN_OPTIONS=halt_on_error=1:exitcode=87:print_stacktrace=1"), nullptr};
        execve(program.c_str(), argv, envp);
        _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    signal(SIGPIPE, SIG_IGN);

    Run run;
    std::size_t written = 0;
    bool input_open = true;
    if (c.input.empty()) { close(to_child[1]); input_open = false; }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(c.timeout_seconds);
    for (;;) {
        pollfd fds[2] = {{from_child[0], POLLIN, 0}, {input_open ? to_child[1] : -1, POLLOUT, 0}};
        int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        deadline - std::chrono::steady_clock::now()).count());
        if (left <= 0) { run.timed_out = true; kill(pid, SIGKILL); break; }
        if (poll(fds, 2, left) < 0) { if (errno == EINTR) continue; fail("poll failed"); }
        if (fds[1].revents & (POLLOUT | POLLERR | POLLHUP)) {
            ssize_t n = write(to_child[1], c.input.data() + written, c.input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if (n < 0 || written == c.input.size()) { close(to_child[1]); input_open = false; }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buf[65536];
            ssize_t n = read(from_child[0], buf, sizeof buf);
            if (n > 0) run.output.append(buf, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR) break;
        }
    }
    if (input_open) close(to_child[1]);
    close(from_child[0]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    std::string fragments_path, language;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fragments") == 0 && i + 1 < argc) fragments_path = argv[++i];
        else if (std::strcmp(argv[i], "--language") == 0 && i + 1 < argc) language = argv[++i];
        else args.push_back(argv[i]);
    }
    if (args.size() != 2) fail("usage: e2e_runner [--fragments FILE] [--language CODE] PROGRAM CASE");
    std::map<std::string, std::string> fragments;
    if (!fragments_path.empty()) fragments = read_fragments(fragments_path);
    Case c = read_case(args[1], fragments, language);
    Run run = run_program(args[0], c);

    bool ok = true;
    if (run.timed_out) { std::cerr << "timed out after " << c.timeout_seconds << " s\n"; ok = false; }
    if (run.status != c.status) {
        std::cerr << "exit status " << run.status << ", expected " << c.status << "\n";
        ok = false;
    }
    if (run.output != c.output) {
        std::size_t at = 0;
        while (at < run.output.size() && at < c.output.size() && run.output[at] == c.output[at]) ++at;
        std::size_t from = at > 120 ? at - 120 : 0;
        std::cerr << "output differs at byte " << at << " (got " << run.output.size() << " bytes, expected "
                  << c.output.size() << ")\n"
                  << "expected: ..." << visible(c.output.substr(from, 360)) << "\n"
                  << "got:      ..." << visible(run.output.substr(from, 360)) << "\n";
        ok = false;
    }
    return ok ? 0 : 1;
}
