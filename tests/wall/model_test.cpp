// The wall model around the equations: rigidity of the stations from the
// wall sections (and the secant rule of nonlinear sets), the working columns
// of a problem, the check beyond the toe.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/errors.hpp"
#include "wall/analysis.hpp"
#include "wall/wall_fixture.hpp"

namespace quendo {
namespace {

using test::WallModel;

CrossSectionModel elastic(double eTop, double iTop, double eBottom, double iBottom) {
  CrossSectionModel cs;
  cs.eTop = eTop;
  cs.iTop = iTop;
  cs.eBottom = eBottom;
  cs.iBottom = iBottom;
  return cs;
}

// English units: h in inches, section depths in feet. Stations every half
// foot; section 1 from 0.5 to 2 ft (EI 100 to 300), section 2 from 2 to 5 ft
// (EI 50 to 80).
TEST(StationRigidity, ElasticSectionsByDepth) {
  WallModel m(12, 6.0, 1);
  m.ctx.wallSections = {{0.5, 2.0, 1}, {2.0, 5.0, 2}};
  m.ctx.crossSections = {elastic(100.0, 1.0, 100.0, 3.0), elastic(50.0, 1.0, 40.0, 2.0)};
  updateFlexuralRigidity(m.ctx);
  struct Case {
    int station;
    double ei;
    const char* why;
  };
  const Case cases[] = {
      {0, 100.0, "above the first section: its top"},
      {1, 100.0, "at the top of the first section"},
      {2, 100.0 + (1.0 - 0.5) * (300.0 - 100.0) / (2.0 - 0.5), "inside, interpolated"},
      {4, 300.0, "at a boundary: the section whose bottom it is"},
      {5, 50.0 + (2.5 - 2.0) * (80.0 - 50.0) / (5.0 - 2.0), "next section"},
      {9, 75.0, "inside the second section"},
      {10, 80.0, "at the bottom of the last section"},
      {12, 80.0, "below the last section: its bottom"},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(m.ctx.table.F[c.station], c.ei) << c.why;
}

TEST(StationRigidity, NonlinearSectionTakesTheSecantAtTheStationCurvature) {
  WallModel m(4, 0.5);
  m.ctx.wallSections = {{0.0, 2.0, 1}};
  CrossSectionModel cs;
  cs.nonlinearFlag = 1;
  m.ctx.crossSections = {cs};
  EISet set;
  set.points = {{0.0, 0.0}, {200.0, 0.01}, {300.0, 0.03}};  // moment, curvature
  m.ctx.sectionEI = {SectionEI{{set}}};
  // Curvature |w(j-1) - 2 w(j) + w(j+1)| / h^2: 0 at station 0 and 4,
  // 0.02 at 1 and 3 (halfway up the second segment), 0.04 at 2 (beyond).
  const double w[] = {0.0, 0.0, 0.0, 0.005, 0.0, 0.0};  // stations -1 to 4
  for (int j = -1; j <= 4; ++j) m.ctx.wall.w[j] = w[j + 1];
  updateFlexuralRigidity(m.ctx);
  EXPECT_DOUBLE_EQ(m.ctx.table.F[0], 200.0 / 0.01);
  EXPECT_DOUBLE_EQ(m.ctx.table.F[1], 250.0 / 0.02);
  EXPECT_DOUBLE_EQ(m.ctx.table.F[2], 300.0 / 0.03);
  EXPECT_DOUBLE_EQ(m.ctx.table.F[4], 200.0 / 0.01);
}

TEST(StationRigidity, NonlinearSectionWithoutASetKeepsItsRigidity) {
  WallModel m(2, 0.5);
  m.ctx.wallSections = {{0.0, 1.0, 1}};
  CrossSectionModel cs;
  cs.nonlinearFlag = 1;
  m.ctx.crossSections = {cs};
  m.ctx.sectionEI = {SectionEI{}};
  m.uniformEI(7.0);
  updateFlexuralRigidity(m.ctx);
  for (int j = 0; j <= 2; ++j) EXPECT_EQ(m.ctx.table.F[j], 7.0);
}

// The reader refuses such a section; here it is the engine's fault.
TEST(StationRigidity, SectionNamingNoCrossSectionIsAnInternalFault) {
  WallModel m(2, 0.5);
  m.ctx.wallSections = {{0.0, 1.0, 3}};
  m.ctx.crossSections = {elastic(1.0, 1.0, 1.0, 1.0)};
  try {
    updateFlexuralRigidity(m.ctx);
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("wall section 1 refers to cross section 3"), std::string::npos)
        << e.what();
  }
}

TEST(WallColumns, DeflectionsCarryOverWhereStationsExistInBoth) {
  WallModel m(6, 1.0);
  for (int j = -3; j <= 9; ++j) m.ctx.wall.w[j] = 100.0 + j;
  m.ctx.wall.w[8] = m.ctx.wall.w[9] = 0.0;  // beyond the toe they are always zero
  m.ctx.wall.codes[2] = kDeflection;

  m.ctx.geo.N = 4;  // a shorter wall
  prepareWall(m.ctx.geo, "test.dat", m.ctx.wall, m.ctx.table);
  EXPECT_EQ(m.ctx.wall.w.entries(), 11);
  for (int j = -3; j <= 5; ++j) EXPECT_EQ(m.ctx.wall.w[j], 100.0 + j) << j;
  EXPECT_EQ(m.ctx.wall.w[6], 0.0);
  EXPECT_EQ(m.ctx.wall.w[7], 0.0);
  EXPECT_EQ(m.ctx.wall.A[-3], 0.0);
  EXPECT_EQ(m.ctx.wall.C[-2], 0.0);

  m.ctx.geo.N = 8;  // and a longer one
  m.ctx.table.reset(8);
  prepareWall(m.ctx.geo, "test.dat", m.ctx.wall, m.ctx.table);
  for (int j = -3; j <= 5; ++j) EXPECT_EQ(m.ctx.wall.w[j], 100.0 + j) << j;
  for (int j = 6; j <= 11; ++j) EXPECT_EQ(m.ctx.wall.w[j], 0.0) << j;
  EXPECT_EQ(m.ctx.wall.codes[2], kOrdinary);  // resized: the input sets the codes of a new N
}

TEST(WallColumns, CodesSetByTheInputAreKept) {
  WallModel m(6, 1.0);
  m.ctx.wall.codes[3] = kDeflection;
  prepareWall(m.ctx.geo, "test.dat", m.ctx.wall, m.ctx.table);
  EXPECT_EQ(m.ctx.wall.codes[3], kDeflection);
}

TEST(WallColumns, UnusableGeometryIsAnInputError) {
  struct Case {
    int n;
    double h;
  };
  for (const Case& c : {Case{0, 1.0}, Case{-2, 1.0}, Case{410, 1.0}, Case{10, 0.0}, Case{10, -1.0}}) {
    RunContext ctx;
    ctx.input.openText("wall.dat", "");
    ctx.geo.N = c.n;
    ctx.geo.h = c.h;
    EXPECT_THROW(prepareWall(ctx.geo, "test.dat", ctx.wall, ctx.table), InputError) << "N " << c.n << " h " << c.h;
  }
}

TEST(EndOfTable, AnyDataBeyondTheToeEndsTheProblem) {
  struct Case {
    const char* column;
    int beyond;  // 1: station N + 1, 2: station N + 2
    bool fails;
  };
  const Case cases[] = {
      {"F", 1, true}, {"Q", 1, true}, {"S", 1, true}, {"T", 1, true}, {"R", 1, true},
      {"P", 1, true}, {"F", 2, true}, {"T", 2, true}, {"R", 2, true}, {"P", 2, true},
      {"Q", 2, false}, {"S", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " at N + " + std::to_string(c.beyond));
    WallModel m(5, 1.0);
    StationTable& t = m.ctx.table;
    StationColumn<double>* columns[] = {&t.F, &t.Q, &t.S, &t.T, &t.R, &t.P};
    const std::string names = "FQSTRP";
    (*columns[names.find(c.column[0])])[5 + c.beyond] = 1.0e-300;
    t.Q[5] = 3.0;  // data at the toe itself is fine
    if (c.fails) {
      EXPECT_THROW(checkEndOfTable(m.ctx.report, m.ctx.table, m.ctx.geo.N), ProblemEnded);
      EXPECT_EQ(m.ctx.report.contents(), "\n\n     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END\n");
    } else {
      EXPECT_NO_THROW(checkEndOfTable(m.ctx.report, m.ctx.table, m.ctx.geo.N));
      EXPECT_EQ(m.ctx.report.contents(), "");
    }
  }
}

// Values that would cancel in a sum still put a load and a spring beyond the toe.
TEST(EndOfTable, OppositeValuesDoNotCancel) {
  WallModel m(5, 1.0);
  m.ctx.table.Q[6] = 10.0;
  m.ctx.table.S[6] = -10.0;
  EXPECT_THROW(checkEndOfTable(m.ctx.report, m.ctx.table, m.ctx.geo.N), ProblemEnded);
}

// ---- Secant rule of nonlinear sections
// Point 1 is deliberately off the origin so that the small-curvature branch
// (secant of point 2) differs from interpolating the first segment.
EISet offsetSet() {
  EISet set;
  set.points = {{10.0, 0.0}, {1000.0, 0.001}, {1500.0, 0.002}, {1600.0, 0.004}};
  return set;
}

struct SecantCase {
  const char* name;
  double curvature;
  double expected;
};

class SecantRule : public ::testing::TestWithParam<SecantCase> {};

TEST_P(SecantRule, GivesTheSecantOfTheInterpolatedMoment) {
  const SecantCase& c = GetParam();
  EXPECT_NEAR(secantEI(offsetSet(), c.curvature, -1.0), c.expected, 1e-9 * c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, SecantRule,
    ::testing::Values(SecantCase{"Zero", 0.0, 1.0e6},
                      // The threshold is 1.0E-8 in single precision (9.99999993922529E-9).
                      SecantCase{"AtSinglePrecisionThreshold", 9.99999993922529E-9, 1.0e6},
                      // 1.0E-8 as a double lies above the threshold: first segment interpolated.
                      SecantCase{"JustAboveThreshold", 1.0E-8, (10.0 + 1.0E-8 * 990.0 / 0.001) / 1.0E-8},
                      SecantCase{"InsideSecondSegment", 0.0015, 1250.0 / 0.0015},
                      SecantCase{"OnAnInnerPoint", 0.002, 750000.0}, SecantCase{"AtLastPoint", 0.004, 400000.0},
                      SecantCase{"BeyondLastPointIsNotExtrapolated", 1.0, 400000.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SecantRuleShortSets, KeepThePreviousValue) {
  EISet set;
  EXPECT_EQ(secantEI(set, 0.001, 123.0), 123.0);
  set.points = {{500.0, 0.001}};
  EXPECT_EQ(secantEI(set, 0.0, 123.0), 123.0);
  EXPECT_EQ(secantEI(set, 0.01, 123.0), 123.0);
}

}  // namespace
}  // namespace quendo
