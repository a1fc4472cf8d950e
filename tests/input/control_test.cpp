// The opening records of a problem: control record, wall geometry, solution
// controls and specified points, with their echo and their early ends.
#include <gtest/gtest.h>

#include <string>

#include "core/run_context.hpp"
#include "core/errors.hpp"
#include "input/structure.hpp"

namespace quendo {
namespace {

// Border line above and below each boxed heading of the echo, such as PROGRAM CONTROL PARAMETERS.
const std::string kStars = "      **************************************************\n";
// The exact text the report ends with when a count exceeds its storage; the early-end cases
// compare the report's tail against it.
const std::string kTooMuch = "\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n";

// One problem's opening records read from text held in memory.
struct Opening {
  // The control record is read before the unit labels are set, since the labels come from its unit
  // system: a first field of 1 echoes IN and FT, 2 echoes M. Geometry and points come last, as
  // their echo uses those labels.
  void run(const std::string& text) {
    ctx.input.openText("test.dat", text);
    ctx.report.openInMemory();
    readControlRecord(ctx.input, ctx.control);
    setUnitLabels(ctx.units, ctx.control.unitSystem());
    readGeometryAndSpecifiedPoints(ctx);
  }
  // Runs and returns the reason of the early end it expects.
  std::string runExpectingEnd(const std::string& text) {
    // Only ProblemEnded is caught here; an InputError passes on to the caller, and the cases that
    // expect one catch it themselves.
    try {
      run(text);
    } catch (const ProblemEnded& end) {
      return end.reason;
    }
    // Reached only when run returned normally, so the case fails and an empty reason comes back.
    ADD_FAILURE() << "the problem did not end early";
    return {};
  }
  const std::string& report() const { return ctx.report.contents(); }
  std::string reportTail(std::size_t n) const {
    const std::string& r = report();
    // When the report is shorter than n the whole of it is returned, so a short report fails the
    // comparison instead of making substr throw.
    return r.size() < n ? r : r.substr(r.size() - n);
  }
  // The lines from the one containing `from` up to the one containing `to`, excluded.
  std::string linesBetween(const std::string& from, const std::string& to) const {
    const std::string& r = report();
    const std::size_t a = r.find(from);
    // `to` is searched from the match of `from`, so it must lie after it; a missing `from` gives
    // npos as the start, and find from there also yields npos.
    const std::size_t b = r.find(to, a);
    if (a == std::string::npos || b == std::string::npos) return "<missing>";
    // Each position is moved back to the start of its line; when no newline precedes, rfind gives
    // npos and adding 1 wraps it to 0, the report's start.
    const std::size_t lineA = r.rfind('\n', a) + 1, lineB = r.rfind('\n', b) + 1;
    return r.substr(lineA, lineB - lineA);
  }

  // Each Opening holds a fresh RunContext, so no case sees the state of another.
  RunContext ctx;
};

TEST(OpeningRecords, EchoesControlGeometryAndPointsExactly) {
  Opening o;
  o.run("1 2 0 0 3 2 2 4 1 0 0 0\n"
        "40 6.0 10.0 0.001 120.0 12.0 240.0 50 0 0\n"
        "1 0 0.5 0.0\n"
        "3 10 0.0 0.01\n");
  // N = 40 increments of h = 6.0 in give the height 240 in, echoed as 20.000 FT; the case 1 point
  // prints NONE for the slope it does not impose.
  const std::string expected =
      "\n\n" + kStars +
      "      *        PROGRAM CONTROL PARAMETERS              *\n" + kStars +
      "\n"
      "      NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES  =  2\n"
      "      NO OF WALL SECTIONS                                =  0\n"
      "      NO OF CROSS SECTIONS                               =  0\n"
      "      GENERATE EARTH PRESSURE INTERNALLY                 =  1\n"
      "      GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   =  1\n"
      "      NO OF P-Y MODIFICATION FACTORS FOR GEN. P-Y CURVES =  3\n"
      "      NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  =  4\n"
      "      NO OF TIE BACKS                                    =  0\n"
      "\n"
      "\n"
      "      HEIGHT OF WALL                                     =     20.000 FT\n"
      "      NUMBER OF INCREMENTS                               =         40\n"
      "      INCREMENT LENGTH                                   =      6.000 IN\n"
      "      MAXIMUM ALLOWABLE DEFLECTION                       =     10.000 IN\n"
      "      DEFLECTION CLOSURE TOLERANCE                       =  1.000E-03 IN\n"
      "      MAXIMUM NUMBER OF ITERATIONS                       =         50\n"
      "\n\n" + kStars +
      "      *        SPECIFIED DEFLECTIONS AND SLOPES        *\n" + kStars +
      "\n"
      "          STA      CASE       DEFLECTION        SLOPE\n"
      "                                 IN              RAD\n"
      "            0        1         0.500E+00         NONE\n"
      "           10        3         0.000E+00      0.100E-01\n"
      "\n"
      "                    \n";
  EXPECT_EQ(o.report(), expected);

  const RunContext& ctx = o.ctx;
  EXPECT_EQ(ctx.geo.N, 40);
  EXPECT_DOUBLE_EQ(ctx.geo.length, 240.0);
  // twoH, h2 and h3 are 2h, h squared and h cubed: 12, 36 and 216 for h = 6.
  EXPECT_DOUBLE_EQ(ctx.geo.twoH, 12.0);
  EXPECT_DOUBLE_EQ(ctx.geo.h2, 36.0);
  EXPECT_DOUBLE_EQ(ctx.geo.h3, 216.0);
  EXPECT_DOUBLE_EQ(ctx.geo.xexc, 120.0);
  EXPECT_DOUBLE_EQ(ctx.geo.width, 12.0);
  ASSERT_EQ(ctx.points.size(), 2u);
  EXPECT_DOUBLE_EQ(ctx.points[1].slope, 0.01);
  // The tables span stations -3 to N + 3, that is N + 7 = 47 entries for N = 40.
  EXPECT_EQ(ctx.table.F.entries(), 47);
  ASSERT_EQ(ctx.wall.codes.entries(), 47);
  for (int j = -3; j <= 43; ++j) {
    // The deflection at station 0 gives code 2 there; the case 3 point at station 10 gives 4 to
    // its own station and 3 and 5 to stations 9 and 11; every other station keeps 1.
    const int expectedCode = j == 0 ? 2 : j == 9 ? 3 : j == 10 ? 4 : j == 11 ? 5 : 1;
    EXPECT_EQ(ctx.wall.codes[j], expectedCode) << "station " << j;
  }
}

TEST(OpeningRecords, SlopeOnlyPointSetsItsNeighboursAndEchoesNone) {
  Opening o;
  o.run("2 1 1 1 0 0 0 0 1 0 0 0\n"
        "10 1.0 1.0 0.01 0 1 10 0 0 0\n"
        "2 0 0.3 0.02\n");
  // Wall sections follow, so no blank group line ends the echo.
  const std::string line = "            0        2           NONE         0.200E-01\n";
  // The four characters before the point line are the RAD ending the units line, so nothing is
  // written after the single point.
  EXPECT_EQ(o.reportTail(line.size() + 4), "RAD\n" + line);
  // A slope-only point (case 2) marks its neighbours -1 and 1 with 3 and 5 and leaves its own
  // station at 1.
  EXPECT_EQ(o.ctx.wall.codes[-1], 3);
  EXPECT_EQ(o.ctx.wall.codes[0], 1);
  EXPECT_EQ(o.ctx.wall.codes[1], 5);
}

TEST(OpeningRecords, LinesAfterTheControlParametersFollowTieBacksAndHinge) {
  // tieBacks and hinge fill the last two control fields. The hinge lines appear only with
  // tie-backs: a hinge flag without tie-backs leaves one empty line, and two tie-backs without the
  // flag leave nothing.
  struct Case {
    int tieBacks, hinge;
    std::string lines;
  } cases[] = {
      {0, 1, "\n"},
      {2, 1,
       "      CONSIDER ZERO MOMENT (AASHTO HINGE MODEL) IN WALL\n"
       "      AT TIE BACK LOCATIONS EXCEPT TOP ONE\n\n"},
      {2, 0, ""},
  };
  for (const Case& c : cases) {
    Opening o;
    o.run("1 0 0 0 0 0 0 0 1 0 " + std::to_string(c.tieBacks) + " " + std::to_string(c.hinge) +
          "\n10 1.0 1.0 0.01 0 1 10 0 0 0\n");
    // The block starts on the tie-back count line, which the comparison drops by cutting at its
    // first newline.
    const std::string block = o.linesBetween("NO OF TIE BACKS", "HEIGHT OF WALL");
    // The geometry echo itself opens with one empty line.
    EXPECT_EQ(block.substr(block.find('\n') + 1), c.lines + "\n") << c.tieBacks << " tie-backs, hinge " << c.hinge;
  }
}

TEST(OpeningRecords, ZeroIterationsOmitTheSolutionControlsAndSIKeepsTheHeight) {
  Opening o;
  // Unit system 2 echoes metres, and the height shown is the seventh field, 10.0, matching 20
  // increments of 0.5; the zero iteration count drops the allowable deflection, tolerance and
  // iteration lines.
  o.run("2 0 1 1 0 0 0 0 1 0 0 0\n"
        "20 0.5 0.1 0.001 0 1 10.0 0 0 0\n");
  EXPECT_NE(o.report().find("      HEIGHT OF WALL                                     =     10.000  M\n"
                            "      NUMBER OF INCREMENTS                               =         20\n"
                            "      INCREMENT LENGTH                                   =      0.500  M\n"),
            std::string::npos);
  EXPECT_EQ(o.report().find("MAXIMUM ALLOWABLE DEFLECTION"), std::string::npos);
  // No points: their blank group line, and nothing for the wall sections that follow.
  EXPECT_EQ(o.reportTail(25), " M\n\n                    \n");
}

TEST(OpeningRecords, PointStationsMustBeInOrderFromMinusOne) {
  // Stations must not fall below -1 and must not decrease: -2 first, or 5 followed by 4, end the
  // problem with the order message.
  struct Case {
    std::string points;
    bool accepted;
  } cases[] = {
      {"1 -1 0 0\n1 0 0 0\n", true},
      {"1 -1 0.5 0\n1 -1 0.5 0\n", true},  // a repeated point at one station is in order and acts once
      {"1 4 0 0\n2 6 0 0\n", true},  // the slope's stations 5 to 7 start below the deflection
      {"1 -2 0 0\n1 0 0 0\n", false},
      {"1 5 0 0\n1 4 0 0\n", false},
  };
  for (const Case& c : cases) {
    Opening o;
    // Two points, one wall section and N = 10 in every case.
    const std::string text = "1 2 1 1 0 0 0 0 1 0 0 0\n10 1.0 1.0 0.01 0 1 10 0 0 0\n" + c.points;
    if (c.accepted) {
      EXPECT_NO_THROW(o.run(text)) << c.points;
    } else {
      // The reason carried by ProblemEnded is the same text the report ends with, after two empty
      // lines.
      EXPECT_EQ(o.runExpectingEnd(text), "ERROR STOP -- STATIONS NOT IN ORDER") << c.points;
      const std::string message = "\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n";
      EXPECT_EQ(o.reportTail(message.size()), message) << c.points;
    }
  }
}

TEST(OpeningRecords, EarlyEndsWriteTheirMessageOnly) {
  const std::string geometry = "10 1.0 1.0 0.01 0 1 10 5 0 0\n";
  std::string twentyOnePoints;
  // Twenty-one identical points: the expected tail shows the count check ends the problem after
  // the table heading and before any point line is echoed.
  for (int i = 0; i < 21; ++i) twentyOnePoints += "1 1 0 0\n";
  struct Case {
    // Each case gives the reason carried by ProblemEnded and the report's last characters, which
    // show where the echo stopped: a negative iteration count after the increment length, a
    // negative point count after the full geometry, negative wall sections after the points' empty
    // group line, and N = 410 inside the geometry echo.
    std::string text, reason, reportTail;
  } cases[] = {
      {"1 0 1 1 0 0 0 0 1 0 0 0\n10 1.0 1.0 0.01 0 1 10 -1 0 0\n", "negative maximum number of iterations",
       "INCREMENT LENGTH                                   =      1.000 IN\n"},
      {"1 -1 1 1 0 0 0 0 1 0 0 0\n" + geometry, "negative number of specified points",
       "MAXIMUM NUMBER OF ITERATIONS                       =          5\n"},
      {"1 21 1 1 0 0 0 0 1 0 0 0\n" + geometry + twentyOnePoints,
       "TOO MUCH DATA FOR AVAILABLE STORAGE: NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES: 21 (at most 20)",
       "                 IN              RAD\n" + kTooMuch},
      {"1 0 -1 1 0 0 0 0 1 0 0 0\n" + geometry, "negative number of wall sections",
       "=          5\n\n                    \n"},
      {"1 0 1 1 0 0 0 0 1 0 0 0\n410 1.0 1.0 0.01 0 1 10 5 0 0\n", "TOO MUCH DATA FOR AVAILABLE STORAGE",
       "=      1.000 IN\n" + kTooMuch},
  };
  for (const Case& c : cases) {
    Opening o;
    EXPECT_EQ(o.runExpectingEnd(c.text), c.reason);
    EXPECT_EQ(o.reportTail(c.reportTail.size()), c.reportTail) << c.reason;
  }
}

TEST(OpeningRecords, TwentyPointsFitTheStorage) {
  Opening o;
  // Twenty points at stations 0, 2, ..., 38 on N = 40 fit the storage exactly, and the last one
  // sets code 2 at station 38.
  std::string text = "1 20 1 1 0 0 0 0 1 0 0 0\n40 1.0 1.0 0.01 0 1 10 5 0 0\n";
  for (int i = 0; i < 20; ++i) text += "1 " + std::to_string(2 * i) + " 0 0\n";
  o.run(text);
  EXPECT_EQ(o.ctx.points.size(), 20u);
  EXPECT_EQ(o.ctx.wall.codes[38], 2);
}

TEST(OpeningRecords, AProblemWithoutWallSectionsKeepsNoneOfThePrevious) {
  Opening o;
  // Sections left from an earlier problem; a control record with no wall sections must clear all
  // of them and reset the nonlinear count.
  o.ctx.wallSections.push_back(WallSection{0.0, 10.0, 1});
  o.ctx.crossSections.push_back(CrossSectionModel{});
  o.ctx.sectionEI.push_back(SectionEI{});
  o.ctx.nonlinearSectionCount = 1;
  o.run("1 0 0 0 0 0 0 0 1 0 0 0\n10 12.0 1.0 0.01 0 1 120 5 0 0\n");
  EXPECT_TRUE(o.ctx.wallSections.empty());
  EXPECT_TRUE(o.ctx.crossSections.empty());
  EXPECT_TRUE(o.ctx.sectionEI.empty());
  EXPECT_EQ(o.ctx.nonlinearSectionCount, 0);
}

TEST(OpeningRecords, BadInputIsAnInputErrorNamingWhatIsWrong) {
  const std::string control = "1 1 1 1 0 0 0 0 1 0 0 0\n";
  const std::string twoPoints = "1 2 1 1 0 0 0 0 1 0 0 0\n";
  // N = 10 puts the solver's stations at -1 to 11: a deflection may sit at 11, but a slope only at
  // 0 to 10, since it also uses both neighbours. A slope at 5 thus uses 4 to 6, so a deflection at
  // 6 shares station 6 with it.
  const std::string geometry = "10 1.0 1.0 0.01 0 1 10 5 0 0\n";
  struct Case {
    std::string text, mentions;
  } cases[] = {
      {"3 0 1 1 0 0 0 0 1 0 0 0\n", "CONTROL RECORD"},
      {control + "0 1.0 1.0 0.01 0 1 10 5 0 0\n", "number of increments"},
      {control + "10 0.0 1.0 0.01 0 1 10 5 0 0\n", "increment length"},
      {control + "10 1E-120 1.0 0.01 0 1 10 5 0 0\n", "increment length h = 1e-120 is out of the range"},
      {control + "10 1E120 1.0 0.01 0 1 10 5 0 0\n", "increment length h = 1e+120 is out of the range"},
      // Every equation a point replaces must be one the solver solves
      // (stations -1 to N + 1): a slope needs its two neighbours there.
      {control + geometry + "1 12 0 0\n", "case 1 at station 12 cannot be imposed"},
      {control + geometry + "2 11 0 0.01\n", "case 2 at station 11 cannot be imposed"},
      {control + geometry + "3 -1 0 0.01\n", "expected a station from 0 to 10 for a slope"},
      {control + geometry + "2 13 0 0\n", "case 2 at station 13 cannot be imposed"},
      {control + "10 1.0 1.0 0.0 0 1 10 5 0 0\n", "deflection closure tolerance = 0, expected a positive length"},
      {control + "10 1.0 1.0 0.01 0 1 10 1000 0 0\n", "maximum number of iterations = 1000, expected 0 to 999"},
      {control + "10 1.0 1.0 -1E-3 0 1 10 5 0 0\n", "deflection closure tolerance = -0.001"},
      // Points sharing stations: the solver would build one point's value in
      // at the other's station. Equal stations are in order, but still shared.
      {twoPoints + geometry + "1 5 0.1 0\n1 5 0.2 0\n", "2 (case 1, station 5) uses station 5, which the point"},
      {twoPoints + geometry + "2 5 0 0.01\n1 6 0.3 0\n", "(case 1, station 6) uses station 6"},
      {twoPoints + geometry + "1 5 0.1 0\n3 6 0.2 0.01\n", "(case 3, station 6) uses station 5"},
      {twoPoints + geometry + "2 5 0 0.01\n2 6 0 0.02\n", "already takes up to station 6"},
  };
  for (const Case& c : cases) {
    Opening o;
    // Only InputError is caught; each message must name the file given to openText and the item at
    // fault.
    try {
      o.run(c.text);
      ADD_FAILURE() << "accepted: " << c.mentions;
    } catch (const InputError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("test.dat"), std::string::npos) << message;
      EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace quendo
