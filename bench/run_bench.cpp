// Whole runs through the C++ interface, from NAMES.dat to the closed report,
// plot data and monitor files: where reading the input and writing the
// report cost more than the analysis itself.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "quendo/analysis.hpp"

namespace {

namespace fs = std::filesystem;

// A run directory whose NAMES.dat points at `input` and at output files of
// its own; removed when the benchmark ends.
class RunDirectory {
 public:
  explicit RunDirectory(const fs::path& input)
      : dir_(fs::temp_directory_path() / ("quendo_bench_" + input.stem().string())) {
    fs::create_directories(dir_);
    const std::string stem = input.stem().string();
    std::ofstream names(dir_ / "NAMES.dat");
    names << "BENCH\n\n\n0\n"
          << input.string() << "\n"
          << (dir_ / (stem + ".out")).string() << "\n"
          << (dir_ / (stem + ".plt")).string() << "\n"
          << (dir_ / (stem + ".mon")).string() << "\n"
          << (dir_ / (stem + ".pyc")).string() << "\n"
          << (dir_ / (stem + ".prs")).string() << "\n";
  }
  ~RunDirectory() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;
  const fs::path& path() const { return dir_; }

 private:
  fs::path dir_;
};

void runWhole(benchmark::State& state, const fs::path& input) {
  if (!fs::exists(input)) {
    state.SkipWithError((input.string() + " is missing").c_str());
    return;
  }
  const RunDirectory dir(input);
  for (auto _ : state) {
    const quendo::RunOutcome outcome = quendo::runAnalysis(dir.path());
    if (outcome.status != quendo::RunStatus::Completed) {
      state.SkipWithError(("the run did not complete: " + outcome.message).c_str());
      break;
    }
    benchmark::DoNotOptimize(outcome.problems);
  }
}

// The three-stage example: three construction stages of one wall.
void BM_ThreeStageRun(benchmark::State& state) { runWhole(state, fs::path(QUENDO_EXAMPLES) / "three_stage.dat"); }
BENCHMARK(BM_ThreeStageRun)->Unit(benchmark::kMillisecond);

// A long pile (N = 400) on 200 user p-y curves of 33 points: the input's
// reading and echo and the plot data dominate the run.
void BM_Matlock400Run(benchmark::State& state) { runWhole(state, fs::path(QUENDO_BENCH_DATA) / "matlock_400.dat"); }
BENCHMARK(BM_Matlock400Run)->Unit(benchmark::kMillisecond);

}  // namespace
