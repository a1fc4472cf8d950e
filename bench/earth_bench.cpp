// Benchmark of the earth-pressure generation on the largest table: 2000 rows
// (English units, a wall of 2006.6 in), 20 soil layers and 20 listed
// surcharges, from the layer cutting to the loads of the stations, through
// the pressure file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/run_context.hpp"
#include "core/units.hpp"
#include "earth/earth_pressure.hpp"

namespace {

using namespace quendo;

void buildLargestProfile(RunContext& ctx, const std::filesystem::path& dir) {
  ctx.report.openInMemory();
  ctx.monitor.openInMemory();
  ctx.plot.openInMemory();
  setUnitLabels(ctx.units, 1);
  ctx.control.unitSystem = 1;
  ctx.control.earthPressureOption = 2;
  ctx.geo.N = kMaxIncrements;
  ctx.geo.h = 2006.6 / kMaxIncrements;
  ctx.table.reset(ctx.geo.N);
  ctx.pressurePath = (dir / "bench.prs").string();
  SoilData& soil = ctx.soil;
  // The excavation and the water table at layer boundaries: 20 layers of
  // 99.4 in (a work length of 20 x 99 + 10, so 2000 arrays).
  soil.wall = {4 * 99.4, 12.0, 12.0, 2 * 99.4, 600.0, 1.0, 1, 0.0, 0.0};
  soil.q = 1.0;
  for (int i = 0; i < kMaxSurcharges; ++i) {
    soil.surcharges.push_back({1 + i % 3, 1000.0, 24.0 + 12.0 * i, 36.0, 0.0, 1.0});
  }
  for (int j = 1; j <= kMaxSoilLayers; ++j) {
    SoilLayer l;
    l.type = j % 2 == 0 ? 4 : 3;
    l.bottom = 99.4 * j;
    l.thickness = 99.4;
    l.top = l.base = {0.065, j % 2 == 0 ? 0.0 : 5.0, j % 2 == 0 ? 32.0 : 0.0, 0.0, 0.0, 0.0};
    soil.layers.push_back(l);
  }
  soil.read = true;
  ctx.geo.xexc = soil.wall.xexc;
}

void BM_EarthPressureLargestTable(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quendo_bench_earth";
  std::filesystem::create_directories(dir);
  RunContext ctx;
  buildLargestProfile(ctx, dir);
  for (auto _ : state) {
    ctx.report.openInMemory();
    ctx.plot.openInMemory();
    ctx.table.reset(ctx.geo.N);
    const int length = prepareEarthPressure(ctx);
    for (auto& a : ctx.work.arrays) a.assign(static_cast<std::size_t>(length), 0.0);
    generateEarthPressure(ctx);
    if (ctx.pressureRows != 2000 || ctx.earth.layers.size() != 20) {
      state.SkipWithError("the profile is not the largest table");
      break;
    }
    benchmark::DoNotOptimize(ctx.table.Q[100]);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EarthPressureLargestTable)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The same generation without the pressure file and the report: the layers,
// the coefficients, the forces and the table in the work arrays.
void BM_EarthPressureTableInMemory(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quendo_bench_earth_memory";
  RunContext ctx;
  buildLargestProfile(ctx, dir);
  for (auto _ : state) {
    ctx.report.openInMemory();
    const int length = prepareEarthPressure(ctx);
    for (auto& a : ctx.work.arrays) a.assign(static_cast<std::size_t>(length), 0.0);
    computeOverburdenStress(ctx.earth, ctx);
    computeCoefficients(ctx.earth, ctx);
    computeLayerForces(ctx.earth, ctx);
    const int rows = generatePressureTable(ctx, Supports{});
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_EarthPressureTableInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
