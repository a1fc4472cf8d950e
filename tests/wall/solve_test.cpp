// The difference equations and their solver against beam theory, and the
// solver's handling of specified points and singular stations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <utility>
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

// ---- against a dense solve ---------------------------------------------------

// The difference equations of stations -1..N+1 as a dense matrix, built from
// the coefficients of the model and the specified points, and solved by
// Gaussian elimination with partial pivoting: an independent reference for
// the two-pass recursion. A specified deflection replaces its station's
// equation by w(s) = d; a specified slope replaces the equation of the
// station above by w(s+1) - w(s-1) = 2 h t, and the station below takes the
// sum of its own and the displaced equation (the reaction couple of the slope
// is a pair of opposite forces above and below, so only their sum holds).
class DenseReference {
 public:
  explicit DenseReference(const WallModel& m) : n_(m.N()), size_(static_cast<std::size_t>(m.N() + 3)) {
    const StationTable& t = m.ctx.table;
    const WallState& wall = m.ctx.wall;
    const double h = m.h(), h3 = h * h * h;
    rows_.assign(size_, std::vector<double>(size_ + 1, 0.0));
    for (int j = -1; j <= n_ + 1; ++j) {
      std::vector<double>& row = rows_[index(j)];
      const double coefficient[] = {
          t.F[j - 1] - h / 4.0 * (t.R[j - 1] + h * t.P[j - 1]),
          -2.0 * (t.F[j - 1] + t.F[j]),
          t.F[j - 1] + 4.0 * t.F[j] + t.F[j + 1] + h3 * wall.Ss[j] +
              h / 4.0 * (t.R[j - 1] + t.R[j + 1] + h * (t.P[j - 1] + t.P[j + 1])),
          -2.0 * (t.F[j] + t.F[j + 1]),
          t.F[j + 1] - h / 4.0 * (t.R[j + 1] + h * t.P[j + 1]),
      };
      for (int k = -2; k <= 2; ++k) {
        if (j + k >= -1 && j + k <= n_ + 1) row[index(j + k)] = coefficient[k + 2];  // others are held at 0
      }
      row[size_] = h3 * wall.Qs[j] - h * h / 2.0 * (t.T[j - 1] - t.T[j + 1]);
    }
    for (const SpecifiedPoint& p : m.ctx.points) {
      const int s = p.station;
      if (p.caseCode != 2) setRow(s, {{s, 1.0}}, p.deflection);
      if (p.caseCode >= 2) {
        std::vector<double>& above = rows_[index(s - 1)];
        std::vector<double>& below = rows_[index(s + 1)];
        for (std::size_t c = 0; c <= size_; ++c) below[c] += above[c];
        setRow(s - 1, {{s + 1, 1.0}, {s - 1, -1.0}}, 2.0 * h * p.slope);
      }
    }
  }

  // Deflections of stations -1..N+1.
  std::vector<double> solve() {
    std::vector<std::vector<double>> a = rows_;
    for (std::size_t col = 0; col < size_; ++col) {
      std::size_t pivot = col;
      for (std::size_t r = col + 1; r < size_; ++r) {
        if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
      }
      std::swap(a[col], a[pivot]);
      for (std::size_t r = col + 1; r < size_; ++r) {
        const double factor = a[r][col] / a[col][col];
        for (std::size_t c = col; c <= size_; ++c) a[r][c] -= factor * a[col][c];
      }
    }
    std::vector<double> w(size_);
    for (std::size_t r = size_; r-- > 0;) {
      double sum = a[r][size_];
      for (std::size_t c = r + 1; c < size_; ++c) sum -= a[r][c] * w[c];
      w[r] = sum / a[r][r];
    }
    return w;
  }

  static std::size_t index(int station) { return static_cast<std::size_t>(station + 1); }

 private:
  void setRow(int station, std::initializer_list<std::pair<int, double>> terms, double rhs) {
    std::vector<double>& row = rows_[index(station)];
    std::fill(row.begin(), row.end(), 0.0);
    for (const auto& [at, value] : terms) row[index(at)] = value;
    row[size_] = rhs;
  }

  int n_;
  std::size_t size_;
  std::vector<std::vector<double>> rows_;
};

// Random tables in which every column varies along the wall, with the wall
// held in each of the ways the input allows. The solver's deflections and
// its three convergence measures must agree with the dense solve.
TEST(SolveEquations, AgreeWithADenseSolveOnRandomTables) {
  struct Case {
    const char* name;
    int n;
    bool springs;      // soil springs at every station
    bool beyondEnds;   // table data at the stations beyond both ends as well
    void (*specify)(WallModel&);
  };
  const Case cases[] = {
      {"springs only, shortest wall", 1, true, false, [](WallModel&) {}},
      {"springs only", 12, true, false, [](WallModel&) {}},
      {"springs and data beyond both ends", 12, true, true, [](WallModel&) {}},
      {"held by two deflections", 20, false, false,
       [](WallModel& m) {
         m.deflectionAt(0, 0.003);
         m.deflectionAt(20, -0.001);
       }},
      {"held at the toe by a deflection and a slope", 30, false, false,
       [](WallModel& m) { m.deflectionAndSlopeAt(30, 0.0, 0.002); }},
      {"slope at the top", 16, true, false, [](WallModel& m) { m.slopeAt(0, -0.004); }},
      {"slope at the toe", 16, true, false, [](WallModel& m) { m.slopeAt(16, 0.001); }},
      {"deflection, slope, and both at one station", 60, true, false,
       [](WallModel& m) {
         m.deflectionAt(5, 0.002);
         m.slopeAt(20, -0.003);
         m.deflectionAndSlopeAt(40, 0.001, 0.0005);
       }},
      {"longest wall", kMaxIncrements, true, false, [](WallModel& m) { m.deflectionAt(100, 0.0); }},
  };
  std::mt19937 random(20261214);
  const auto between = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallModel m(c.n, 0.5);
    const int first = c.beyondEnds ? -2 : 0, last = c.beyondEnds ? c.n + 2 : c.n;
    StationTable& t = m.ctx.table;
    for (int j = first; j <= last; ++j) {
      t.F[j] = between(1.0e3, 5.0e3);
      t.P[j] = between(-40.0, 40.0);
      t.R[j] = between(0.0, 60.0);
      t.T[j] = between(-5.0, 5.0);
      if (c.springs) t.S[j] = between(50.0, 500.0);
      t.Q[j] = between(-10.0, 10.0);
    }
    c.specify(m);
    for (int j = -1; j <= c.n + 1; ++j) {
      m.ctx.wall.Qs[j] = t.Q[j];
      m.ctx.wall.Ss[j] = t.S[j];
      m.ctx.wall.w[j] = between(-0.01, 0.01);  // the deflections held before the solve
    }
    const std::vector<double> previous = [&] {
      std::vector<double> w;
      for (int j = 0; j <= c.n; ++j) w.push_back(m.w(j));
      return w;
    }();
    const std::vector<double> reference = DenseReference(m).solve();
    double largest = 0.0, largestChange = 0.0;
    for (int j = 0; j <= c.n; ++j) {
      largest = std::max(largest, std::fabs(reference[DenseReference::index(j)]));
      largestChange = std::max(largestChange, std::fabs(reference[DenseReference::index(j)] - previous[j]));
    }
    m.ctx.geo.maxDeflection = 0.5 * largest;
    m.ctx.geo.tolerance = 0.5 * largestChange;

    const SolveMeasures measures = solveWallEquations(t, m.ctx.points, m.ctx.geo, m.ctx.wall, "wall.dat");

    SolveMeasures expected;
    for (int j = -1; j <= c.n + 1; ++j) {
      const double w = reference[DenseReference::index(j)];
      EXPECT_NEAR(m.w(j), w, 1e-9 * largest) << "station " << j;
      if (j < 0 || j > c.n) continue;
      const double change = std::fabs(w - previous[static_cast<std::size_t>(j)]);
      if (std::fabs(w) > m.ctx.geo.maxDeflection) ++expected.overAllowable;
      if (change > m.ctx.geo.tolerance) ++expected.notClosed;
      expected.largestChange = std::max(expected.largestChange, change);
    }
    EXPECT_EQ(measures.overAllowable, expected.overAllowable);
    EXPECT_EQ(measures.notClosed, expected.notClosed);
    EXPECT_NEAR(measures.largestChange, expected.largestChange, 1e-9 * largest);
    EXPECT_GT(expected.overAllowable, 0);
    EXPECT_GT(expected.notClosed, 0);
    for (int j : {-3, -2, c.n + 2, c.n + 3}) EXPECT_EQ(m.w(j), 0.0) << "station " << j;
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
