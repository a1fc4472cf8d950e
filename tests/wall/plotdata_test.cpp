/*
 * Checks the text that writePlotResults writes to an in-memory plot stream. withKeptResults builds
 * a context holding one problem's kept results, and writePlot passes its parts to the writer along
 * with a lead value. The full form has a header line (lead value, kept station count, unit code),
 * one row per kept station, the tie-back count, and one row per tie-back. After a failure, or when
 * no current results exist, only the header is written, with the lead value replaced by 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "wall/analysis.hpp"

namespace quendo {
namespace {

// Results of a 1-increment wall (stations 0 and 1 printed, 2 kept beyond the toe)
// as the results phase leaves them.
RunContext withKeptResults(int tieBacks) {
  RunContext ctx;
  ctx.plot.openInMemory();
  ctx.control.unitCode = 2;
  ctx.control.tieBacks = tieBacks;
  ctx.geo.N = 1;
  ResultsKept& k = ctx.kept;
  k.stations = 2;
  k.x = {0.0, 0.5, 1.0};
  k.deflection = {0.01, -0.002, 0.0};
  k.moment = {0.0, 12.5, 0.0};
  k.shear = {1.0, -3.0, 0.0};
  k.netForce = {2.0, 0.25, 0.0};
  k.ei = {1.0e5, 2.0e5, 0.0};
  k.reaction = {0.0, -7.0, 0.0};
  for (int n = 0; n < tieBacks; ++n) {
    TieBack tie;
    tie.station = 1;
    tie.depth = 0.5;
    tie.spacing = 2.0;
    tie.area = 0.001;
    tie.angle = 15.0;
    tie.prestress = 300.0;
    ctx.tieBacks.push_back(tie);
    k.tieHorizontal.push_back(-40.0);
    k.tiePerStation.push_back(-41.5);
    k.tiePerAnchor.push_back(-83.0);
  }
  // Marks the kept results as this problem's own; without it the writer falls back to the
  // header-only form.
  k.current = true;
  return ctx;
}

void writePlot(RunContext& ctx, int leadValue) {
  writePlotResults(ctx.plot, ctx.kept, ctx.control, ctx.tieBacks, ctx.failureFlag, leadValue);
}

// Only two rows, at x 0 and 0.5, because stations is 2; the third kept entry, at x 1.0, is never
// written.
const std::string kStations =
    "    0.0000E+00    1.0000E-02    0.0000E+00    1.0000E+00    2.0000E+00    1.0000E+05    0.0000E+00\n"
    "    5.0000E-01   -2.0000E-03    1.2500E+01   -3.0000E+00    2.5000E-01    2.0000E+05   -7.0000E+00\n";

TEST(PlotResults, FullFormWithStationsAndTieBacks) {
  RunContext ctx = withKeptResults(2);
  writePlot(ctx, 2);
  const std::string tie =
      "     1      1     5.000E-01       2.0000E+00       1.0000E-03       1.5000E+01      -4.0000E+01"
      "      -4.1500E+01      -8.3000E+01       3.0000E+02\n";
  // Each tie row begins with its ordinal, so the second row is the first row with its leading
  // six-character "     1" swapped for "     2".
  EXPECT_EQ(ctx.plot.contents(), " 2 2 2\n" + kStations + " 2\n" + tie + "     2" + tie.substr(6));
}

TEST(PlotResults, NoTieBacksEndWithTheCount) {
  RunContext ctx = withKeptResults(0);
  writePlot(ctx, 3);
  EXPECT_EQ(ctx.plot.contents(), " 3 2 2\n" + kStations + " 0\n");
}

TEST(PlotResults, ShortFormAfterAFailureOrWithoutResultsOfThisProblem) {
  {
    RunContext ctx = withKeptResults(0);
    ctx.failureFlag = 1;
    writePlot(ctx, 3);
    EXPECT_EQ(ctx.plot.contents(), " 0 2 2\n");
  }
  {
    // A problem that ended before its results must not pass off the
    // diagrams of the previous problem as its own.
    RunContext ctx = withKeptResults(0);
    writePlot(ctx, 3);
    // Reopening empties the stream, so only the second write is checked, and that write finds the
    // results already used.
    ctx.plot.openInMemory();
    writePlot(ctx, 3);
    EXPECT_EQ(ctx.plot.contents(), " 0 2 2\n");
  }
  {
    RunContext ctx;  // no results in the whole run
    ctx.plot.openInMemory();
    ctx.control.unitCode = 1;
    writePlot(ctx, 1);
    EXPECT_EQ(ctx.plot.contents(), " 0 0 1\n");
  }
}

}  // namespace
}  // namespace quendo
