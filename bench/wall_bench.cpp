// Benchmark of the wall analysis: one pass of the nonlinear iteration at the
// largest model (409 increments, a full curve table). Whole runs are in
// run_bench.cpp.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/run_context.hpp"
#include "core/units.hpp"
#include "wall/analysis.hpp"

namespace {

using namespace quendo;

// A long wall on 200 chained curves of 33 points (the size of a generated
// curve), every station carrying soil, deflected so that the segment search
// ends at many different points along the wall.
void buildLargestWall(RunContext& ctx) {
  ctx.input.openText("bench.dat", "");
  ctx.report.openInMemory();
  ctx.monitor.openInMemory();
  setUnitLabels(ctx.units, -1);
  ctx.control.unitSystem = 2;
  Geometry& g = ctx.geo;
  g.N = kMaxIncrements;
  g.h = 0.05;
  g.maxDeflection = 10.0;
  g.tolerance = 1.0e-6;
  g.maxIterations = 100;
  ctx.table.reset(g.N);
  ctx.wall.codes.reset(g.N);
  ctx.wall.codes.fill(kOrdinary);
  prepareWall(ctx);
  for (int j = 0; j <= g.N; ++j) {
    ctx.table.F[j] = 5.0e4;
    ctx.table.Q[j] = j < 100 ? 2.0 : 0.0;
  }
  ctx.curves.count = kMaxCurves;
  for (int k = 0; k < kMaxCurves; ++k) {
    PyCurve& c = ctx.curves.curves[static_cast<std::size_t>(k)];
    c.first = c.last = 2 * k;
    c.contd = k + 1 < kMaxCurves ? 1 : 0;
    c.n = 33;
    const double pu = 10.0 + k;  // ultimate force per station grows with depth
    for (int m = 0; m < 33; ++m) {
      const double y = 0.002 * (m - 16) * std::fabs(m - 16);  // denser near zero
      c.y[static_cast<std::size_t>(m)] = y;
      c.p[static_cast<std::size_t>(m)] = -pu * std::tanh(y / 0.01);
    }
  }
  for (int j = -1; j <= g.N + 1; ++j) ctx.wall.w[j] = 0.3 * std::exp(-j / 60.0) - 0.02;
}

// One pass of the iteration: fresh working columns, every curve applied at
// the current deflections, one solve.
void BM_OneIteration(benchmark::State& state) {
  RunContext ctx;
  buildLargestWall(ctx);
  WallState& wall = ctx.wall;
  const StationTable& t = ctx.table;
  for (auto _ : state) {
    for (int j = -1; j <= ctx.geo.N + 1; ++j) {
      wall.Qs[j] = t.Q[j];
      wall.Ss[j] = t.S[j];
      wall.reaction[j] = 0.0;
    }
    applySoilSprings(ctx);
    const SolveMeasures m = solveWallEquations(ctx.table, ctx.points, ctx.geo, wall, "bench.dat");
    benchmark::DoNotOptimize(m);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OneIteration)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
