// The difference equations and their solver against beam theory, and the
// solver's handling of specified points and singular stations.
#include <gtest/gtest.h>

#include <cmath>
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

// Simply supported beam-column under an axial compression Pc and a point
// load P at mid-span: w = P (tan u - u) / (2 Pc k), k = sqrt(Pc / EI),
// u = k L / 2. The table holds the axial load with its sign reversed, so a
// compression is negative there. u = 1 amplifies the deflection by 1.2.
double axialCompressionError(int n) {
  const double L = 10.0, EI = 2.0e5, P = 100.0, u = 1.0;
  const double k = 2.0 * u / L, Pc = EI * k * k;
  WallModel m(n, L / n);
  m.uniformEI(EI);
  for (int j = 0; j <= n; ++j) m.ctx.table.P[j] = -Pc;
  m.ctx.table.Q[n / 2] = P;
  m.deflectionAt(0, 0.0);
  m.deflectionAt(n, 0.0);
  m.solveLinear();
  const double exact = P * (std::tan(u) - u) / (2.0 * Pc * k);
  return std::fabs(m.w(n / 2) - exact) / exact;
}

// Simply supported beam with a couple T and a rotational restraint Kr at
// mid-span: each half is a simple span of L/2 turned at one end, so the beam
// resists the rotation with 12 EI / L and theta = -T / (Kr + 12 EI / L) (a
// positive couple pushes the station above toward the excavation).
double rotationalRestraintError(int n) {
  const double L = 8.0, EI = 3.0e4, T = 40.0, Kr = 12.0 * EI / L;
  const int s = n / 2;
  const double h = L / n;
  WallModel m(n, h);
  m.uniformEI(EI);
  m.ctx.table.T[s] = T;
  m.ctx.table.R[s] = Kr;
  m.deflectionAt(0, 0.0);
  m.deflectionAt(n, 0.0);
  m.solveLinear();
  const double theta = (m.w(s + 1) - m.w(s - 1)) / (2.0 * h);
  const double exact = -T / (Kr + 12.0 * EI / L);
  return std::fabs(theta - exact) / std::fabs(exact);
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
//   axial compression,  N = 40, 80, 160, 320: 3.422e-02, 1.667e-02, 8.225e-03, 4.085e-03
//   rotational restr.,  N = 40, 80, 160, 320: 3.829e-02, 1.895e-02, 9.424e-03, 4.700e-03
// The cantilever converges at first order only: the specified end slope
// replaces the equation of the station above the toe, so the toe keeps its
// free-end shear equation and the slope is imposed one station away from
// the boundary condition it stands for. The axial load enters through a
// stencil two increments wide whose end stations lean on the zero entries
// beyond the wall, and the couple and the rotational restraint act as forces
// at the stations either side of theirs: both are first order as well (the
// same holds with a distributed load, or with the axial load kept off the end
// stations), about 3 % at N = 40 for an axial load of 0.4 of the buckling load.
TEST(SolveClosedForms, ConvergeAtTheirOrder) {
  const ClosedForm cases[] = {
      {"simply supported", simplySupportedError, {10, 20, 40, 80}, 2.0},
      {"elastic foundation", elasticFoundationError, {40, 80, 160, 320}, 2.0},
      {"cantilever", cantileverError, {10, 20, 40, 80}, 1.0},
      {"axial compression", axialCompressionError, {40, 80, 160, 320}, 1.0},
      {"rotational restraint", rotationalRestraintError, {40, 80, 160, 320}, 1.0},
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

TEST(SolveSingularStations, CodeWithoutItsPointIsAnInputError) {
  WallModel m(4, 1.0);
  m.uniformEI(1.0);
  m.ctx.wall.codes[2] = kDeflection;  // a code left without a point
  EXPECT_THROW(m.solveLinear(), InputError);
}

}  // namespace
}  // namespace quendo
