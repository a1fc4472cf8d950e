// The p-y modification factors: the reduction table lookup with its steps
// and ends, and the group factor with its side effect on the spacing ratio.
#include <gtest/gtest.h>

#include <cmath>

#include "soil/multipliers.hpp"

namespace quendo {
namespace {

ReductionTable stepTable(int option) {
  ReductionTable t;
  t.option = option;
  t.rows = {{0.0, 1.0, 1.0}, {10.0, 0.5, 2.0}, {10.0, 0.2, 3.0}, {20.0, 0.4, 1.0}};
  return t;
}

TEST(ReductionFactor, TableLookup) {
  const ReductionTable t = stepTable(0);
  struct Case {
    double X, p, y;
  };
  const Case cases[] = {
      {-1.0, 1.0, 1.0},          // above the first row
      {5.0, 0.75, 1.5},          // between rows
      {9.0, 0.55, 1.9},          // just above a step: toward the first of its rows
      {10.0, 0.2, 3.0},          // at a step: the lower row
      {15.0, 0.3, 2.0},          // from the lower row of the step on
      {20.0, 0.4, 1.0},          // the last row
      {25.0, 1.0, 1.0},          // below the last row: back to 1, not the last row's factors
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(reductionFactor(t, c.X, &ReductionRow::pFactor), c.p) << c.X;
    EXPECT_DOUBLE_EQ(reductionFactor(t, c.X, &ReductionRow::yFactor), c.y) << c.X;
  }
  EXPECT_EQ(reductionFactor(ReductionTable{}, 5.0, &ReductionRow::pFactor), 1.0);
}

TEST(CurveMultipliers, GroupFactorOfSeparatedElements) {
  const ReductionTable none;
  double ratio = 1.0;
  CurveMultipliers m{&none, 48.0, 24.0, 100.0};
  const double g = double(0.5292f) * std::pow(2.0, double(0.5659f));
  EXPECT_DOUBLE_EQ(m.pMultiplier(150.0, ratio), g);
  EXPECT_NEAR(g, 0.7834, 1e-4);
  EXPECT_EQ(ratio, 2.0);
  EXPECT_EQ(m.pMultiplier(99.0, ratio), 1.0);  // above the excavation
  EXPECT_EQ(m.yMultiplier(150.0), 1.0); // no group factor on y

  struct Case {
    double wa, wp, expected;
  };
  // 11/10 in double precision lies below the single-precision threshold 1.1f.
  const Case cases[] = {{24.0, 24.0, 1.0},
                        {31.0, 10.0, 1.0},
                        {11.0, 10.0, 1.0},
                        {11.5, 10.0, double(0.5292f) * std::pow(1.15, double(0.5659f))},
                        {12.0, 24.0, 1.0}};
  for (const Case& c : cases) {
    CurveMultipliers mc{&none, c.wa, c.wp, 0.0};
    EXPECT_DOUBLE_EQ(mc.pMultiplier(1.0, ratio), c.expected) << c.wa << "/" << c.wp;
    EXPECT_EQ(ratio, c.wa / c.wp);  // the plain ratio, below 1 too
  }
}

TEST(CurveMultipliers, TableOptionSelectsGroupFactor) {
  double ratio = 7.0;
  const ReductionTable tableOnly = stepTable(0);
  CurveMultipliers m{&tableOnly, 48.0, 24.0, 0.0};
  EXPECT_DOUBLE_EQ(m.pMultiplier(5.0, ratio), 0.75);
  EXPECT_EQ(ratio, 7.0);  // not evaluated, not stored

  const ReductionTable both = stepTable(1);
  m.table = &both;
  EXPECT_DOUBLE_EQ(m.pMultiplier(5.0, ratio), 0.75 * double(0.5292f) * std::pow(2.0, double(0.5659f)));
  EXPECT_EQ(ratio, 2.0);
  EXPECT_DOUBLE_EQ(m.yMultiplier(5.0), 1.5);
}

}  // namespace
}  // namespace quendo
