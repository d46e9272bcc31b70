// End of input at any prompt of any dialogue ends the program with status 1 and nothing
// printed after that prompt. A tour that visits every prompt is cut after each of its
// answers; each cut run must print exactly the beginning of the full run and stop.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Ended {
    std::string output;
    int status = -1;
};

Ended run_with_input(const std::string& input) {
    char input_path[] = "/tmp/primecalc_eoi_in_XXXXXX";
    char output_path[] = "/tmp/primecalc_eoi_out_XXXXXX";
    int in_fd = mkstemp(input_path);
    int out_fd = mkstemp(output_path);
    EXPECT_EQ(write(in_fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    lseek(in_fd, 0, SEEK_SET);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in_fd, STDIN_FILENO);
        dup2(out_fd, STDOUT_FILENO);
        alarm(20);  // a program that loops at end of input is killed, and the test fails
        execl(PRIMECALC_BINARY, PRIMECALC_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    close(in_fd);
    close(out_fd);
    Ended run;
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    std::ifstream out(output_path, std::ios::binary);
    run.output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
    unlink(input_path);
    unlink(output_path);
    return run;
}

// One answer per line, visiting every prompt of every dialogue.
const std::vector<std::string> tour = {
    "2",                                      // language
    "1", "360", "1", "97", "0",               // factorisation: N, yes/no
    "2", "5", "=20", "-100", "*",             // ranked listing commands, then the consultation
    "1", "3", "2", "50", "3", "2", "6",       // views 1, 2, 3 (ranks)
    "4", "10", "40", "5", "1", "60", "2", "2", "0",  // views 4 and 5 (bounds, difference, minimum)
    "0",                                      // back to the listing, then leave it
    "3", "1", "100", "0",                     // bounds: lower, upper, count-only
    "4", "1", "3137", "0", "2", "1", "50", "0", "3", "1", "400", "1", "0",  // concatenations
    "5", "0",
};

TEST(EndOfInput, AtEveryPromptEndsWithStatusOneAndNothingMore) {
    std::string full_input;
    for (const auto& answer : tour) full_input += answer + "\n";
    const Ended full = run_with_input(full_input);
    ASSERT_EQ(full.status, 1);

    std::string input;
    for (std::size_t answers = 0; answers < tour.size(); ++answers) {
        const Ended cut = run_with_input(input);
        EXPECT_EQ(cut.status, 1) << "input ended after " << answers << " answers";
        EXPECT_EQ(full.output.compare(0, cut.output.size(), cut.output), 0)
            << "after " << answers << " answers the output is not the beginning of the full run";
        input += tour[answers] + "\n";
    }
}

}  // namespace
