// Stiffness and load tables, tie-backs and p-y modification factors: how rows
// are spread over the stations, what is echoed, and what input is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/run_context.hpp"
#include "core/errors.hpp"
#include "input/structure.hpp"

namespace quendo {
namespace {

using Column = StationColumn<double> StationTable::*;

// A problem whose geometry is set; English units with h = 12 in make a wall
// depth in feet equal to its station number.
struct TablesProblem {
  // Sets unit code, N, h and width before reading, because rows are placed by station over a table
  // that reset(n) sizes for stations -3..N+3. The unit labels chosen here head the echo, such as
  // LBS-IN**2 in English units.
  explicit TablesProblem(int unitSystem = 1, int n = 8, double h = 12.0, double width = 12.0) {
    ctx.control.unitCode = unitSystem;
    ctx.geo.N = n;
    ctx.geo.h = h;
    ctx.geo.width = width;
    ctx.table.reset(n);
    ctx.report.openInMemory();
    setUnitLabels(ctx.units, ctx.control.unitSystem());
  }
  // Gives each section I = 1 at both ends, so the E values are the EI values at top and bottom.
  // The wall section refers to the new cross section by its 1-based number, which is the vector
  // size after the push.
  void addSection(double top, double bottom, double eiTop, double eiBottom, bool nonlinear = false) {
    CrossSectionModel cs;
    cs.nonlinearFlag = nonlinear ? 1 : 0;
    cs.eTop = eiTop;
    cs.iTop = 1.0;
    cs.eBottom = eiBottom;
    cs.iBottom = 1.0;
    ctx.crossSections.push_back(cs);
    ctx.wallSections.push_back(WallSection{top, bottom, static_cast<int>(ctx.crossSections.size())});
  }
  // The input is named test.dat so error messages can be checked for the file name.
  void read(const std::string& text) {
    ctx.input.openText("test.dat", text);
    readStiffnessAndLoadTables(ctx);
  }
  // Values of stations -3..N+3.
  std::vector<double> column(Column c) const {
    // Fifteen values for the default N = 8, so values set outside the wall also show.
    std::vector<double> values;
    for (int j = -3; j <= ctx.geo.N + 3; ++j) values.push_back((ctx.table.*c)[j]);
    return values;
  }

  RunContext ctx;
};

// A run of rows is linear between its stations, and each segment puts half its value at each end:
// Q from 10 at station 2 to 50 at station 6 gives 5, 20, 30, 40, 25. EI works the same way, so one
// section 0..8 of 2000 gives 1000 at stations 0 and 8, and sections of 2000 and 6000 meeting at 4
// give 1000 + 3000 there. In the three-row run both segments give half of 40 at station 4, so the
// full 40 stays. Station 11 is N + 3, the last in the table.
TEST(StiffnessAndLoadTables, RowsAreSpreadOverTheirStations) {
  struct Section {
    double top, bottom, eiTop, eiBottom;
    bool nonlinear;
  };
  struct Case {
    const char* name;
    std::vector<Section> sections;
    std::string text;
    Column column;
    std::vector<double> expected;  // stations -3..11 (N = 8)
  } cases[] = {
      {"one elastic section: half EI at both ends", {{0, 8, 2000, 2000, false}}, "0\n0\n", &StationTable::F,
       {0, 0, 0, 1000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 1000, 0, 0, 0}},
      {"two sections meeting: each gives half at the common station",
       {{0, 4, 2000, 2000, false}, {4, 8, 6000, 6000, false}}, "0\n0\n", &StationTable::F,
       {0, 0, 0, 1000, 2000, 2000, 2000, 4000, 6000, 6000, 6000, 3000, 0, 0, 0}},
      {"tapered section: EI linear from top to bottom", {{0, 8, 1000, 9000, false}}, "0\n0\n", &StationTable::F,
       {0, 0, 0, 500, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 4500, 0, 0, 0}},
      {"nonlinear section adds no EI", {{0, 8, 2000, 2000, true}}, "0\n0\n", &StationTable::F,
       std::vector<double>(15, 0.0)},
      {"single-station load", {}, "1\n1 5 5 100 0 0\n0\n", &StationTable::Q,
       {0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0}},
      {"linear run of two rows", {}, "2\n2 2 0 10 0 0\n1 0 6 50 0 0\n0\n", &StationTable::Q,
       {0, 0, 0, 0, 0, 5, 20, 30, 40, 25, 0, 0, 0, 0, 0}},
      {"linear run of three rows is continuous at its middle row", {},
       "3\n2 0 0 0 0 0\n2 0 4 40 0 0\n1 0 8 0 0 0\n0\n", &StationTable::Q,
       {0, 0, 0, 0, 10, 20, 30, 40, 30, 20, 10, 0, 0, 0, 0}},
      {"axial load is stored with its sign reversed", {}, "1\n1 3 3 0 0 1000\n0\n", &StationTable::P,
       {0, 0, 0, 0, 0, 0, -1000, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"constant spring over a range", {}, "0\n1\n2 6 1 10 4\n", &StationTable::S,
       {0, 0, 0, 0, 0, 5, 10, 10, 10, 5, 0, 0, 0, 0, 0}},
      {"constant rotational spring over a range", {}, "0\n1\n2 6 1 10 4\n", &StationTable::R,
       {0, 0, 0, 0, 0, 2, 4, 4, 4, 2, 0, 0, 0, 0, 0}},
      {"a run opened in table A ends in table B: load", {}, "1\n2 2 0 10 0 0\n1\n0 6 1 20 0\n", &StationTable::Q,
       {0, 0, 0, 0, 0, 5, 7.5, 5, 2.5, 0, 0, 0, 0, 0, 0}},
      {"a run opened in table A ends in table B: spring", {}, "1\n2 2 0 10 0 0\n1\n0 6 1 20 0\n",
       &StationTable::S, {0, 0, 0, 0, 0, 0, 5, 10, 15, 10, 0, 0, 0, 0, 0}},
      {"a station past the toe but inside the table is accepted", {}, "1\n1 11 11 7 0 0\n0\n", &StationTable::Q,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
  };
  // Each case gets a fresh problem with N = 8 and h = 12 in.
  for (const Case& c : cases) {
    TablesProblem p;
    for (const Section& s : c.sections) p.addSection(s.top, s.bottom, s.eiTop, s.eiBottom, s.nonlinear);
    p.read(c.text);
    EXPECT_EQ(p.column(c.column), c.expected) << c.name;
  }
}

// Wall sections are echoed first as a FROM/TO pair of rows, then the table-A rows, then the
// table-B rows, each with the EI found at its station in the first value column. A run's opening
// row shows CONTD 1 and its closing row shows 0.
TEST(StiffnessAndLoadTables, EchoesEveryRowWithTheEIAlreadyAtItsStation) {
  TablesProblem p;
  p.addSection(0, 8, 2000, 2000);
  p.read("2\n2 2 0 10 5 100\n1 0 6 50 0 0\n1\n3 3 1 10 4\n");
  const std::string stars = "      **************************************************\n";
  const std::string zeros5 = " 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n";
  const std::string expected =
      "\n\n\n" + stars + "      *        STIFFNESS AND LOAD DATA                 *\n" + stars +
      "\n"
      "      EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,\n"
      "      S - STIFFNESS OF TRANSVERSE RESISTANCE,\n"
      "      T - TORQUE,              P - AXIAL LOAD,\n"
      "      R - STIFFNESS OF TORSIONAL RESISTANCE.\n"
      "\n\n"
      "     FROM TO CONTD     EI         Q        S        T         R         P\n"
      "                   LBS-IN**2     LBS     LBS/IN    IN-LBS   IN-LBS     LBS\n"
      "        0      1  2.000E+03" + zeros5 +
      "            8  0  2.000E+03" + zeros5 +
      "        2      1  2.000E+03 1.000E+01 0.000E+00 5.000E+00 0.000E+00 1.000E+02\n"
      "            6  0  1.000E+03 5.000E+01 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
      "        3   3  0  2.000E+03 0.000E+00 1.000E+01 0.000E+00 4.000E+00 0.000E+00\n";
  // The report holds exactly this echo, starting with three blank lines.
  EXPECT_EQ(p.ctx.report.contents(), expected);

  // The torque 5 of the row at station 2 is kept in tList as 5/24, with h = 12 here. The table-B
  // row is kept in tableB with its from, to, S and R.
  ASSERT_EQ(p.ctx.tList.size(), 1u);
  EXPECT_EQ(p.ctx.tList[0].station, 2);
  EXPECT_DOUBLE_EQ(p.ctx.tList[0].value, 5.0 / 24.0);
  ASSERT_EQ(p.ctx.tableB.size(), 1u);
  EXPECT_EQ(p.ctx.tableB[0].from, 3);
  EXPECT_EQ(p.ctx.tableB[0].to, 3);
  EXPECT_EQ(p.ctx.tableB[0].S, 10.0);
  EXPECT_EQ(p.ctx.tableB[0].R, 4.0);
}

// Depths are in inches, the station times h = 12. In table A the first single-station row sets the
// upper depth and the last sets the lower one, so rows at 2 and 7 give 24 and 84, while a range
// row such as 3..5 sets neither. A single-station table-B row replaces the upper depth, here 48
// from station 4. Tie-backs at 1 and 3 ft set the lower depth from the last one, 36. One tie-back
// with no table B sets both depths to 12.
TEST(StiffnessAndLoadTables, SingleStationRowsSetTheSupportDepths) {
  const std::string anchor = "1 1.5 29000000 20 0 8 100000\n";
  struct Case {
    const char* name;
    std::string text;
    int tieBacks;
    double upper, lower;
  } cases[] = {
      {"table A first row", "2\n1 2 2 1 0 0\n1 3 5 1 0 0\n0\n", 0, 24, 0},
      {"table A first and last rows", "2\n1 2 2 1 0 0\n1 7 7 1 0 0\n0\n", 0, 24, 84},
      {"table B overrides table A", "2\n1 2 2 1 0 0\n1 7 7 1 0 0\n2\n4 4 1 1 0\n5 6 1 1 0\n", 0, 48, 84},
      {"the last tie-back gives the lower depth", "0\n1\n6 6 1 1 0\n" + anchor + "3 1.5 29000000 20 0 8 100000\n",
       2, 72, 36},
      {"the first tie-back opens an empty table B", "0\n0\n" + anchor, 1, 12, 12},
  };
  for (const Case& c : cases) {
    TablesProblem p;
    // control.tieBacks is the count of tie-back records read after table B.
    p.ctx.control.tieBacks = c.tieBacks;
    p.read(c.text);
    EXPECT_DOUBLE_EQ(p.ctx.upperSupportDepth, c.upper) << c.name;
    EXPECT_DOUBLE_EQ(p.ctx.lowerSupportDepth, c.lower) << c.name;
  }
}

// English: A·E/L = 1.5·29,000,000/240 in = 181,250, and an 8 ft spacing over a 12 in width is 8
// widths, giving S = 22,656.25; the prestress 100,000/8 gives Q = -12,500. SI: 0.001·200,000,000/6
// over a 2 m spacing on a 1 m width gives 200,000/12, and Q = -150. At 90 degrees both values take
// the factor c90. Depth 10 ft with h = 12 in, or 5 m with h = 0.5 m, is station 10.
TEST(TieBacks, SpringAndLoadInBothUnitSystems) {
  const double c90 = -3.6199900765173936e-06;  // cos of 90 degrees with pi held in single precision
  struct Case {
    const char* name;
    int unitSystem;
    double h, width;
    std::string record;
    int station;
    double S, Q;
  } cases[] = {
      {"English, horizontal", 1, 12.0, 12.0, "10 1.5 29000000 20 0 8 100000", 10, 22656.25, -12500.0},
      {"English, vertical", 1, 12.0, 12.0, "10 1.5 29000000 20 90 8 100000", 10, 22656.25 * c90,
       12500.0 * -c90},
      {"SI, horizontal", 2, 0.5, 1.0, "5.0 0.001 200000000 6 0 2 300", 10, 200000.0 / 12.0, -150.0},
      {"SI, vertical", 2, 0.5, 1.0, "5.0 0.001 200000000 6 90 2 300", 10, 200000.0 / 12.0 * c90, 150.0 * -c90},
  };
  for (const Case& c : cases) {
    TablesProblem p(c.unitSystem, 20, c.h, c.width);
    p.ctx.control.tieBacks = 1;
    p.read("0\n0\n" + c.record + "\n");
    ASSERT_EQ(p.ctx.tieBacks.size(), 1u) << c.name;
    const TieBack& tb = p.ctx.tieBacks[0];
    EXPECT_EQ(tb.station, c.station) << c.name;
    // The tolerance is relative, 1e-13 of the expected value.
    EXPECT_NEAR(tb.S, c.S, std::abs(c.S) * 1e-13) << c.name;
    EXPECT_NEAR(tb.Q, c.Q, std::abs(c.Q) * 1e-13) << c.name;
    // The anchor is a single-station row: its full spring and load at its station only.
    EXPECT_EQ(p.ctx.table.S[c.station], tb.S) << c.name;
    EXPECT_EQ(p.ctx.table.Q[c.station], tb.Q) << c.name;
    // The neighbouring stations stay zero, so the spring is not spread.
    EXPECT_EQ(p.ctx.table.S[c.station - 1], 0.0) << c.name;
    EXPECT_EQ(p.ctx.table.S[c.station + 1], 0.0) << c.name;
  }
}

// With no tie-backs no tie-back block is printed. With one, its table row is echoed as 10 to 10
// with its Q and S, and the block follows at the end of the report with depth, length and spacing
// in feet and area in square inches as given, so only the report's tail is compared.
TEST(TieBacks, EchoedAfterTheTableOnlyWhenPresent) {
  TablesProblem none;
  none.read("0\n0\n");
  EXPECT_EQ(none.ctx.report.contents().find("TIE BACK DATA"), std::string::npos);

  TablesProblem p(1, 20);
  p.ctx.control.tieBacks = 1;
  p.read("0\n0\n10 1.5 29000000 20 0 8 100000\n");
  const std::string stars = "      **************************************************\n";
  const std::string expected =
      "     FROM TO CONTD     EI         Q        S        T         R         P\n"
      "                   LBS-IN**2     LBS     LBS/IN    IN-LBS   IN-LBS     LBS\n"
      "       10  10  0  0.000E+00-1.250E+04 2.266E+04 0.000E+00 0.000E+00 0.000E+00\n"
      "\n\n\n" + stars + "      *                  TIE BACK DATA                 *\n" + stars +
      "\n"
      "         DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.    ANCHOR  PRESTRESS.\n"
      "                            MODULUS    LENGTH    ANGLE    SPACING    FORCE\n"
      "          FT       IN**2   LBS/IN**2     FT       DEG       FT       LBS\n"
      "       1.000E+01 1.500E+00 2.900E+07 2.000E+01 0.000E+00 8.000E+00 1.000E+05\n";
  const std::string& r = p.ctx.report.contents();
  ASSERT_GE(r.size(), expected.size());
  EXPECT_EQ(r.substr(r.size() - expected.size()), expected);
}

// Storage overflow and stations out of order end the problem with ProblemEnded, whose reason the
// report also shows on its own line after a blank line, indented five spaces. Bad counts, codes,
// stations and references are InputErrors naming test.dat. With N = 8 the table spans stations
// -3..11, so station 12, station -4 and a tie-back at 30 ft fall outside it. A run opened at
// station 5 and closed at 3 is out of order.
TEST(StiffnessAndLoadTables, BadRowsEndTheProblemOrAreRefused) {
  const std::string anchor = "10 1.5 29000000 20 0 8 100000\n";
  // Fifty-three table-A rows, each a single-station row at station 1.
  std::string rows53 = "53\n";
  for (int i = 0; i < 53; ++i) rows53 += "1 1 1 0 0 0\n";
  struct Case {
    const char* name;
    std::string text;
    int tieBacks;
    int crossSection;      // of the one wall section, 0 for none
    std::string outcome;   // the early-end reason, or a text the input error must contain
    bool endsProblem;
  } cases[] = {
      {"53 table-A rows", rows53, 0, 0, "TOO MUCH DATA FOR AVAILABLE STORAGE", true},
      {"21 table-B rows", "0\n21\n", 0, 0, "TOO MUCH DATA FOR AVAILABLE STORAGE", true},
      {"21 tie-backs", "0\n0\n", 21, 0, "TOO MUCH DATA FOR AVAILABLE STORAGE", true},
      {"constant row upside down", "1\n1 6 4 1 0 0\n0\n", 0, 0, "ERROR STOP -- STATIONS NOT IN ORDER", true},
      {"run ending above its start", "2\n2 5 5 1 0 0\n1 0 3 1 0 0\n0\n", 0, 0,
       "ERROR STOP -- STATIONS NOT IN ORDER", true},
      {"negative table-A count", "-1\n", 0, 0, "TABLE A COUNT", false},
      {"negative table-B count", "0\n-2\n", 0, 0, "TABLE B COUNT", false},
      {"negative tie-back count", "0\n0\n", -1, 0, "CONTROL RECORD: NO OF TIE BACKS: count -1 is negative", false},
      {"undefined continuation code", "1\n3 1 1 1 0 0\n0\n", 0, 0, "TABLE A ROW 1: continuation code 3", false},
      {"run left open at the end", "0\n1\n2 2 2 1 0\n", 0, 0, "left without its end row", false},
      {"station beyond the table", "1\n1 0 12 1 0 0\n0\n", 0, 0, "TABLE A ROW 1: station 12", false},
      {"station before the table", "0\n1\n-4 2 1 1 0\n", 0, 0, "TABLE B ROW 1: station -4", false},
      {"tie-back beyond the table", "0\n0\n30 1.5 29000000 20 0 8 100000\n", 1, 0, "TIE BACK 1", false},
      {"tie-back without spacing", "0\n0\n5 1.5 29000000 20 0 0 100000\n", 1, 0, "anchor spacing", false},
      {"wall section pointing to no cross section", "0\n0\n", 0, 2, "WALL SECTION 1: cross-section number 2",
       false},
  };
  for (const Case& c : cases) {
    TablesProblem p;
    p.ctx.control.tieBacks = c.tieBacks;
    // A single section 0..8 whose cross-section number is then changed to 2, while only cross
    // section 1 exists.
    if (c.crossSection != 0) {
      p.addSection(0, 8, 1, 1);
      p.ctx.wallSections[0].crossSection = c.crossSection;
    }
    try {
      p.read(c.text);
      ADD_FAILURE() << "accepted: " << c.name;
    } catch (const ProblemEnded& end) {
      EXPECT_TRUE(c.endsProblem) << c.name;
      // rfind at 0 tests that the reason starts with the outcome.
      EXPECT_EQ(end.reason.rfind(c.outcome, 0), 0u) << c.name << ": " << end.reason;
      const std::string& r = p.ctx.report.contents();
      EXPECT_NE(r.find("\n\n     " + c.outcome + "\n"), std::string::npos) << c.name;
    } catch (const InputError& e) {
      const std::string message = e.what();
      EXPECT_FALSE(c.endsProblem) << c.name << ": " << message;
      EXPECT_NE(message.find("test.dat"), std::string::npos) << message;
      EXPECT_NE(message.find(c.outcome), std::string::npos) << message;
    }
  }
}

// A wall without bending stiffness has zero pivots: every station without a
// spring would be reported at zero deflection and moment, loaded or not.
TEST(StiffnessAndLoadTables, ElasticWallSectionNeedsAPositiveFiniteRigidity) {
  struct Case {
    double eTop, iTop, eBottom;
    const char* mentions;
  } cases[] = {
      {0.0, 1.0, 1.0, "E*I = 0 at its top"},
      {1.0, 1.0, -2.0, "E*I = -2 at its bottom"},
      {1.0e300, 1.0e300, 1.0, "E*I = inf at its top"},
  };
  for (const Case& c : cases) {
    TablesProblem p;
    p.addSection(0, 8, c.eTop, c.eBottom);
    p.ctx.crossSections[0].iTop = c.iTop;
    try {
      p.read("0\n0\n");
      ADD_FAILURE() << "accepted: " << c.mentions;
    } catch (const InputError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("test.dat: WALL SECTION 1"), std::string::npos) << message;
      EXPECT_NE(message.find("cross section 1 (elastic)"), std::string::npos) << message;
      EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    }
  }
  // A nonlinear section takes its rigidity from its moment-curvature set.
  TablesProblem nonlinear;
  // A zero E on a nonlinear section is accepted.
  nonlinear.addSection(0, 8, 0.0, 0.0, true);
  EXPECT_NO_THROW(nonlinear.read("0\n0\n"));
}

// A section running from 6 up to 2 ends the problem with the same reason as out-of-order table
// rows.
TEST(StiffnessAndLoadTables, WallSectionWithItsBottomAboveItsTopIsOutOfOrder) {
  TablesProblem p;
  p.addSection(6, 2, 1, 1);
  try {
    p.read("0\n0\n");
    ADD_FAILURE() << "accepted";
  } catch (const ProblemEnded& end) {
    EXPECT_EQ(end.reason, "ERROR STOP -- STATIONS NOT IN ORDER");
  }
}

// With a count of 2, the reader takes the option line and then two rows of depth, p factor and y
// factor, and stops before the 7. With the count left as RunContext sets it, nothing is read, so
// the next integer read still yields 7.
TEST(ModificationFactors, ReadOnlyWhenCounted) {
  RunContext ctx;
  ctx.control.modificationFactors = 2;
  ctx.input.openText("test.dat", "1\n120 0.5 1.0\n240 0.8 1.2\n7\n");
  readModificationFactors(ctx.input, ctx.control.modificationFactors, ctx.reduction);
  EXPECT_EQ(ctx.reduction.option, 1);
  ASSERT_EQ(ctx.reduction.rows.size(), 2u);
  EXPECT_EQ(ctx.reduction.rows[1].depth, 240.0);
  EXPECT_EQ(ctx.reduction.rows[1].pFactor, 0.8);
  EXPECT_EQ(ctx.reduction.rows[1].yFactor, 1.2);

  RunContext none;
  none.input.openText("test.dat", "7\n");
  readModificationFactors(none.input, none.control.modificationFactors, none.reduction);
  EXPECT_TRUE(none.reduction.rows.empty());
  // read returns a tuple, hence std::get<0>.
  EXPECT_EQ(std::get<0>(none.input.read<int>("NEXT")), 7);
}

}  // namespace
}  // namespace quendo
