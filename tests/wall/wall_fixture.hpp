#pragma once
// A small wall model for the tests of the difference equations, the solver
// and the iteration: N increments of length h, every file in memory, no
// specified points, springs or loads until a test adds them.
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/run_context.hpp"
#include "core/units.hpp"
#include "wall/analysis.hpp"

namespace quendo::test {

struct WallModel {
  RunContext ctx;

  WallModel(int n, double h, int unitSystem = 2) {
    ctx.input.openText("wall.dat", "");
    ctx.report.openInMemory();
    ctx.monitor.openInMemory();
    ctx.plot.openInMemory();
    ctx.control.unitCode = unitSystem;
    setUnitLabels(ctx.units, ctx.control.unitSystem());
    ctx.problemCounter = 1;
    ctx.title = ctx.firstTitle = std::string(80, ' ');
    Geometry& g = ctx.geo;
    g.N = n;
    g.h = h;
    g.h2 = h * h;
    g.h3 = h * h * h;
    g.twoH = 2.0 * h;
    g.length = n * h;
    g.maxDeflection = 1.0e30;
    g.tolerance = 1.0e-12;
    g.maxIterations = 100;
    ctx.table.reset(n);
    ctx.wall.codes.reset(n);
    ctx.wall.codes.fill(kOrdinary);
    prepareWall(ctx.geo, "test.dat", ctx.wall, ctx.table);
  }

  int N() const { return ctx.geo.N; }
  double h() const { return ctx.geo.h; }

  // The same rigidity at every station of the wall (none beyond its ends).
  void uniformEI(double ei) {
    for (int j = 0; j <= N(); ++j) ctx.table.F[j] = ei;
  }

  // A distributed spring k per unit length over the whole wall, lumped at the
  // stations as a stiffness table spreads it: half a cell at the two ends.
  void uniformSpring(double k) {
    for (int j = 0; j <= N(); ++j) ctx.table.S[j] = (j == 0 || j == N() ? 0.5 : 1.0) * k * h();
  }

  // Specified points in input order, with the station codes the input sets.
  void deflectionAt(int station, double value) {
    ctx.points.push_back({1, station, value, 0.0});
    ctx.wall.codes[station] = kDeflection;
  }
  void deflectionAndSlopeAt(int station, double deflection, double slope) {
    ctx.points.push_back({3, station, deflection, slope});
    ctx.wall.codes[station - 1] = kAboveSlope;
    ctx.wall.codes[station] = kDeflectionAndSlope;
    ctx.wall.codes[station + 1] = kBelowSlope;
  }
  void slopeAt(int station, double slope) {
    ctx.points.push_back({2, station, 0.0, slope});
    ctx.wall.codes[station - 1] = kAboveSlope;
    ctx.wall.codes[station + 1] = kBelowSlope;
  }

  // One solve with the working columns taken straight from the table.
  SolveMeasures solveLinear() {
    for (int j = -1; j <= N() + 1; ++j) {
      ctx.wall.Qs[j] = ctx.table.Q[j];
      ctx.wall.Ss[j] = ctx.table.S[j];
    }
    return solveWallEquations(ctx.table, ctx.points, ctx.geo, ctx.wall, ctx.input.fileName());
  }

  double w(int j) const { return ctx.wall.w[j]; }

  // Appends a curve to the curve table.
  PyCurve& addCurve(int first, int last, int contd, std::initializer_list<double> y,
                    std::initializer_list<double> p) {
    PyCurve& c = ctx.curves.curves[static_cast<std::size_t>(ctx.curves.count++)];
    c.first = first;
    c.last = last;
    c.contd = contd;
    c.n = static_cast<int>(y.size());
    int i = 0;
    for (double v : y) c.y[static_cast<std::size_t>(i++)] = v;
    i = 0;
    for (double v : p) c.p[static_cast<std::size_t>(i++)] = v;
    return c;
  }
};

// Observed order of convergence between successive halvings of h.
inline std::vector<double> observedOrders(const std::vector<double>& errors) {
  std::vector<double> orders;
  for (std::size_t i = 1; i < errors.size(); ++i) orders.push_back(std::log2(errors[i - 1] / errors[i]));
  return orders;
}

}  // namespace quendo::test
