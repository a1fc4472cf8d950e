#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/errors.hpp"
#include "core/units.hpp"
#include "wall/analysis.hpp"

namespace quendo {
namespace {

// A wall of 4 increments of h = 2 whose deflections are w(j) = j^3 and whose
// EI is 4 on the wall and 0 beyond it, so that every result is a small exact
// number: M(j) = 4 * 6j / 4 = 6j on the wall, 0 beyond; slope (6j^2 + 2) / 4;
// shear (M(j+1) - M(j-1)) / 4; net force (M(j-1) - 2M(j) + M(j+1)) / 2.
RunContext cubicWall(int unitSystem) {
  RunContext ctx;
  ctx.report.openInMemory();
  ctx.monitor.openInMemory();
  ctx.plot.openInMemory();
  ctx.control.unitCode = unitSystem;
  setUnitLabels(ctx.units, ctx.control.unitSystem());
  ctx.geo.N = 4;
  ctx.geo.h = 2.0;
  ctx.geo.width = 12.0;
  ctx.geo.maxIterations = 10;
  ctx.problemCounter = 1;
  ctx.table.reset(4);
  ctx.wall.w.reset(4);
  ctx.wall.reaction.reset(4);
  for (int j = -1; j <= 5; ++j) ctx.wall.w[j] = double(j) * j * j;
  for (int j = 0; j <= 4; ++j) {
    ctx.table.F[j] = 4.0;
    ctx.wall.reaction[j] = 10.0 + j;
  }
  return ctx;
}

IterationOutcome converged() { return IterationOutcome{3, 0, 0}; }

std::size_t lineStart(const std::string& text, const std::string& line) { return text.find(line + "\n"); }

TEST(Results, StationValuesByDifferencesWithCoupleCorrections) {
  RunContext ctx = cubicWall(2);
  ctx.tList.push_back({2, 1.0});  // couple c at station 2
  ctx.failureFlag = 1;
  writeResults(ctx, converged());
  EXPECT_EQ(ctx.failureFlag, 0);

  // The deflections are extended straight beyond both ends.
  EXPECT_EQ(ctx.wall.w[-2], -2.0);
  EXPECT_EQ(ctx.wall.w[6], 186.0);

  const ResultsKept& k = ctx.kept;
  ASSERT_EQ(k.stations, 5);
  ASSERT_EQ(k.x.size(), 6u);
  struct Row {
    double x, w, m, v, z, ei, reaction;
  };
  // The difference equations carry a couple c = T/(2h) at s as the loads +c at
  // s-1 and -c at s+1; they are taken back out of the net force (Z(s-1) - c,
  // Z(s+1) + c) and out of the shear (-c/2, -c, -c/2 at s-1, s, s+1).
  const Row expected[] = {
      {0, 0, 0, 1.5, 3, 4, 10},   {2, 1, 6, 2.5, -1, 4, 11},      {4, 8, 12, 2, 0, 4, 12},
      {6, 27, 18, 2.5, 1, 4, 13}, {8, 64, 24, -4.5, -15, 4, 14},  {10, 125, 0, -6, 12, 0, 0},
  };
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(k.x[i], expected[i].x);
    EXPECT_DOUBLE_EQ(k.deflection[i], expected[i].w);
    EXPECT_DOUBLE_EQ(k.moment[i], expected[i].m);
    EXPECT_DOUBLE_EQ(k.shear[i], expected[i].v);
    EXPECT_DOUBLE_EQ(k.netForce[i], expected[i].z);
    EXPECT_DOUBLE_EQ(k.ei[i], expected[i].ei);
    EXPECT_DOUBLE_EQ(k.reaction[i], expected[i].reaction);
  }

  const std::string& r = ctx.report.contents();
  EXPECT_EQ(r.find("\n     RESULTS\n     -------\n     NUMBER OF ITERATIONS :   3\n"), 1u) << r;
  EXPECT_NE(lineStart(r, "   STA I      X         DEFL.       SLOPE      MOMENT      SHEAR    SOIL_REACT "
                         "NET_FORCE/STA    EI"),
            std::string::npos)
      << r;
  EXPECT_NE(lineStart(r, "              M           M          RAD       KN- M         KN        KN/ M"
                         "         KN       KN- M**2"),
            std::string::npos)
      << r;
  EXPECT_NE(lineStart(r, "     2   4.000E+00   8.000E+00   6.500E+00   1.200E+01   2.000E+00   1.200E+01"
                         "   0.000E+00   4.000E+00"),
            std::string::npos)
      << r;
  // Rows 0..N only; the row at N + 1 is kept for the plot but not printed.
  EXPECT_NE(r.find("\n     4   8.000E+00"), std::string::npos);
  EXPECT_EQ(r.find("\n     5   1.000E+01"), std::string::npos);
  EXPECT_TRUE(ctx.monitor.contents().empty());
}

TEST(Results, EnglishUnitsPrintStationDepthsInFeet) {
  RunContext ctx = cubicWall(1);
  ctx.geo.h = 6.0;  // half a foot
  writeResults(ctx, converged());
  EXPECT_NE(ctx.report.contents().find("\n     3   1.500E+00   2.700E+01"), std::string::npos) << ctx.report.contents();
  EXPECT_DOUBLE_EQ(ctx.kept.x[3], 18.0);  // the plot keeps inches
}

TEST(Results, FailureMessagesReplaceTheTables) {
  const std::string exceeded = "\n     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   7  *** STATIONS *****\n";
  const std::string notClosed =
      "\n     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****\n"
      "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE *****\n";
  struct Case {
    int maxIterations, over, open;
    const std::string* message;  // nullptr: full results
  } cases[] = {
      {10, 7, 3, &exceeded},  // the deflection limit wins over closure
      {10, 0, 3, &notClosed},
      {0, 7, 3, nullptr},  // a single solution is never a failure
      {10, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxIterations * 100 + c.over * 10 + c.open);
    RunContext ctx = cubicWall(2);
    ctx.kept.stations = 9;  // from an earlier problem
    ctx.geo.maxIterations = c.maxIterations;
    writeResults(ctx, IterationOutcome{c.maxIterations, c.over, c.open});
    const std::string& r = ctx.report.contents();
    if (c.message != nullptr) {
      EXPECT_EQ(ctx.failureFlag, 1);
      EXPECT_EQ(r.substr(r.size() - c.message->size()), *c.message) << r;
      EXPECT_EQ(ctx.monitor.contents(), *c.message);
      EXPECT_EQ(r.find("STA I"), std::string::npos);
      EXPECT_EQ(ctx.kept.stations, 9);
      EXPECT_FALSE(ctx.kept.current);
    } else {
      EXPECT_EQ(ctx.failureFlag, 0);
      EXPECT_NE(r.find("STA I"), std::string::npos);
      EXPECT_TRUE(ctx.monitor.contents().empty());
      EXPECT_EQ(ctx.kept.stations, 5);
    }
  }
}

TEST(Results, RestraintRowsPerStationOfEachRange) {
  RunContext ctx = cubicWall(2);
  ctx.tableB.push_back({1, 2, 10.0, 100.0});
  ctx.tableB.push_back({4, 3, 5.0, 5.0});  // an empty range prints nothing
  writeResults(ctx, converged());
  const std::string& r = ctx.report.contents();
  const std::string block =
      "\n\n     LATERAL AND ROTATIONAL RESTRAINT RESULTS\n"
      "     ----------------------------------------\n\n"
      "     STA         X             FORCE           MOMENT\n"
      "                 M               KN            KN-  M\n"
      "    -----    ---------       ---------       ---------\n"
      "       1     2.000E+00       1.0000E+01       2.0000E+02\n"
      "       2     4.000E+00       8.0000E+01       6.5000E+02\n";
  EXPECT_EQ(r.substr(r.size() - block.size()), block) << r;
}

TEST(Results, TieBackForcesPerStationAndPerAnchor) {
  struct Case {
    int unitSystem;
    double angle, perAnchor;
  } cases[] = {
      // H = Q - S w(2) = 50 - 100 * 8 = -750; at angle 0 the force per station equals H.
      {1, 0.0, -750.0 * 12.0 * 3.0 / 12.0},  // spacing in feet, width in inches
      {2, 0.0, -750.0 * 3.0 / 12.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitSystem);
    RunContext ctx = cubicWall(c.unitSystem);
    TieBack tie;
    tie.depth = 4.0;
    tie.station = 2;
    tie.angle = c.angle;
    tie.spacing = 3.0;
    tie.S = 100.0;
    tie.Q = 50.0;
    ctx.tieBacks.push_back(tie);
    writeResults(ctx, converged());
    ASSERT_EQ(ctx.kept.tieHorizontal.size(), 1u);
    EXPECT_EQ(ctx.kept.tieHorizontal[0], -750.0);
    EXPECT_EQ(ctx.kept.tiePerStation[0], -750.0);
    EXPECT_DOUBLE_EQ(ctx.kept.tiePerAnchor[0], c.perAnchor);
    const std::string line = c.unitSystem == 1 ? "     1      2     4.000E+00      -7.5000E+02      -7.5000E+02      -2.2500E+03\n"
                                               : "     1      2     4.000E+00      -7.5000E+02      -7.5000E+02      -1.8750E+02\n";
    const std::string& r = ctx.report.contents();
    EXPECT_EQ(r.substr(r.size() - line.size()), line) << r;
    EXPECT_NE(r.find("\n     TIE BACK RESULTS\n"), std::string::npos);
  }
}

TEST(Results, InclinedTieBackUsesSinglePrecisionPi) {
  RunContext ctx = cubicWall(2);
  TieBack tie;
  tie.station = 1;
  tie.angle = 60.0;
  tie.spacing = 12.0;
  tie.Q = 10.0;
  ctx.tieBacks.push_back(tie);
  writeResults(ctx, converged());
  EXPECT_EQ(ctx.kept.tiePerStation[0], 10.0 / std::cos(60.0 * 3.1415998935699463 / 180.0));
  EXPECT_NE(ctx.kept.tiePerStation[0], 20.0);
}

TEST(Results, NodeReactionsPrintEveryPointEvenAtOneStation) {
  RunContext ctx = cubicWall(2);
  ctx.points.push_back({1, 0, 0.0, 0.0});
  ctx.points.push_back({1, 4, 0.0, 0.0});
  ctx.points.push_back({1, 4, 0.0, 0.0});
  writeResults(ctx, converged());
  const std::string& r = ctx.report.contents();
  const std::string block =
      "\n\n     NODE REACTIONS\n     --------------\n\n"
      "     N     STA         X            FORCE    \n"
      "                       M             KN\n"
      "   -----  -----    --------    --------------\n"
      "     1      0     0.000E+00       3.0000E+00\n"
      "     2      4     8.000E+00      -1.5000E+01\n"
      "     3      4     8.000E+00      -1.5000E+01\n";
  EXPECT_EQ(r.substr(r.size() - block.size()), block) << r;
}

TEST(Results, StationsOutsideTheWallAreRejectedBeforeAnyTable) {
  struct Case {
    const char* what;
    void (*spoil)(RunContext&);
  } cases[] = {
      {"restraint", [](RunContext& c) { c.tableB.push_back({3, 6, 1.0, 1.0}); }},
      {"tie-back", [](RunContext& c) {
         TieBack t;
         t.station = -2;
         c.tieBacks.push_back(t);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunContext ctx = cubicWall(2);
    c.spoil(ctx);
    try {
      writeResults(ctx, converged());
      ADD_FAILURE() << "accepted";
    } catch (const InputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
    EXPECT_EQ(ctx.report.contents().find("STA I"), std::string::npos);
    EXPECT_FALSE(ctx.kept.current);
  }
}

}  // namespace
}  // namespace quendo
