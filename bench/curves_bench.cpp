// Benchmarks of the p-y curve generation: ten PyLayers (fifty curve pairs)
// generated, written to the curve file, read back and folded; and a whole
// run of the largest wall (409 increments) on generated curves.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/run_context.hpp"
#include "core/units.hpp"
#include "quendo/analysis.hpp"
#include "soil/curve_generation.hpp"

namespace {

using namespace quendo;

// Soil values of each soil type (1 to 7) in SI units.
SoilValues valuesOfType(int type, int j) {
  switch (type) {
    case 2: return {19.0, 80.0 + 2.0 * j, 0.0, 0.005, 135000.0, 0.0};
    case 3: return {19.0, 80.0 + 2.0 * j, 0.0, 0.006, 0.0, 0.0};
    case 4: return {19.0, 0.0, 32.0 + j, 0.0, 20000.0, 0.0};
    case 5: return {18.0, 10.0 + j, 28.0, 0.0, 20000.0, 0.0};
    case 6: return {22.0, 5000.0 + 100.0 * j, 0.0, 0.0, 0.0, 0.0};
    case 7: return {22.0, 1000.0 + 50.0 * j, 0.0, 0.0005, 100000.0, 40.0};
    default: return {17.0, 30.0 + 2.0 * j, 0.0, 0.01, 0.0, 0.0};
  }
}

// Soldier piles 0.6 m wide at 1.5 m in ten layers: the excavation 2 m below
// the top ends in the first layer, then nine more layers of 0.7 m, all above
// the cut two increments below the 10 m tip. Type 0 alternates soft clay and
// sand; 1 to 7 make every layer of that soil type.
void buildTenLayerProblem(RunContext& ctx, int soilType = 0) {
  ctx.input.openText("bench.dat", "");
  ctx.control.unitSystem = 2;
  setUnitLabels(ctx.units, -1);
  ctx.geo.N = 200;
  ctx.geo.h = 0.05;
  ctx.geo.xexc = 2.0;
  WallRecord& wall = ctx.soil.wall;
  wall.xexc = 2.0;
  wall.wa = 1.5;
  wall.wp = 0.6;
  wall.wt = 3.0;
  wall.wte = 2.0;
  wall.epmod = 1.0;
  ctx.soil.loading = 1;
  double bottom = 2.7;
  for (int j = 0; j < 10; ++j) {
    SoilLayer layer;
    layer.type = soilType != 0 ? soilType : (j % 2 == 0 ? 1 : 4);
    layer.thickness = j == 0 ? 2.7 : 0.7;
    layer.bottom = bottom;
    layer.top = layer.base = valuesOfType(layer.type, j);
    ctx.soil.layers.push_back(layer);
    bottom += 0.7;
  }
  ctx.work.arrays[ZD] = {0.0, 2.0, 10.0};
  ctx.work.arrays[TOT] = {0.0, 20.0 * 0.05, 20.0 * 0.05};
  ctx.pressureRows = 3;
}

// Generates, writes, reads back and folds the fifty curve pairs of the
// ten-layer problem of `soilType` (see buildTenLayerProblem) per iteration.
void generateFiftyCurvePairs(benchmark::State& state, int soilType) {
  RunContext ctx;
  buildTenLayerProblem(ctx, soilType);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quendo_bench_curves_" + std::to_string(soilType) + ".pyc");
  for (auto _ : state) {
    ctx.report.openInMemory();
    ctx.plot.openInMemory();
    placeGeneratedCurves(ctx, file);
    benchmark::DoNotOptimize(ctx.curves.count);
  }
  if (ctx.curves.count != 50) state.SkipWithError("expected 50 curves");
  state.counters["curve_pairs"] = benchmark::Counter(50.0, benchmark::Counter::kIsIterationInvariantRate);
  std::filesystem::remove(file);
}

void BM_GenerateFiftyCurvePairs(benchmark::State& state) { generateFiftyCurvePairs(state, 0); }
BENCHMARK(BM_GenerateFiftyCurvePairs)->Unit(benchmark::kMicrosecond);

// The same fifty curve pairs in one soil type each, 1 to 7, so that the cost
// per curve of every model can be set beside the sand model's.
void BM_GenerateFiftyCurvePairsOfOneSoilType(benchmark::State& state) {
  generateFiftyCurvePairs(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_GenerateFiftyCurvePairsOfOneSoilType)->DenseRange(1, 7)->Unit(benchmark::kMicrosecond);

// The sheet-pile wall in sand at the largest number of increments.
void BM_LargestWallOnGeneratedCurves(benchmark::State& state) {
  const std::filesystem::path example = std::filesystem::path(QUENDO_EXAMPLES) / "sand_sheet_pile.dat";
  std::ifstream in(example);
  if (!in) {
    state.SkipWithError("examples/sand_sheet_pile.dat is missing");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string input = text.str();
  const std::string geometry = "40 12.0 20.0 0.0001 180.0 12.0 480.0 100 0 0";
  const auto at = input.find(geometry);
  if (at == std::string::npos) {
    state.SkipWithError("the geometry record of the example changed");
    return;
  }
  input.replace(at, geometry.size(), "409 1.1736 20.0 0.0001 180.0 12.0 480.0 100 0 0");
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quendo_bench_generated";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "wall.dat") << input;
  std::ofstream(dir / "NAMES.dat") << "BENCH\n\n\n0\nwall.dat\nwall.out\nwall.plt\nwall.mon\nwall.pyc\nwall.prs\n";
  for (auto _ : state) {
    const RunOutcome outcome = runAnalysis(dir);
    if (outcome.status != RunStatus::Completed || outcome.failedSolutions != 0) {
      state.SkipWithError(("the wall did not complete: " + outcome.message).c_str());
      break;
    }
    benchmark::DoNotOptimize(outcome.problems);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LargestWallOnGeneratedCurves)->Unit(benchmark::kMillisecond);

}  // namespace
