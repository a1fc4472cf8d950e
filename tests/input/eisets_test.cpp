// Moment-curvature sets: the reading and echo of the user-defined and
// generated sets, attachment of user sets, and bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run_context.hpp"
#include "core/errors.hpp"
#include "input/structure.hpp"
#include "support/test_support.hpp"

namespace quendo {
namespace {

// ---- Reading, echo and attachment ----------------------------------------------------
CrossSectionModel elastic() { return CrossSectionModel{}; }

// Only the flag, the type and the EI index are set; eiIndex stays 0 unless a type-10 case names a
// user set, and every other field keeps its default.
CrossSectionModel nonlinear(int type, int eiIndex = 0) {
  CrossSectionModel m;
  m.nonlinearFlag = 1;
  m.nonlinearType = type;
  m.eiIndex = eiIndex;
  return m;
}

// The cross-section count is taken from the vector itself, so the control count and the catalogue
// always agree; walls default to none, which leaves every section unused by a wall.
void prepare(RunContext& ctx, const std::string& text, int userSets, std::vector<CrossSectionModel> sections,
             std::vector<WallSection> walls = {}) {
  ctx.input.openText("test.dat", text);
  ctx.report.openInMemory();
  setUnitLabels(ctx.units, UnitSystem::English);
  ctx.control.unitCode = 1;
  ctx.control.userEISets = userSets;
  // The size is read before the move on the next line, because a moved-from vector has an
  // unspecified size.
  ctx.control.crossSections = static_cast<int>(sections.size());
  ctx.crossSections = std::move(sections);
  ctx.wallSections = std::move(walls);
}

void readSets(RunContext& ctx) {
  // The reader takes the control counts, catalogue and wall sections, and fills ctx.sectionEI with
  // one entry per cross section.
  readNonlinearEI(inputChannel(ctx), ctx.control, ctx.crossSections, ctx.wallSections, ctx.sectionEI);
}

// Cross section 1 is type 10 naming user set 2, cross section 2 has two
// generated sets, cross section 3 is elastic; wall sections use 1 and 2.
TEST(NonlinearEI, EchoesBothGroupsAndAttachesTheNamedUserSet) {
  RunContext ctx;
  prepare(ctx, test::readFile(test::dataFile("sections/ei_sets.dat")), 2,
          {nonlinear(10, 2), nonlinear(1), elastic()}, {{0.0, 10.0, 1}, {10.0, 20.0, 2}});
  readSets(ctx);
  // User set 1 is listed under type-10 section 1 although that section uses set 2.
  EXPECT_EQ(ctx.report.contents(), test::readFile(test::dataFile("sections/ei_sets.out")));
  // Reaching the end proves every record group was read, no more and no fewer.
  EXPECT_TRUE(ctx.input.atEnd());

  // Elastic section 3 still gets an entry, so the index of each entry matches its cross section.
  ASSERT_EQ(ctx.sectionEI.size(), 3u);
  ASSERT_EQ(ctx.sectionEI[0].sets.size(), 1u);
  // The set attached to section 1 is user set 2, taken from the user group by the section's
  // eiIndex.
  const EISet& attached = ctx.sectionEI[0].sets[0];
  EXPECT_EQ(attached.thrust, -50.0);
  EXPECT_EQ(attached.second, 0.0);
  ASSERT_EQ(attached.points.size(), 2u);
  EXPECT_EQ(attached.points[1].moment, 2000.0);
  EXPECT_EQ(attached.points[1].curvature, 0.001);

  ASSERT_EQ(ctx.sectionEI[1].sets.size(), 2u);
  EXPECT_EQ(ctx.sectionEI[1].sets[1].thrust, 30.0);
  EXPECT_EQ(ctx.sectionEI[1].sets[1].second, 2.0);
  // An elastic section reads a record but keeps no sets.
  EXPECT_TRUE(ctx.sectionEI[2].sets.empty());
}

TEST(NonlinearEI, UserSetsWithoutTypeTenSectionWriteOnlyAnEmptyLine) {
  RunContext ctx;
  // Records: the leading user-set record, one user set (a value, a header with 2 points, the two
  // points), then the elastic section's record with zero sets.
  prepare(ctx, "0\n5.0\n0 2\n0 0\n100 0.01\n0 0\n", 1, {elastic()});
  readSets(ctx);
  EXPECT_EQ(ctx.report.contents(), "\n");
  EXPECT_TRUE(ctx.input.atEnd());
}

TEST(NonlinearEI, ElasticCatalogueStillReadsOneRecordPerSectionAndWritesNothing) {
  RunContext ctx;
  // With no user sets there is no leading record, only one "0 0" record per section.
  prepare(ctx, "0 0\n0 0\n", 0, {elastic(), elastic()});
  readSets(ctx);
  EXPECT_EQ(ctx.report.contents(), "");
  EXPECT_TRUE(ctx.input.atEnd());
}

// ---- Bad input -----------------------------------------------------------------------
std::string points(int n) {
  std::string text;
  // For m = 0..n-1 each line holds moment 100m and curvature 0.001m, so the first point is the
  // origin and both values rise; n = 2 gives "0 0.000000" and "100 0.001000".
  for (int m = 0; m < n; ++m) text += std::to_string(100 * m) + " " + std::to_string(0.001 * m) + "\n";
  return text;
}

enum class Outcome { InputError, StorageExceeded };

struct BadCase {
  const char* name;
  int userSets;
  std::vector<CrossSectionModel> sections;
  std::vector<WallSection> walls;
  std::string text;
  Outcome outcome;
  // Substring looked for in the InputError message; the storage cases leave it empty.
  const char* messagePart;
};

class BadEIInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadEIInput, IsRefused) {
  const BadCase& c = GetParam();
  RunContext ctx;
  prepare(ctx, c.text, c.userSets, c.sections, c.walls);
  if (c.outcome == Outcome::InputError) {
    try {
      readSets(ctx);
      // Reached only when readSets returns; any exception other than InputError escapes and fails
      // the test as well.
      FAIL() << "no error";
    } catch (const InputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
    }
  } else {
    EXPECT_THROW(readSets(ctx), ProblemEnded);
    // A storage overflow must both end the problem and leave the storage message in the report.
    EXPECT_NE(ctx.report.contents().find("\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n"), std::string::npos)
        << ctx.report.contents();
  }
}

// One wall section on cross section 1 makes that section used, so its sets are checked; the same
// sets without this wall pass, as the degenerate-set test below shows.
const std::vector<WallSection> kWallOnSection1{{0.0, 10.0, 1}};

INSTANTIATE_TEST_SUITE_P(
    Refused, BadEIInput,
    ::testing::Values(
        BadCase{"IndexNamesNoUserSet", 1, {nonlinear(10, 2)}, {}, "0\n5.0\n0 2\n" + points(2) + "0 0\n",
                Outcome::InputError, "CROSS SECTION 1: nonlinear EI index 2"},
        BadCase{"IndexWithoutAnyUserSet", 0, {nonlinear(10, 1)}, {}, "0 0\n", Outcome::InputError,
                "CROSS SECTION 1"},
        BadCase{"UsedSetWithZeroSecondCurvature", 0, {nonlinear(1)}, kWallOnSection1,
                "0 1\n0 0\n0 2\n0 0\n100 0\n", Outcome::InputError, "CROSS SECTION 1"},
        BadCase{"UsedSetWithRepeatedCurvature", 0, {nonlinear(1)}, kWallOnSection1,
                "0 1\n0 0\n0 3\n0 0\n100 0.001\n200 0.001\n", Outcome::InputError, "point 3"},
        BadCase{"UsedSetWithZeroMoment", 0, {nonlinear(1)}, kWallOnSection1,
                "0 1\n0 0\n0 3\n0 0\n100 0.001\n0 0.002\n", Outcome::InputError,
                "moment of point 3 is not positive"},
        BadCase{"UsedSetStartingAtANegativeMoment", 0, {nonlinear(1)}, kWallOnSection1,
                "0 1\n0 0\n0 2\n-5 0\n100 0.001\n", Outcome::InputError,
                "from point 1 to point 2 starts below zero"},
        BadCase{"UsedSectionWithoutSet", 0, {nonlinear(2)}, kWallOnSection1, "0 0\n", Outcome::InputError,
                "no moment-curvature set"},
        BadCase{"UsedSetWithOnePoint", 0, {nonlinear(2)}, kWallOnSection1, "0 1\n0 0\n0 1\n0 0\n",
                Outcome::InputError, "fewer than 2 points"},
        BadCase{"NegativeUserSetCount", -1, {elastic()}, {}, "0 0\n", Outcome::InputError, "negative"},
        BadCase{"NegativePointCount", 1, {elastic()}, {}, "0\n5.0\n0 -1\n", Outcome::InputError,
                "NUMBER OF POINTS"},
        BadCase{"NegativeSetCount", 0, {nonlinear(1)}, {}, "0 -1\n", Outcome::InputError, "NUMBER OF SETS"},
        BadCase{"TwentyOneUserSets", 21, {elastic()}, {}, "", Outcome::StorageExceeded, ""},
        BadCase{"HundredAndOneUserPoints", 1, {elastic()}, {}, "0\n5.0\n0 101\n", Outcome::StorageExceeded, ""},
        BadCase{"HundredSectionSets", 0, {nonlinear(1)}, {}, "0 100\n", Outcome::StorageExceeded, ""},
        BadCase{"TwoHundredSectionPoints", 0, {nonlinear(1)}, {}, "0 1\n0 0\n0 200\n", Outcome::StorageExceeded,
                ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NonlinearEI, UnusedSectionWithADegenerateSetIsAccepted) {
  RunContext ctx;
  // Same records as UsedSetWithZeroSecondCurvature but with no wall, so the zero second curvature
  // is not checked.
  prepare(ctx, "0 1\n0 0\n0 2\n0 0\n100 0\n", 0, {nonlinear(1)});
  EXPECT_NO_THROW(readSets(ctx));
}

// A set through the origin from a negative curvature has positive moments
// wherever the wall's curvatures meet it.
TEST(NonlinearEI, UsedSetFromANegativeCurvatureIsAccepted) {
  RunContext ctx;
  // One set of three points from (-100, -0.001) through (100, 0.001) to (150, 0.002), with
  // curvatures rising throughout.
  prepare(ctx, "0 1\n0 0\n0 3\n-100 -0.001\n100 0.001\n150 0.002\n", 0, {nonlinear(1)}, kWallOnSection1);
  EXPECT_NO_THROW(readSets(ctx));
}

TEST(NonlinearEI, FullCapacityIsAccepted) {
  RunContext ctx;
  std::string text = "0\n";
  // Twenty user sets of 100 points each: the storage cases refuse 21 sets and 101 points, so this
  // is the limit.
  for (int k = 0; k < 20; ++k) text += "1.0\n0 100\n" + points(100);
  // One section set of 199 points, one below the 200 that the storage cases refuse.
  text += "0 1\n0 0\n0 199\n" + points(199);
  prepare(ctx, text, 20, {nonlinear(1)}, kWallOnSection1);
  EXPECT_NO_THROW(readSets(ctx));
  EXPECT_EQ(ctx.sectionEI[0].sets[0].points.size(), 199u);
}

}  // namespace
}  // namespace quendo
