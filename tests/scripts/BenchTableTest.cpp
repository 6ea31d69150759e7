// scripts/bench's closing table, made by scripts/bench-table from declared goals and the
// programs' JSON results.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The status stays -1 when the command could not be started at all.
struct Output {
    std::string out;
    int status = -1;
};

// Runs the real script in a shell against a temporary directory of its own for each test. A test
// writes goals.txt and, under results, one JSON file named after the program, then reads the
// printed table and the exit code.
class BenchTable : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/bench-table-test-XXXXXX";
        dir_ = ::mkdtemp(tmpl);
        // Made here because an ofstream does not create missing directories.
        std::filesystem::create_directories(dir_ / "results");
    }
    void TearDown() override {
        // With an error code the removal reports a failure instead of throwing out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    Output Table(const std::string& extra = "") {
        // Without the variable the script is looked for under the working directory, which then
        // has to be the source root.
        const char* source = std::getenv("GAME_SOURCE_DIR");
        // The paths are quoted for the shell, and error output is joined to the normal output so
        // that tests can look for messages in it.
        const std::string cmd = "python3 '" + std::string(source ? source : ".") + "/scripts/bench-table' '" +
                                (dir_ / "goals.txt").string() + "' '" + (dir_ / "results").string() + "' " + extra +
                                " 2>&1";
        Output run;
        FILE* pipe = ::popen(cmd.c_str(), "r");
        char buffer[512];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
        // pclose returns a wait status, from which the exit code has to be taken out.
        if (pipe) run.status = WEXITSTATUS(::pclose(pipe));
        return run;
    }
    // The table's row whose figure starts with `figure`, with its runs of spaces made one.
    static std::string Row(const std::string& out, const std::string& figure) {
        // The newline in front ties the match to the start of a line, so a figure named in the
        // middle of a row is not found. No match gives an empty string.
        size_t at = out.find("\n" + figure);
        if (at == std::string::npos) return "";
        std::string line = out.substr(at + 1, out.find('\n', at + 1) - at - 1), squeezed;
        for (char c : line)
            if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
        return squeezed;
    }
    std::filesystem::path dir_;
};

// Covers a time that needs converting, a counter beside the times, a benchmark that failed, and
// one present only as aggregates.
constexpr const char* kResults = R"({"context": {}, "benchmarks": [
  {"name": "BM_Fast/draw:1", "run_name": "BM_Fast/draw:1", "run_type": "iteration", "real_time": 4200.0,
   "cpu_time": 4100.0, "time_unit": "ns", "allocs/move": 0.0},
  {"name": "BM_Slow", "run_name": "BM_Slow", "run_type": "iteration", "real_time": 0.9, "cpu_time": 0.9,
   "time_unit": "ms"},
  {"name": "BM_Broken", "run_name": "BM_Broken", "run_type": "iteration", "error_occurred": true,
   "error_message": "no window", "real_time": 0, "cpu_time": 0, "time_unit": "s"},
  {"name": "BM_Plain/repeats:3_mean", "run_name": "BM_Plain/repeats:3", "run_type": "aggregate",
   "aggregate_name": "mean", "real_time": 52.0, "cpu_time": 52.0, "time_unit": "us"},
  {"name": "BM_Plain/repeats:3_median", "run_name": "BM_Plain/repeats:3", "run_type": "aggregate",
   "aggregate_name": "median", "real_time": 51.0, "cpu_time": 51.0, "time_unit": "us"}
]})";

TEST_F(BenchTable, EachFigureInItsUnitWithItsGoalAndWhetherItIsMet) {
    // The first five fields hold no spaces; the rest of the line is the label, which may.
    Write("goals.txt",
          "# program benchmark figure unit goal what\n"
          "bench_x BM_Fast/draw:1 real_time us <=5 fast one, draw 1\n"
          "bench_x BM_Fast/draw:1 allocs/move count <=0 its allocations\n"
          "bench_x BM_Slow real_time ms <=0.6 slow one\n"
          "bench_x BM_Broken idle_cpu_per_s core <=0.02 broken one\n"
          "bench_x BM_Gone real_time ms <=1 gone one\n");
    Write("results/bench_x.json", kResults);
    const Output run = Table();
    // 4200 ns become 4.20 us, which is within 5.
    EXPECT_EQ(Row(run.out, "fast one"), "fast one, draw 1 4.20 us ≤ 5 yes") << run.out;
    EXPECT_EQ(Row(run.out, "its allocations"), "its allocations 0 count ≤ 0 yes") << run.out;
    EXPECT_EQ(Row(run.out, "slow one"), "slow one 0.900 ms ≤ 0.6 NO") << run.out;
    EXPECT_EQ(Row(run.out, "broken one"), "broken one error: no window core ≤ 0.02 ?") << run.out;
    EXPECT_EQ(Row(run.out, "gone one"), "gone one not run ms ≤ 1 ?") << run.out;
    // Undeclared: by real time in its own unit, a repeated one by its median.
    EXPECT_EQ(Row(run.out, "bench_x BM_Plain"), "bench_x BM_Plain/repeats:3_median 51.0 us - -") << run.out;
    EXPECT_EQ(run.out.find("_mean"), std::string::npos) << run.out;
    // The slow one misses its goal at 0.9 against 0.6; the broken and the absent one have no
    // figure and count as not met too.
    EXPECT_NE(run.out.find("3 of 5 goals not met"), std::string::npos) << run.out;
    EXPECT_EQ(run.status, 1);
}

TEST_F(BenchTable, AllMetExitsZeroAndAFilteredRunLeavesOutWhatDidNotRun) {
    Write("goals.txt",
          "bench_x BM_Fast/draw:1 real_time us <=5 fast one\n"
          "bench_y BM_Other real_time ms <=1 other program\n");
    Write("results/bench_x.json", kResults);
    // The goal for bench_y has no results file. With --partial its row is dropped and does not
    // count, while the full run below prints it and fails. BM_Broken has no goal here, so its
    // error leaves the exit code at 0.
    const Output partial = Table("--partial");
    EXPECT_EQ(partial.status, 0) << partial.out;
    EXPECT_EQ(Row(partial.out, "other program"), "") << partial.out;
    const Output full = Table();
    EXPECT_EQ(full.status, 1) << full.out;
    EXPECT_EQ(Row(full.out, "other program"), "other program not run ms ≤ 1 ?") << full.out;
}

TEST_F(BenchTable, AGoalThatIsNotAComparisonIsRefused) {
    Write("goals.txt", "bench_x BM_Fast/draw:1 real_time us about5 fast one\n");
    Write("results/bench_x.json", kResults);
    const Output run = Table();
    EXPECT_NE(run.status, 0);
    // The message has to name the goals file and the number of the bad line.
    EXPECT_NE(run.out.find("goals.txt:1"), std::string::npos) << run.out;
}

}  // namespace
