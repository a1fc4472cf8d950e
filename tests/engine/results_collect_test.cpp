// The structured results take a generated pressure table and the curve table
// as the report and the plot-data file show them.
#include <gtest/gtest.h>

#include "engine/results_collect.hpp"

namespace quendo {

TEST(CollectProblemResults, PressureRowsAndCurvesAsShown) {
  RunContext ctx;
  ctx.control.unitCode = 1;  // English: depths in feet, like the report
  ctx.control.earthPressureOption = 2;
  ctx.geo.h = 12.0;
  const int rows = 60;  // more than 50 rows: every sixth row and the last
  for (int c = ZD; c <= LOAD; ++c) {
    ctx.work.arrays[static_cast<std::size_t>(c)].assign(2000, 0.0);
    ctx.work.held[static_cast<std::size_t>(c)] = true;
  }
  for (int r = 0; r < rows; ++r) {
    const auto k = static_cast<std::size_t>(r);
    ctx.work.arrays[ZD][k] = 6.0 * r;                   // inches
    ctx.work.arrays[TOT][k] = 2.0 * r * ctx.geo.h;      // per station spacing
    ctx.work.arrays[WATER][k] = 0.5 * r;
  }
  ctx.pressureRows = rows;
  ctx.curves.count = 1;
  PyCurve& curve = ctx.curves.curves[0];
  curve.first = curve.last = 10;
  curve.n = 2;
  curve.y = {0.0, 1.0};
  curve.p = {0.0, -24.0};  // force per station: -2 per inch over h = 12

  const ProblemResults r = collectProblemResults(ctx, ProblemEnding::Solved, "");
  const std::vector<int> shown = {0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 59};
  ASSERT_EQ(r.pressure.size(), shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_DOUBLE_EQ(r.pressure[i].depth, 0.5 * shown[i]);
    EXPECT_DOUBLE_EQ(r.pressure[i].load, 2.0 * shown[i]);
    EXPECT_DOUBLE_EQ(r.pressure[i].water, 0.5 * shown[i]);
  }
  ASSERT_EQ(r.curves.size(), 1u);
  EXPECT_DOUBLE_EQ(r.curves[0].depth, 10.0);
  ASSERT_EQ(r.curves[0].points.size(), 2u);
  EXPECT_DOUBLE_EQ(r.curves[0].points[1].p, -2.0);
  EXPECT_EQ(r.units.depth, "FT");
  EXPECT_EQ(r.units.forcePerLength, "LBS/IN");

  // A later problem without earth pressure shows none of the earlier table.
  beginProblemResults(ctx);
  ctx.control.earthPressureOption = 0;
  EXPECT_TRUE(collectProblemResults(ctx, ProblemEnding::Solved, "").pressure.empty());
}

}  // namespace quendo
