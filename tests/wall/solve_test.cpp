// The difference equations and their solver against beam theory, and the
// solver's handling of specified points and singular stations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "wall/analysis.hpp"
#include "wall/wall_fixture.hpp"

namespace quendo {
namespace {

using test::observedOrders;
using test::WallModel;

// Simply supported beam, point load at mid-span: w = P L^3 / 48 EI.
double simplySupportedError(int n) {
  const double L = 10.0, EI = 2.0e5, P = 100.0;
  WallModel m(n, L / n);
  m.uniformEI(EI);
  m.ctx.table.Q[n / 2] = P;
  m.deflectionAt(0, 0.0);
  m.deflectionAt(n, 0.0);
  m.solveLinear();
  EXPECT_EQ(m.w(0), 0.0);
  EXPECT_EQ(m.w(n), 0.0);
  const double exact = P * L * L * L / (48.0 * EI);
  return std::fabs(m.w(n / 2) - exact) / exact;
}

// Long wall on uniform springs k per unit length, loaded at its free top:
// w(0) = 2 P lambda / k with lambda = (k / 4 EI)^(1/4) (lambda L = 16 here).
double elasticFoundationError(int n) {
  const double L = 40.0, EI = 1.0e5, k = 1.0e4, P = 50.0;
  WallModel m(n, L / n);
  m.uniformEI(EI);
  m.uniformSpring(k);
  m.ctx.table.Q[0] = P;
  m.solveLinear();
  const double lambda = std::pow(k / (4.0 * EI), 0.25);
  const double exact = 2.0 * P * lambda / k;
  return std::fabs(m.w(0) - exact) / exact;
}

// Cantilever held at its toe by a specified deflection and slope, loaded at
// the top: w = P L^3 / 3 EI. The rigidity comes from a wall section.
double cantileverError(int n) {
  const double L = 6.0, E = 2.0e8, I = 5.0e-4, P = 30.0;
  WallModel m(n, L / n);
  m.ctx.wallSections = {{0.0, L, 1}};
  CrossSectionModel cs;
  cs.eTop = cs.eBottom = E;
  cs.iTop = cs.iBottom = I;
  m.ctx.crossSections = {cs};
  updateFlexuralRigidity(m.ctx);
  m.ctx.table.Q[0] = P;
  m.deflectionAndSlopeAt(n, 0.0, 0.0);
  m.solveLinear();
  EXPECT_EQ(m.w(n), 0.0);
  const double exact = P * L * L * L / (3.0 * E * I);
  return std::fabs(m.w(0) - exact) / exact;
}

struct ClosedForm {
  const char* name;
  double (*relativeError)(int n);
  std::vector<int> increments;  // each twice the one before
  double order;                 // expected order of the truncation error
};

// Measured relative errors (gcc, x86-64):
//   simply supported,   N = 10, 20, 40, 80:   2.000e-02, 5.000e-03, 1.250e-03, 3.125e-04
//   elastic foundation, N = 40, 80, 160, 320: 3.872e-02, 9.833e-03, 2.467e-03, 6.174e-04
//   cantilever,         N = 10, 20, 40, 80:   7.000e-02, 3.625e-02, 1.844e-02, 9.297e-03
// The cantilever converges at first order only: the specified end slope
// replaces the equation of the station above the toe, so the toe keeps its
// free-end shear equation and the slope is imposed one station away from
// the boundary condition it stands for.
TEST(SolveClosedForms, ConvergeAtTheirOrder) {
  const ClosedForm cases[] = {
      {"simply supported", simplySupportedError, {10, 20, 40, 80}, 2.0},
      {"elastic foundation", elasticFoundationError, {40, 80, 160, 320}, 2.0},
      {"cantilever", cantileverError, {10, 20, 40, 80}, 1.0},
  };
  for (const ClosedForm& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> errors;
    for (int n : c.increments) errors.push_back(c.relativeError(n));
    EXPECT_LT(errors.back(), 0.01);
    for (double order : observedOrders(errors)) EXPECT_NEAR(order, c.order, 0.1);
  }
}

TEST(SolveSpecifiedPoints, DeflectionAtEveryStationIsReproducedAndCounted) {
  WallModel m(6, 0.5);
  m.uniformEI(1.0e4);
  m.ctx.table.Q[3] = 1.0e3;  // loads do not matter where every deflection is given
  const double given[] = {0.01, -0.02, 0.03, 0.0, 0.05, 0.06, -0.07};
  for (int j = 0; j <= 6; ++j) m.deflectionAt(j, given[j]);
  m.ctx.geo.maxDeflection = 0.045;
  m.ctx.geo.tolerance = 0.015;
  const SolveMeasures measures = m.solveLinear();
  for (int j = 0; j <= 6; ++j) EXPECT_EQ(m.w(j), given[j]) << "station " << j;
  EXPECT_EQ(measures.overAllowable, 3);  // 0.05, 0.06, -0.07
  EXPECT_EQ(measures.notClosed, 5);      // changes from zero above 0.015
  EXPECT_EQ(measures.largestChange, 0.07);
}

// A point given twice imposes its value once; the next point still takes
// its own value at its own station.
TEST(SolveSpecifiedPoints, RepeatedPointActsOnce) {
  WallModel m(12, 0.5);
  m.uniformEI(1.0e4);
  m.deflectionAt(2, 0.1);
  m.deflectionAt(2, 0.1);
  m.deflectionAt(10, 0.3);
  m.solveLinear();
  EXPECT_EQ(m.w(2), 0.1);
  EXPECT_EQ(m.w(10), 0.3);
}

TEST(SolveSpecifiedPoints, ZeroSlopeAtTheTopMirrorsTheStationsAround) {
  WallModel m(20, 0.5);
  m.uniformEI(1.0e4);
  m.uniformSpring(2.0e3);
  m.ctx.table.Q[0] = 10.0;
  m.slopeAt(0, 0.0);
  m.solveLinear();
  EXPECT_GT(m.w(0), 0.0);
  EXPECT_DOUBLE_EQ(m.w(-1), m.w(1));
}

// An unloaded wall held only by specified points turns as a rigid body:
// w = d + t (x - x_s) at every station, whatever the rigidity.
TEST(SolveSpecifiedPoints, GivenSlopeTurnsAnUnloadedWallRigidly) {
  constexpr double h = 0.5, d = 0.02, t = -0.01;
  struct Case {
    const char* name;
    void (*specify)(WallModel&);
    int station;  // where w = d
  };
  const Case cases[] = {
      {"deflection and slope at one station", [](WallModel& m) { m.deflectionAndSlopeAt(4, d, t); }, 4},
      {"deflection at the top, slope lower down",
       [](WallModel& m) {
         m.deflectionAt(0, d);
         m.slopeAt(6, t);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallModel m(10, h);
    for (int j = 0; j <= 10; ++j) m.ctx.table.F[j] = 1.0e4 * (1.0 + 0.1 * j);
    c.specify(m);
    m.solveLinear();
    for (int j = -1; j <= 11; ++j) EXPECT_NEAR(m.w(j), d + t * (j - c.station) * h, 1.0e-14) << "station " << j;
  }
}

// Every column of the station table enters the equations: with rigidity,
// axial load, rotational restraint, couples, springs and loads all varying
// along the wall, the solved deflections satisfy the difference equation of
// every station, written out here term by term. A specified deflection
// replaces its station's equation; a specified slope replaces the equation
// above it and is held by a reaction couple, a pair of opposite forces at the
// stations above and below it, so that only the sum of those two equations
// holds.
struct EquationCheck {
  double residual;  // left side minus right side
  double scale;     // size of the largest term, for a relative tolerance
};

EquationCheck differenceEquation(const WallModel& m, int j) {
  const StationTable& t = m.ctx.table;
  const double h = m.h();
  const auto w = [&](int k) { return m.w(k); };
  const double terms[] = {
      (t.F[j - 1] - h / 4.0 * (t.R[j - 1] + h * t.P[j - 1])) * w(j - 2),
      -2.0 * (t.F[j - 1] + t.F[j]) * w(j - 1),
      (t.F[j - 1] + 4.0 * t.F[j] + t.F[j + 1] + h * h * h * t.S[j] +
       h / 4.0 * (t.R[j - 1] + t.R[j + 1] + h * (t.P[j - 1] + t.P[j + 1]))) * w(j),
      -2.0 * (t.F[j] + t.F[j + 1]) * w(j + 1),
      (t.F[j + 1] - h / 4.0 * (t.R[j + 1] + h * t.P[j + 1])) * w(j + 2),
      -h * h * h * t.Q[j],
      h * h / 2.0 * (t.T[j - 1] - t.T[j + 1]),
  };
  EquationCheck check{0.0, 0.0};
  for (double term : terms) {
    check.residual += term;
    check.scale = std::max(check.scale, std::fabs(term));
  }
  return check;
}

TEST(SolveEquations, SolutionSatisfiesEveryStationEquation) {
  constexpr int n = 12;
  constexpr double h = 0.5, d = 0.004, t = -0.002;
  struct Case {
    const char* name;
    void (*specify)(WallModel&);
    int slopeStation;  // -100: no slope
    int deflectionStation;  // -100: no deflection
  };
  const Case cases[] = {
      {"springs only", [](WallModel&) {}, -100, -100},
      {"deflection", [](WallModel& m) { m.deflectionAt(3, d); }, -100, 3},
      {"slope", [](WallModel& m) { m.slopeAt(6, t); }, 6, -100},
      {"deflection and slope", [](WallModel& m) { m.deflectionAndSlopeAt(6, d, t); }, 6, 6},
      {"slope at the top", [](WallModel& m) { m.slopeAt(0, t); }, 0, -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallModel m(n, h);
    StationTable& tb = m.ctx.table;
    for (int j = 0; j <= n; ++j) {
      tb.F[j] = 2.0e3 + 150.0 * std::sin(j);
      tb.P[j] = 40.0 * std::cos(1.3 * j);
      tb.R[j] = 30.0 + 20.0 * std::sin(0.7 * j);
      tb.T[j] = j % 3 == 1 ? 5.0 - j : 0.0;
      tb.S[j] = 400.0 + 50.0 * std::cos(j);
      tb.Q[j] = 10.0 * std::sin(2.1 * j) + 3.0;
    }
    c.specify(m);
    m.solveLinear();

    const int s = c.slopeStation;
    for (int j = -1; j <= n + 1; ++j) {
      if (j == c.deflectionStation || j == s - 1 || j == s + 1) continue;
      const EquationCheck e = differenceEquation(m, j);
      EXPECT_NEAR(e.residual, 0.0, 1e-12 * e.scale) << "station " << j;
    }
    if (c.deflectionStation != -100) {
      EXPECT_EQ(m.w(c.deflectionStation), d);
    }
    if (s != -100) {
      EXPECT_NEAR(m.w(s + 1) - m.w(s - 1), 2.0 * h * t, 1e-15);
      const EquationCheck above = differenceEquation(m, s - 1), below = differenceEquation(m, s + 1);
      EXPECT_GT(std::fabs(above.residual), 1e-6 * above.scale);  // the reaction couple is real
      EXPECT_NEAR(above.residual + below.residual, 0.0, 1e-12 * std::max(above.scale, below.scale));
    }
  }
}

// With no rigidity anywhere, every station stands on its own spring: a
// station without a spring has a zero pivot and stays at zero unless a
// specified deflection sets it.
TEST(SolveSingularStations, ZeroPivotGivesZeroUnlessSpecified) {
  WallModel m(4, 1.0);
  m.ctx.table.S[2] = 4.0;
  m.ctx.table.Q[2] = 10.0;
  m.ctx.table.Q[1] = 99.0;  // no spring: nothing can carry it
  m.deflectionAt(3, 0.7);
  m.solveLinear();
  EXPECT_EQ(m.w(-1), 0.0);
  EXPECT_EQ(m.w(0), 0.0);
  EXPECT_EQ(m.w(1), 0.0);
  EXPECT_EQ(m.w(2), 2.5);
  EXPECT_EQ(m.w(3), 0.7);
  EXPECT_EQ(m.w(4), 0.0);
}

// The elimination at the station below a specified slope divides by the
// multiplier of the station above and by 1 - g; either being zero is reported
// instead of producing infinite deflections.
TEST(SolveSingularStations, SlopeThatCannotBeEliminatedIsAnInputError) {
  struct Case {
    const char* name;
    double springAbove, springBelow;
    const char* why;
  };
  const Case cases[] = {
      {"zero pivot above the slope", 0.0, 1.0, "pivot of the station above the slope is zero"},
      {"1 - g zero", 1.0, -1.0, "reworked pivot is zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallModel m(4, 1.0);
    m.ctx.table.S[1] = c.springAbove;
    m.ctx.table.S[3] = c.springBelow;
    m.deflectionAt(0, 0.0);
    m.slopeAt(2, 0.01);
    try {
      m.solveLinear();
      ADD_FAILURE() << "no error";
    } catch (const InputError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("wall.dat"), std::string::npos) << what;
      EXPECT_NE(what.find("specified point 2 (slope at station 2)"), std::string::npos) << what;
      EXPECT_NE(what.find("station 3"), std::string::npos) << what;
      EXPECT_NE(what.find(c.why), std::string::npos) << what;
    }
  }
}

// Overflowing data would give infinite or undefined deflections that pass
// both the allowable-deflection and the closure test.
TEST(SolveSingularStations, OverflowIsAnInputErrorNotAClosedSolution) {
  WallModel m(4, 10.0);
  m.uniformEI(1.0);
  m.uniformSpring(1.0);
  m.ctx.table.Q[2] = 1.0e308;
  try {
    m.solveLinear();
    FAIL() << "no error";
  } catch (const InputError& e) {
    EXPECT_NE(std::string(e.what()).find("no finite deflection at station"), std::string::npos) << e.what();
  }
}

// Only accepted points set codes: a code without its point is the engine's fault.
TEST(SolveSingularStations, CodeWithoutItsPointIsAnInternalFault) {
  WallModel m(4, 1.0);
  m.uniformEI(1.0);
  m.ctx.wall.codes[2] = kDeflection;  // a code left without a point
  EXPECT_THROW(m.solveLinear(), std::logic_error);
}

}  // namespace
}  // namespace quendo
