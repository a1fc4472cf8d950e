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

// Soldier piles 0.6 m wide at 1.5 m in alternating soft clay and sand: the
// excavation 2 m below the top ends in the first layer, then nine more
// layers of 0.7 m, all above the cut two increments below the 10 m tip.
void buildTenLayerProblem(RunContext& ctx) {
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
    layer.type = j % 2 == 0 ? 1 : 4;
    layer.thickness = j == 0 ? 2.7 : 0.7;
    layer.bottom = bottom;
    const SoilValues clay{17.0, 30.0 + 2.0 * j, 0.0, 0.01, 0.0, 0.0};
    const SoilValues sand{19.0, 0.0, 32.0 + j, 0.0, 20000.0, 0.0};
    layer.top = layer.base = layer.type == 1 ? clay : sand;
    ctx.soil.layers.push_back(layer);
    bottom += 0.7;
  }
  ctx.work.arrays[ZD] = {0.0, 2.0, 10.0};
  ctx.work.arrays[TOT] = {0.0, 20.0 * 0.05, 20.0 * 0.05};
  ctx.pressureRows = 3;
}

void BM_GenerateFiftyCurvePairs(benchmark::State& state) {
  RunContext ctx;
  buildTenLayerProblem(ctx);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "quendo_bench_curves.pyc";
  for (auto _ : state) {
    ctx.report.openInMemory();
    ctx.plot.openInMemory();
    placeGeneratedCurves(ctx, file);
    benchmark::DoNotOptimize(ctx.curves.count);
  }
  if (ctx.curves.count != 50) state.SkipWithError("expected 50 curves");
  std::filesystem::remove(file);
}
BENCHMARK(BM_GenerateFiftyCurvePairs)->Unit(benchmark::kMicrosecond);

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
