/*
 * Checks readSoilGroup, which reads from a RunContext's input the wall record, the surcharge
 * record, a count of listed surcharges with one record each, and a record giving the layer count,
 * loading code and cycle count. For each layer it then reads a type-and-bottom record followed by
 * value records for the layer's top and bottom, and leaves the result in ctx.soil. contextFor sets
 * the geometry first, since the reader checks the free height against the wall toe. The tests
 * cover parsed values and SI scaling, the wording of each InputError, the sixth value by soil
 * type, and counts that end the problem.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/errors.hpp"
#include "input/soil_group.hpp"

namespace quendo {
namespace {

// Names the input soil.dat, which every error message cites, and keeps the report in memory so
// tests can read it. A unit code of 2 is SI and 1 is English, as the cases below use them. With N
// = 100 and h = 0.2 the toe lies at N·h = 20, the bound the free-height cases test against.
RunContext contextFor(const std::string& input, int unitSystem) {
  RunContext ctx;
  ctx.input.openText("soil.dat", input);
  ctx.report.openInMemory();
  ctx.control.unitCode = unitSystem;
  ctx.geo.N = 100;  // a wall 20 long, read before the soil group
  ctx.geo.h = 0.2;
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
  // In SI the listed positions are read in millimetres and stored in metres: X 2000, B 1000 and Z
  // 500 come back as 2.0, 1.0 and 0.5. The second layer's bottom 8.0 minus the first's 3.0 gives
  // its thickness 5.0, and its record "1, 8.0" is taken with a comma as separator.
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
  // The layer-count record "2 0 0" gives loading code 0 and a cycle count of 0.
  EXPECT_EQ(s.loading, 0);
  EXPECT_DOUBLE_EQ(s.cycles, 100.0);  // cyclic loading without a count of cycles
  ASSERT_EQ(s.layers.size(), 2u);
  EXPECT_DOUBLE_EQ(s.layers[1].thickness, 5.0);
  EXPECT_DOUBLE_EQ(s.layers[1].top.c, 40.0);
  EXPECT_DOUBLE_EQ(s.layers[1].base.c, 60.0);
  EXPECT_DOUBLE_EQ(s.layers[1].top.sixth, 0.3);
  // A successful read writes nothing to the report.
  EXPECT_EQ(ctx.report.contents(), "");

  // English units keep the listed positions as given.
  RunContext english = contextFor(std::string(kWallAndSurcharge) + "1\n1 50 2000 0 5 1\n0 1 0\n", 1);
  readSoilGroup(english);
  // Unit code 1 leaves X at 2000, and the record "0 1 0" lists no layers, so none are read.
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
      {"0\n1 1 0\n8 3.0\n", "SOIL LAYER 1 (SOIL TYPE, DEPTH OF BOTTOM): soil type 8; expected 1 to 7"},
      {"0\n1 1 0\n0 3.0\n", "SOIL LAYER 1 (SOIL TYPE, DEPTH OF BOTTOM): soil type 0; expected 1 to 7"},
      {"0\n1 1 0\n4 3.0\n18 0 90 0 0 0\n", "SOIL LAYER 1 VALUES AT THE TOP (GAMMA, C, PHI, E50, K, SIXTH): friction angle"},
      {"0\n1 1 0\n1 3.0\n18 5 0 0 0 0\n18 -5 0 0 0 0\n", "SOIL LAYER 1 VALUES AT THE BOTTOM (GAMMA, C, PHI, E50, K, SIXTH): strength"},
      // Numbers in the shortest form that reads back, whatever their size.
      {"0\n1 1 0\n1 3.0\n-1E-7 5 0 0 0 0\n",
       "soil.dat, line 6: SOIL LAYER 1 VALUES AT THE TOP (GAMMA, C, PHI, E50, K, SIXTH): unit weight -1e-07 is negative"},
      {"0\n1 1 0\n1 3.0\n-1E308 5 0 0 0 0\n", "unit weight -1e+308 is negative"},
      // Signs that would turn the generated curves round.
      {"0\n1 1 0\n3 3.0\n18 50 0 0.005 -135000 0\n",
       "line 6: SOIL LAYER 1 VALUES AT THE TOP (GAMMA, C, PHI, E50, K, SIXTH): modulus of subgrade reaction k -135000 is"
       " negative"},
      {"0\n1 1 0\n1 3.0\n18 50 0 0.01 0 0\n18 50 0 -0.01 0 0\n",
       "line 7: SOIL LAYER 1 VALUES AT THE BOTTOM (GAMMA, C, PHI, E50, K, SIXTH): strain e50 -0.01 is negative"},
      {"0\n1 1 0\n7 3.0\n22 1000 0 0.0005 50000 200\n", "rock quality designation RQD 200 %; expected 0 to 100"},
      {"0\n1 1 0\n7 3.0\n22 1000 0 0.0005 50000 -1\n", "rock quality designation RQD -1 %"},
      {"0\n1 1 0\n7 3.0\n22 1000 0 0.0005 -50000 50\n", "initial modulus of the rock mass (K) -50000 is negative"},
      {"0\n1 1 0\n7 3.0\n22 1000 0 -0.0005 50000 50\n", "strain factor of the rock mass (E50) -5e-04 is negative"},
      {"1\n3 50 2000 1000 500 -1.0\n", "line 4: LISTED SURCHARGE 1 (TYPE, Q, X, B, Z, F): factor F -1 is negative"},
      {"1\n3 50 2000 -1000 500 1.0\n", "line 4: LISTED SURCHARGE 1 (TYPE, Q, X, B, Z, F): strip width B -1000 is negative"},
      {"0\n1 1 0\n1 3.0\n18 five 0 0 0 0\n", "SOIL LAYER 1 VALUES AT THE TOP"},
      {"0\n1 1 0\n1 3.0\n18 5 0\n", "SOIL LAYER 1 VALUES AT THE TOP"},  // the file ends inside the record
      {"0\n1 1 0\n2 3.0\n18 5 0 0 0 -0.5\n", "coefficient -0.5"},
  };
  // The wall and surcharge records themselves.
  const Case heads[] = {
      {"3.0 -1.0 0.5 2.0 4.0 1.0 1 5.0 0.0\n", "line 1: WALL RECORD (XEXC, WA, WP, WT, WTE, EPMOD, KWAT, BSLOPE, ESLOPE): width"},
      {"3.0 1.0 0.5 2.0 4.0 -1.0 1 5.0 0.0\n",
       "line 1: WALL RECORD (XEXC, WA, WP, WT, WTE, EPMOD, KWAT, BSLOPE, ESLOPE): modification factor for active earth"
       " pressure EPMOD -1 is negative"},
      {"20 1.0 0.5 2.0 4.0 1.0 1 5.0 0.0\n", "free height XEXC 20 lies at or below the wall toe (N·h = 20)"},
      {"20.2 1.0 0.5 2.0 4.0 1.0 1 5.0 0.0\n", "free height XEXC 20.2 lies at or below the wall toe"},
      {"3.0 1.0 0.5 2.0 4.0 1.0 1 5.0 0.0\n-10 1.5 0 20 0 0\n",
       "line 2: SURCHARGE RECORD (Q, X, QP, QL, QS, B): uniform surface pressure Q -10 is negative"},
      {"3.0 1.0 0.5 2.0 4.0 1.0 1 5.0 0.0\n10 1.5 0 0 20 -2\n", "strip width B -2 is negative"},
  };
  for (const Case& c : heads) {
    RunContext ctx = contextFor(c.tail, 2);
    try {
      readSoilGroup(ctx);
      // Only InputError is caught; any other exception escapes and fails the test.
      ADD_FAILURE() << "accepted: " << c.tail;
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
    }
  }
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

// Every code of the soil type table reads as its type, and what the
// reader demands of the sixth value follows the type's meaning of it: a
// negative earth-pressure coefficient or rock quality is refused, an unused
// value is not looked at.
TEST(SoilGroup, EachSoilTypeCodeReadsAsItsTypeAndItsSixthValueIsCheckedByItsMeaning) {
  // Each row's code is turned back through soilTypeCode and read as one layer down to 3.0 with no
  // surcharges, so the type read must be the row's own. The second read gives the sixth value -1
  // at top and bottom, and must throw exactly when the type uses that value.
  for (const SoilTypeTraits& row : kSoilTypes) {
    const std::string code = std::to_string(soilTypeCode(row.type));
    const std::string layer = "0\n1 1 0\n" + code + " 3.0\n";
    RunContext good = contextFor(std::string(kWallAndSurcharge) + layer + "18 5 0 0 0 0\n18 5 0 0 0 0\n", 2);
    readSoilGroup(good);
    ASSERT_EQ(good.soil.layers.size(), 1u);
    EXPECT_EQ(good.soil.layers[0].type, row.type) << code;

    RunContext negative = contextFor(std::string(kWallAndSurcharge) + layer + "18 5 0 0 0 -1\n18 5 0 0 0 -1\n", 2);
    bool refused = false;
    try {
      readSoilGroup(negative);
    } catch (const InputError&) {
      refused = true;
    }
    EXPECT_EQ(refused, row.sixth != SixthValue::Unused) << row.name;
  }
}

// A count of 21 listed surcharges, or of 21 layers after no surcharges, makes the reader write the
// storage message to the report and throw ProblemEnded instead of InputError.
TEST(SoilGroup, CountsBeyondTheirTablesEndTheProblem) {
  for (const std::string tail : {"21\n", "0\n21 1 0\n"}) {
    RunContext ctx = contextFor(std::string(kWallAndSurcharge) + tail, 2);
    EXPECT_THROW(readSoilGroup(ctx), ProblemEnded) << tail;
    EXPECT_NE(ctx.report.contents().find("TOO MUCH DATA FOR AVAILABLE STORAGE"), std::string::npos);
  }
}

}  // namespace
}  // namespace quendo
