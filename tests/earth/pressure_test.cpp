#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "earth/pressure.hpp"
#include "core/errors.hpp"
#include "core/units.hpp"

namespace quendo {
namespace {

// SI units, increments of 0.5 m, work arrays obtained with length 2000.
RunContext specifiedTable(int n, const std::string& input) {
  RunContext ctx;
  ctx.input.openText("pressure.dat", input);
  ctx.report.openInMemory();
  ctx.plot.openInMemory();
  setUnitLabels(ctx.units, UnitSystem::SI);
  ctx.control.unitCode = 2;
  ctx.control.earthPressureOption = 1;
  ctx.geo.N = n;
  ctx.geo.h = 0.5;
  ctx.table.reset(n);
  for (auto& a : ctx.work.arrays) a.assign(kWorkArrayLimit, 0.0);
  return ctx;
}

void readTable(RunContext& ctx) {
  ctx.pressureRows = readSpecifiedPressureTable(inputChannel(ctx), ctx.geo.h, ctx.work);
}

std::vector<double> loads(const RunContext& ctx) {
  std::vector<double> q;
  for (int j = -3; j <= ctx.geo.N + 3; ++j) q.push_back(ctx.table.Q[j]);
  return q;
}

TEST(SpecifiedPressure, EchoTableAndPlotRows) {
  RunContext ctx = specifiedTable(8, "3\n1.0 0.0\n2.0, 30\n3 30\n");
  readTable(ctx);
  EXPECT_EQ(ctx.report.contents(),
            "\n\n"
            "      **************************************************\n"
            "      *        SPECIFIED ACTIVE EARTH PRESSURE         *\n"
            "      **************************************************\n"
            "\n\n\n"
            "         DEPTH         ACTIVE EARTH PRESSURE\n"
            "           M                   KN/ M\n"
            "        --------       ------------------------\n"
            "      1.00000E+00         0.00000E+00\n"
            "      2.00000E+00         3.00000E+01\n"
            "      3.00000E+00         3.00000E+01\n");
  ASSERT_EQ(ctx.pressureRows, 3);
  EXPECT_EQ(ctx.work.arrays[TOT][1], 15.0);  // pressure x h
  EXPECT_EQ(ctx.work.arrays[ACTW][1], 30.0);

  transferPressureToStations(ctx);
  // Value 2 and 3 are the given pressure; 4 to 8 are not given and show 0. A
  // zero active pressure is kept as a tiny positive value.
  EXPECT_EQ(ctx.plot.contents(),
            " 3\n"
            "   0.10000E+01   0.00000E+00   0.00000E+00   0.00000E+00   0.00000E+00   0.00000E+00   0.00000E+00   0.00000E+00\n"
            "   0.20000E+01   0.30000E+02   0.30000E+02   0.00000E+00   0.00000E+00   0.00000E+00   0.00000E+00   0.00000E+00\n"
            "   0.30000E+01   0.30000E+02   0.30000E+02   0.00000E+00   0.00000E+00   0.00000E+00   0.00000E+00   0.00000E+00\n");
  EXPECT_EQ(ctx.work.arrays[ACTW][0], double(1.0E-7f));
  EXPECT_EQ(ctx.work.arrays[LOAD][2], 30.0);
}

TEST(SpecifiedPressure, TransferInterpolatesOntoStations1ToNsMinus1) {
  struct Case {
    const char* name;
    int n;
    const char* table;
    std::vector<double> q;  // stations -3 .. N+3 after the transfer
  } cases[] = {
      // P = 5, 15, 15 at depths 1, 2, 3 (h = 0.5): NS = 7. Stations 1 and 2 lie
      // at or above the first row and take its value; station 7 and beyond nothing.
      {"interpolation", 8, "3\n1 10\n2 30\n3 30\n", {0, 0, 0, 0, 5, 5, 10, 15, 15, 15, 0, 0, 0, 0, 0}},
      // Last depth 2.8 (P = 5 per metre of depth): NS = nint(5.6) + 1 = 7;
      // station 6 at 3.0 lies below the table and keeps station 5's value.
      {"below the last row", 8, "2\n0 0\n2.8 28\n", {0, 0, 0, 0, 2.5, 5, 7.5, 10, 12.5, 12.5, 0, 0, 0, 0, 0}},
      // A table reaching far below the toe loads the stations only as far as N + 2.
      {"beyond the table", 4, "2\n0 2\n100 2\n", {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0}},
      {"no rows", 4, "0\n", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunContext ctx = specifiedTable(c.n, c.table);
    readTable(ctx);
    transferPressureToStations(ctx);
    const std::vector<double> q = loads(ctx);
    ASSERT_EQ(q.size(), c.q.size());
    for (std::size_t k = 0; k < q.size(); ++k) EXPECT_NEAR(q[k], c.q[k], 1e-12) << "station " << int(k) - 3;
  }
}

TEST(SpecifiedPressure, TransferAddsToTheLoadsAlreadyThere) {
  RunContext ctx = specifiedTable(4, "2\n0 4\n2 4\n");
  ctx.table.Q[2] = -1.5;  // a table-A load
  readTable(ctx);
  transferPressureToStations(ctx);
  EXPECT_EQ(ctx.table.Q[2], 0.5);
  EXPECT_EQ(ctx.table.Q[4], 2.0);
  EXPECT_EQ(ctx.table.Q[0], 0.0);
}

TEST(SpecifiedPressure, BadTablesEndTheProblemOrAreRejected) {
  {
    RunContext ctx = specifiedTable(4, "2001\n");
    EXPECT_THROW(readTable(ctx), ProblemEnded);
    const std::string& r = ctx.report.contents();
    const std::string message = "\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n";
    EXPECT_EQ(r.substr(r.size() - message.size()), message);
  }
  {
    // A negative count is no storage problem: it is named as what it is.
    RunContext ctx = specifiedTable(4, "-1\n");
    try {
      readTable(ctx);
      ADD_FAILURE() << "negative count accepted";
    } catch (const InputError& e) {
      EXPECT_NE(std::string(e.what()).find("pressure.dat, line 1: NUMBER OF SPECIFIED EARTH PRESSURE POINTS is -1"),
                std::string::npos)
          << e.what();
    }
    EXPECT_EQ(ctx.report.contents().find("TOO MUCH"), std::string::npos);
  }
  RunContext ctx = specifiedTable(4, "3\n0 1\n2 1\n1.5 1\n");
  try {
    readTable(ctx);
    ADD_FAILURE() << "decreasing depth accepted";
  } catch (const InputError& e) {
    EXPECT_NE(std::string(e.what()).find("pressure.dat, line 4: specified earth pressure row 3"), std::string::npos)
        << e.what();
  }
}

TEST(PressureRows, StepAndShownRows) {
  EXPECT_EQ(pressureRowStep(1, 500, UnitSystem::English), 1);
  EXPECT_EQ(pressureRowStep(2, 50, UnitSystem::English), 1);
  EXPECT_EQ(pressureRowStep(2, 60, UnitSystem::English), 6);
  EXPECT_EQ(pressureRowStep(3, 120, UnitSystem::SI), 4);

  const std::vector<int> si = shownPressureRows(120, 4);  // rows 1, 5, ..., 117 and 120
  ASSERT_EQ(si.size(), 31u);
  EXPECT_EQ(si[1], 4);
  EXPECT_EQ(si[29], 116);
  EXPECT_EQ(si[30], 119);
  EXPECT_EQ(shownPressureRows(60, 6), (std::vector<int>{0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 59}));
  EXPECT_EQ(shownPressureRows(7, 6), (std::vector<int>{0, 6}));
  EXPECT_TRUE(shownPressureRows(0, 1).empty());
}

}  // namespace
}  // namespace quendo
