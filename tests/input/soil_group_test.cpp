#include <gtest/gtest.h>

#include <string>

#include "core/errors.hpp"
#include "input/soil_group.hpp"

namespace quendo {
namespace {

RunContext contextFor(const std::string& input, int unitSystem) {
  RunContext ctx;
  ctx.input.openText("soil.dat", input);
  ctx.report.openInMemory();
  ctx.control.unitCode = unitSystem;
  return ctx;
}

const char* kWallAndSurcharge =
    "3.0 1.0 0.5 2.0 4.0 1.0 1 5.0 0.0\n"
    "10.0 1.5 0 20 0 0\n";

TEST(SoilGroup, ReadsEveryRecordInOrderWithListedPositionsInMillimetresInSI) {
  RunContext ctx = contextFor(std::string(kWallAndSurcharge) +
                                  "2\n"
                                  "3 50 2000 1000 500 1.0\n"
                                  "1 10 1500 0 0 0.5\n"
                                  "2 0 0\n"
                                  "4 3.0\n18 0 30 0 20000 0\n19 0 32 0 20000 0\n"
                                  "1, 8.0\n17 40 0 0.01 0 0.3\n17 60 0 0.01 0 0.3\n",
                              2);
  readSoilGroup(ctx);
  const SoilData& s = ctx.soil;
  EXPECT_TRUE(s.read);
  EXPECT_DOUBLE_EQ(s.wall.xexc, 3.0);
  EXPECT_DOUBLE_EQ(s.wall.wte, 4.0);
  EXPECT_EQ(s.wall.kwat, 1);
  EXPECT_DOUBLE_EQ(s.wall.bslope, 5.0);
  EXPECT_DOUBLE_EQ(s.q, 10.0);
  EXPECT_DOUBLE_EQ(s.single.x, 1.5);  // the single surcharge is in metres
  EXPECT_DOUBLE_EQ(s.single.ql, 20.0);
  ASSERT_EQ(s.surcharges.size(), 2u);
  EXPECT_EQ(s.surcharges[0].type, 3);
  EXPECT_DOUBLE_EQ(s.surcharges[0].x, 2.0);
  EXPECT_DOUBLE_EQ(s.surcharges[0].b, 1.0);
  EXPECT_DOUBLE_EQ(s.surcharges[0].z, 0.5);
  EXPECT_DOUBLE_EQ(s.surcharges[1].x, 1.5);
  EXPECT_DOUBLE_EQ(s.surcharges[1].f, 0.5);
  EXPECT_EQ(s.loading, 0);
  EXPECT_DOUBLE_EQ(s.cycles, 100.0);  // cyclic loading without a count of cycles
  ASSERT_EQ(s.layers.size(), 2u);
  EXPECT_DOUBLE_EQ(s.layers[1].thickness, 5.0);
  EXPECT_DOUBLE_EQ(s.layers[1].top.c, 40.0);
  EXPECT_DOUBLE_EQ(s.layers[1].base.c, 60.0);
  EXPECT_DOUBLE_EQ(s.layers[1].top.sixth, 0.3);
  EXPECT_EQ(ctx.report.contents(), "");

  // English units keep the listed positions as given.
  RunContext english = contextFor(std::string(kWallAndSurcharge) + "1\n1 50 2000 0 5 1\n0 1 0\n", 1);
  readSoilGroup(english);
  EXPECT_DOUBLE_EQ(english.soil.surcharges[0].x, 2000.0);
  EXPECT_TRUE(english.soil.layers.empty());
}

TEST(SoilGroup, BadRecordsAreInputErrorsNamingTheRecord) {
  struct Case {
    std::string tail;
    std::string expected;
  };
  const Case cases[] = {
      {"-1\n", "soil.dat, line 3: NUMBER OF LISTED SURCHARGES: count -1 is negative"},
      {"0\n2 1 0\n4 3.0\n18 0 30 0 0 0\n18 0 30 0 0 0\n4 2.5\n", "SOIL LAYER 2 (SOIL TYPE, DEPTH OF BOTTOM): bottom"},
      {"0\n1 1 0\n8 3.0\n", "SOIL LAYER 1 (SOIL TYPE, DEPTH OF BOTTOM): soil type 8"},
      {"0\n1 1 0\n4 3.0\n18 0 90 0 0 0\n", "SOIL LAYER 1 VALUES AT THE TOP (GAMMA, C, PHI, E50, K, SIXTH): friction angle"},
      {"0\n1 1 0\n1 3.0\n18 5 0 0 0 0\n18 -5 0 0 0 0\n", "SOIL LAYER 1 VALUES AT THE BOTTOM (GAMMA, C, PHI, E50, K, SIXTH): strength"},
      {"0\n1 1 0\n1 3.0\n-18 5 0 0 0 0\n", "unit weight"},
      {"0\n1 1 0\n1 3.0\n18 five 0 0 0 0\n", "SOIL LAYER 1 VALUES AT THE TOP"},
      {"0\n1 1 0\n1 3.0\n18 5 0\n", "SOIL LAYER 1 VALUES AT THE TOP"},  // the file ends inside the record
      {"0\n1 1 0\n2 3.0\n18 5 0 0 0 -0.5\n", "coefficient -0.5"},
  };
  RunContext negativeWidth = contextFor("3.0 -1.0 0.5 2.0 4.0 1.0 1 5.0 0.0\n", 2);
  EXPECT_THROW(readSoilGroup(negativeWidth), InputError);
  for (const Case& c : cases) {
    RunContext ctx = contextFor(std::string(kWallAndSurcharge) + c.tail, 2);
    try {
      readSoilGroup(ctx);
      ADD_FAILURE() << "accepted: " << c.tail;
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
    }
  }
}

TEST(SoilGroup, CountsBeyondTheirTablesEndTheProblem) {
  for (const std::string tail : {"21\n", "0\n21 1 0\n"}) {
    RunContext ctx = contextFor(std::string(kWallAndSurcharge) + tail, 2);
    EXPECT_THROW(readSoilGroup(ctx), ProblemEnded) << tail;
    EXPECT_NE(ctx.report.contents().find("TOO MUCH DATA FOR AVAILABLE STORAGE"), std::string::npos);
  }
}

}  // namespace
}  // namespace quendo
