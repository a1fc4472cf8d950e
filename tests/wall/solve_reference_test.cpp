// The solver of the wall equations against a dense solve of the same
// equations on random tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

#include "wall/analysis.hpp"
#include "wall/wall_fixture.hpp"

namespace quendo {
namespace {

using test::WallModel;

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

}  // namespace
}  // namespace quendo
