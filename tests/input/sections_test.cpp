// Wall sections and the cross-section catalogue: the report echo of every kind
// of entry, the values handed to the analysis, and the refusal of bad input.
#include <gtest/gtest.h>

#include <string>

#include "core/run_context.hpp"
#include "core/errors.hpp"
#include "input/structure.hpp"
#include "support/test_support.hpp"

namespace quendo {
namespace {

struct Setup {
  int unitSystem = 1;
  int wallSections = 0;
  int crossSections = 0;
};

void prepare(RunContext& ctx, const std::string& text, Setup s) {
  ctx.input.openText("test.dat", text);
  ctx.report.openInMemory();
  ctx.control.unitCode = s.unitSystem;
  setUnitLabels(ctx.units, ctx.control.unitSystem());
  ctx.control.wallSections = s.wallSections;
  ctx.control.crossSections = s.crossSections;
}

void readSections(RunContext& ctx) {
  readWallAndCrossSections(inputChannel(ctx), ctx.control, ctx.wallSections, ctx.crossSections,
                           ctx.nonlinearSectionCount);
}

// ---- Echo against hand-built reports -------------------------------------------
struct EchoCase {
  const char* fixture;
  Setup setup;
};

class SectionEcho : public ::testing::TestWithParam<EchoCase> {};

TEST_P(SectionEcho, MatchesExpectedReportAndConsumesEveryRecord) {
  const EchoCase& c = GetParam();
  const std::string base = std::string("sections/") + c.fixture;
  RunContext ctx;
  prepare(ctx, test::readFile(test::dataFile(base + ".dat")), c.setup);
  readSections(ctx);
  EXPECT_EQ(ctx.report.contents(), test::readFile(test::dataFile(base + ".out")));
  // Every optional record group was read, no more and no less.
  EXPECT_TRUE(ctx.input.atEnd());
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, SectionEcho,
    ::testing::Values(EchoCase{"elastic_general", {1, 2, 1}},       // with two wall sections
                      EchoCase{"elastic_tapered", {2, 0, 2}},       // SI; tapered 1 and -1
                      EchoCase{"elastic_aisc_sheet", {1, 0, 4}},    // AISC W, AISC pipe, sheet pile, unknown code
                      EchoCase{"nonlinear_concrete", {1, 0, 2}},    // types 1 and 2, confinement, hardening
                      EchoCase{"nonlinear_casing", {1, 0, 2}},      // type 3: casing and AISC steel; no casing, I steel
                      EchoCase{"nonlinear_strands", {1, 0, 1}},     // type 4, manual strands
                      EchoCase{"nonlinear_steel", {1, 0, 4}},       // types 7, 9, 10 and an elastic entry
                      // rectangular pipe, H section; types 5 (generated strands), 6, 8 (H), 9 (pipe steel)
                      EchoCase{"other_shapes", {1, 0, 6}}),
    [](const auto& info) { return std::string(info.param.fixture); });

TEST(WallSections, CountZeroStillWritesHeadingUnitsAndEmptyLine) {
  RunContext ctx;
  prepare(ctx, "", {1, 0, 0});
  readSections(ctx);
  const std::string expected =
      "\n"
      "     * WALL SECTIONS *\n"
      "\n"
      "       SECT          TOP        BOTTOM     SECTION\n"
      "                     FT            FT\n"
      " \n";
  EXPECT_EQ(ctx.report.contents().substr(0, expected.size()), expected);
  EXPECT_TRUE(ctx.wallSections.empty());
  EXPECT_TRUE(ctx.crossSections.empty());
}

// ---- Values handed to the analysis ---------------------------------------------------
TEST(CrossSectionModel, ElasticTopAndBottomWithSIInertiaConversion) {
  RunContext ctx;
  prepare(ctx, test::readFile(test::dataFile("sections/elastic_tapered.dat")), {2, 0, 2});
  readSections(ctx);
  ASSERT_EQ(ctx.crossSections.size(), 2u);
  const CrossSectionModel& tapered = ctx.crossSections[0];
  EXPECT_EQ(tapered.nonlinearFlag, 0);
  EXPECT_EQ(tapered.eTop, 200000000.0);
  EXPECT_EQ(tapered.eBottom, 210000000.0);
  // 1.0E+12 mm^4 reaches the analysis divided by 1.0E12 as single precision holds it.
  EXPECT_NEAR(tapered.iTop, 1.0000000041, 1e-10);
  EXPECT_EQ(tapered.iTop, 1.0e12 / 999999995904.0);
  EXPECT_EQ(tapered.iBottom, 5.0e11 / 999999995904.0);
  // A tapered flag of -1 reads no bottom records: the rigidity is constant.
  const CrossSectionModel& flat = ctx.crossSections[1];
  EXPECT_EQ(flat.eBottom, flat.eTop);
  EXPECT_EQ(flat.iBottom, flat.iTop);
  EXPECT_EQ(flat.iTop, 2.5e9 / 999999995904.0);
  EXPECT_EQ(ctx.nonlinearSectionCount, 0);
}

TEST(CrossSectionModel, EnglishInertiaIsTakenAsReadAndWallSectionsAreKept) {
  RunContext ctx;
  prepare(ctx, test::readFile(test::dataFile("sections/elastic_general.dat")), {1, 2, 1});
  readSections(ctx);
  ASSERT_EQ(ctx.crossSections.size(), 1u);
  EXPECT_EQ(ctx.crossSections[0].iTop, 1728.0);
  EXPECT_EQ(ctx.crossSections[0].iBottom, 1728.0);
  EXPECT_EQ(ctx.crossSections[0].eTop, 29000000.0);
  ASSERT_EQ(ctx.wallSections.size(), 2u);
  EXPECT_EQ(ctx.wallSections[1].top, 10.0);
  EXPECT_EQ(ctx.wallSections[1].bottom, 25.5);
  EXPECT_EQ(ctx.wallSections[1].crossSection, 1);
}

TEST(CrossSectionModel, NonlinearTypeIndexAndCount) {
  RunContext ctx;
  prepare(ctx, test::readFile(test::dataFile("sections/nonlinear_steel.dat")), {1, 0, 4});
  readSections(ctx);
  ASSERT_EQ(ctx.crossSections.size(), 4u);
  EXPECT_EQ(ctx.crossSections[0].nonlinearType, 7);
  EXPECT_EQ(ctx.crossSections[1].nonlinearType, 9);
  EXPECT_EQ(ctx.crossSections[2].nonlinearFlag, 0);
  EXPECT_EQ(ctx.crossSections[3].nonlinearFlag, 1);
  EXPECT_EQ(ctx.crossSections[3].nonlinearType, 10);
  EXPECT_EQ(ctx.crossSections[3].eiIndex, 2);
  EXPECT_EQ(ctx.crossSections[3].n28, 0);
  EXPECT_EQ(ctx.nonlinearSectionCount, 3);
}

// ---- Bad input -----------------------------------------------------------------------
// One general elastic entry, as the tail of an input.
const char* const kOneElasticEntry =
    "1 1 0 0\n'A'\n12 0 0 0 0 0 0 0\n0 0 0 1728 0 0 0 0 29E6 0 0 0\n0 0 0 0 0\n'NONE'\n";

// Records 1 to 7 of a type-1 entry with a given bar count.
std::string nonlinearUpToBars(int bars) {
  return "0 0 0 1\n'RC'\n24 0 0 0 0 0 0 0 3.6E6\n1 18 24 0 0 0 0 0 0 0 0\n0 4000 0 0 0 0 0 0 0 0\n'NONE'\n"
         "0 1 0 0 " + std::to_string(bars) + " 0.79 1.0 2.5 29E6 60000 0\n";
}

// Records 1 to 10 of a type-4 entry with a given strand count.
std::string nonlinearUpToStrands(int strands) {
  return "0 0 0 1\n'PS'\n18 0 0 0 0 0 0 0 4.5E6\n4 0 0 18 8 0 0 0 0 0 0\n0 6000 0 0 0 0 0 0 0 0\n'NONE'\n"
         "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 2 0 " + std::to_string(strands) + " 0.5 0.153 2 270000 28900 0 0\n";
}

std::string repeated(const std::string& record, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += record;
  return text;
}

enum class Outcome { InputError, StorageExceeded };

struct BadCase {
  const char* name;
  Setup setup;
  std::string text;
  Outcome outcome;
  const char* messagePart;  // for an InputError
};

TEST(Capacity, TwentyWallSectionsAndTwentyCrossSectionsAreAccepted) {
  RunContext ctx;
  prepare(ctx, repeated("0 10 1\n", 20) + repeated(kOneElasticEntry, 20), {1, 20, 20});
  EXPECT_NO_THROW(readSections(ctx));
  EXPECT_EQ(ctx.wallSections.size(), 20u);
  EXPECT_EQ(ctx.crossSections.size(), 20u);
}

// A bottom above the top must reach the stiffness table, which reports it
// as stations out of order; a zero-length section is harmless.
TEST(WallSections, DepthsAreKeptAsReadEvenWhenReversedOrEqual) {
  RunContext ctx;
  prepare(ctx, "10 10 1\n20 15 1\n" + std::string(kOneElasticEntry), {1, 2, 1});
  ASSERT_NO_THROW(readSections(ctx));
  ASSERT_EQ(ctx.wallSections.size(), 2u);
  EXPECT_EQ(ctx.wallSections[0].top, 10.0);
  EXPECT_EQ(ctx.wallSections[0].bottom, 10.0);
  EXPECT_EQ(ctx.wallSections[1].top, 20.0);
  EXPECT_EQ(ctx.wallSections[1].bottom, 15.0);
}

class BadSectionInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSectionInput, IsRefusedWithAClearMessage) {
  const BadCase& c = GetParam();
  RunContext ctx;
  prepare(ctx, c.text, c.setup);
  if (c.outcome == Outcome::InputError) {
    try {
      readSections(ctx);
      FAIL() << "no error";
    } catch (const InputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("test.dat"), std::string::npos) << e.what();
    }
  } else {
    EXPECT_THROW(readSections(ctx), ProblemEnded);
    EXPECT_NE(ctx.report.contents().find("\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n"), std::string::npos)
        << ctx.report.contents();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Refused, BadSectionInput,
    ::testing::Values(
        BadCase{"CrossSectionNumberZero", {1, 1, 1}, "0 10 0\n", Outcome::InputError, "line 1: WALL SECTION 1"},
        BadCase{"CrossSectionNumberBeyondCount", {1, 2, 1}, "0 10 1\n10 20 2\n", Outcome::InputError,
                "line 2: WALL SECTION 2"},
        BadCase{"WallSectionsWithoutCatalogue", {1, 1, 0}, "0 10 1\n", Outcome::InputError, "WALL SECTION 1"},
        BadCase{"NegativeCrossSectionCount", {1, 0, -1}, "", Outcome::InputError, "NO OF CROSS SECTIONS"},
        BadCase{"NegativeBarCount", {1, 0, 1}, nonlinearUpToBars(-1), Outcome::InputError, "NUMBER OF REBARS"},
        BadCase{"NegativeStrandCount", {1, 0, 1}, nonlinearUpToStrands(-2), Outcome::InputError,
                "NUMBER OF STRANDS"},
        BadCase{"TwentyOneWallSections", {1, 21, 1}, "", Outcome::StorageExceeded, ""},
        BadCase{"TwentyOneCrossSections", {1, 0, 21}, "", Outcome::StorageExceeded, ""},
        BadCase{"HundredAndOneBars", {1, 0, 1}, nonlinearUpToBars(101), Outcome::StorageExceeded, ""},
        BadCase{"HundredAndOneStrands", {1, 0, 1}, nonlinearUpToStrands(101), Outcome::StorageExceeded, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quendo
