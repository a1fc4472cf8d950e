// The soil models through the entry point: whole walls in silt and rock, and
// every refusal and stop of the stiff clay, silt, rock and weak rock models.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "quendo/analysis.hpp"
#include "support/test_support.hpp"

namespace quendo {
namespace {

namespace fs = std::filesystem;
using test::countOccurrences;
using test::readFile;
using test::TempDir;
using test::writeFile;

const char* const kNames = "TEST 1.0\nline two\nline three\n1\nwall.dat\nwall.out\nwall.plt\nwall.mon\nwall.pyc\nwall.prs\n";

// A soldier-pile wall 12 m long in SI units, excavated 4 m, with a specified
// active pressure and generated curves. `wallRecord` and `soil` (header and
// layer records) complete the soil data group.
std::string soldierPileWall(const std::string& wallRecord, const std::string& soil) {
  return "SOLDIER PILES\n"
         "2 0 1 1 0 1 2 0 0 0 0 0\n"
         "60 0.2 0.5 0.00001 4.0 2.0 12.0 100 0 0\n"
         "0.0 12.0 1\n"
         "1 1 0 0\n"
         "'STEEL SOLDIER PILE'\n"
         "600.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         "0.0 0.0 0.0 3.8E8 0.0 0.0 0.0 0.0 2.1E8 0.0 0.0 0\n"
         "0 0 0.0 0 0\n"
         "'NONE'\n"
         "1 0\n0\n0\n"
         "4\n0.0 0.0\n2.0 0.0\n4.0 40.0\n12.0 40.0\n" +
         wallRecord + "\n0.0 0.0 0.0 0.0 0.0 0.0\n0\n" + soil + "0\n";
}

const char* const kSeparated = "4.0 2.0 0.6 20.0 20.0 1.0 0 0.0 0.0";

struct WallRun {
  TempDir dir;
  RunOutcome outcome;
  std::string report, curves;

  explicit WallRun(const std::string& input) {
    writeFile(dir / "NAMES.dat", kNames);
    writeFile(dir / "wall.dat", input);
    outcome = runAnalysis(dir.path());
    if (fs::exists(dir / "wall.out")) report = readFile(dir / "wall.out");
    if (fs::exists(dir / "wall.pyc")) curves = readFile(dir / "wall.pyc");
  }
};

TEST(SoilModelRuns, SiltWallPrintsItsBlockAndThreeDigitRecords) {
  WallRun run(soldierPileWall(kSeparated,
                              "1 1 0\n5 20.0\n18.0 10.0 28.0 0.0 20000.0 0.0\n18.0 15.0 30.0 0.0 30000.0 0.0\n"));
  ASSERT_EQ(run.outcome.status, RunStatus::Completed) << run.outcome.message;
  EXPECT_EQ(countOccurrences(run.report, "THE SOIL IS A SILT"), 1);
  // The heading carries the single byte 0xED, not a UTF-8 sequence.
  EXPECT_EQ(countOccurrences(run.report, "Puc       Pu\xED\n"), 10);
  EXPECT_EQ(countOccurrences(run.report, "\xC3\xAD"), 0);
  // A and B at their true values: the first curve lies 0.01 m below the
  // excavation, z / b = 1/60, where the static factors are 2.818 and 2.131.
  EXPECT_NE(run.report.find(" 1.800E+01      2.82      2.13 "), std::string::npos);
  // Curve records without a scale factor: three significant digits.
  EXPECT_NE(run.curves.find("\n    2  -0.428E+01   0.252E-02\n"), std::string::npos);
  EXPECT_NE(run.report.find("NUMBER OF ITERATIONS :"), std::string::npos);
}

TEST(SoilModelRuns, RockWallWritesBothSideBlocksWithoutHeadings) {
  WallRun run(soldierPileWall(kSeparated, "2 1 0\n1 6.0\n18.0 50.0 0.0 0.01 0.0 0.0\n18.0 50.0 0.0 0.01 0.0 0.0\n"
                                          "6 20.0\n22.0 5000.0 0.0 0.0 0.0 0.0\n22.0 5000.0 0.0 0.0 0.0 0.0\n"));
  ASSERT_EQ(run.outcome.status, RunStatus::Completed) << run.outcome.message;
  EXPECT_EQ(countOccurrences(run.report, "DEPTH-EXCAVATION SIDE"), 5);
  EXPECT_EQ(countOccurrences(run.report, "DEPTH-BACKFILL SIDE  "), 5);
  EXPECT_EQ(countOccurrences(run.report, "AT THE EXCAVATION SIDE"), 5);  // the soft clay layer only
  EXPECT_EQ(countOccurrences(run.report, "P-Multiplier"), 10);
}

TEST(SoilModelRuns, RefusalsAndStops) {
  struct Case {
    const char* what;
    std::string wallRecord, soil;
    RunStatus status;
    std::string message;  // in the outcome
  };
  const Case cases[] = {
      {"silt under a slope steeper than its friction angle", "4.0 2.0 0.6 20.0 20.0 1.0 0 0.0 35.0",
       "1 1 0\n5 20.0\n18.0 10.0 28.0 0.0 20000.0 0.0\n18.0 15.0 30.0 0.0 30000.0 0.0\n", RunStatus::InputError,
       "layer 1 below the excavation is silt with a friction angle below the slope"},
      {"stiff clay without a strain e50: no deflection scale", kSeparated,
       "1 1 0\n2 20.0\n19.0 80.0 0.0 0.0 100000.0 0.0\n19.0 90.0 0.0 0.0 100000.0 0.0\n", RunStatus::InputError,
       "is not a finite number"},
      {"cyclic stiff clay with less than one cycle", kSeparated,
       "1 0 0.5\n3 20.0\n19.0 80.0 0.0 0.007 0.0 0.0\n19.0 90.0 0.0 0.006 0.0 0.0\n", RunStatus::InputError,
       "expected at least 1 cycle"},
  };
  for (const Case& c : cases) {
    WallRun run(soldierPileWall(c.wallRecord, c.soil));
    EXPECT_EQ(run.outcome.status, c.status) << c.what;
    EXPECT_NE(run.outcome.message.find(c.message), std::string::npos) << c.what << ": " << run.outcome.message;
    EXPECT_EQ(countOccurrences(run.report, "NUMBER OF ITERATIONS :"), 0) << c.what;
  }
}

// An excavation far below the wall asks for one earth-pressure spring per
// station down to it: beyond the curve table that is the storage message, not
// an attempt to build millions of springs.
TEST(SoilModelRuns, EarthPressureSpringsBeyondTheCurveTableEndTheProblem) {
  std::string input = readFile(fs::path(QUENDO_EXAMPLES) / "sheet_pile_earth_springs.dat");
  const std::string geometry = "40 12.0 20.0 0.0001 120.0 12.0 480.0 100 0 0";
  const auto at = input.find(geometry);
  ASSERT_NE(at, std::string::npos);
  input.replace(at, geometry.size(), "40 12.0 20.0 0.0001 2147483647 12.0 480.0 100 0 0");
  WallRun run(input);
  EXPECT_NE(run.outcome.message.find("earth-pressure springs; the curve table holds 200"), std::string::npos)
      << run.outcome.message;
  EXPECT_NE(run.report.find("\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n"), std::string::npos);
}

TEST(SoilModelRuns, RockRefusedBeforeAnyOfItsCurvesAndWeakRockStopsAfterItsFirst) {
  // Rock without strength below a clay layer: the clay's curves are written,
  // the rock is refused before its first curve.
  WallRun rock(soldierPileWall(kSeparated, "2 1 0\n1 6.0\n18.0 50.0 0.0 0.01 0.0 0.0\n18.0 50.0 0.0 0.01 0.0 0.0\n"
                                           "6 20.0\n22.0 0.0 0.0 0.0 0.0 0.0\n22.0 0.0 0.0 0.0 0.0 0.0\n"));
  EXPECT_EQ(rock.outcome.status, RunStatus::InputError);
  EXPECT_NE(rock.outcome.message.find("layer 2 below the excavation is rock with strength 0"), std::string::npos)
      << rock.outcome.message;
  EXPECT_EQ(countOccurrences(rock.report, "AT THE EXCAVATION SIDE"), 5);
  EXPECT_EQ(countOccurrences(rock.report, "DEPTH-EXCAVATION SIDE"), 0);

  // Weak rock without strength: the check ignores the first curve of the
  // layer and stops the run, without a stop code, at the second.
  WallRun weak(soldierPileWall(kSeparated,
                               "1 1 0\n7 10.0\n22.0 0.0 0.0 0.0005 100000.0 40.0\n22.0 0.0 0.0 0.0005 100000.0 40.0\n"));
  EXPECT_EQ(weak.outcome.status, RunStatus::Stopped);
  EXPECT_EQ(weak.outcome.stopReason, StopReason::WeakRockWithoutStrength);
  EXPECT_FALSE(weak.outcome.stopCode.has_value());
  EXPECT_NE(weak.outcome.message.find("strength of a weak rock layer is 0"), std::string::npos);
  EXPECT_EQ(countOccurrences(weak.report, "RQD"), 2);  // both sides of the first curve only
}

// The first point of the first curve of layer 2 in the curve file: (y, p).
std::pair<double, double> firstPointOfLayerTwo(const std::string& curves) {
  std::istringstream in(curves);
  int count = 0;
  in >> count;
  double depth = 0.0, y = 0.0, p = 0.0;
  int points = 0, number = 0;
  for (int pair = 0; pair < 5; ++pair) {
    in >> depth >> points;
    for (int i = 0; i < points; ++i) in >> number >> p >> y;
  }
  in >> depth >> points >> number >> p >> y;
  return {y, p};
}

TEST(SoilModelRuns, WeakRockCountsItsDepthFromTheTopOfTheRockAboveIt) {
  // Weak rock 2 m below the excavation, under 2 m of rock or of sand. Its
  // first curve lies 0.01 m into it: under rock the rock depth is 2.01 m,
  // beyond three widths (1.8 m), and the initial modulus is 500 Eir; under
  // sand it is 0.01 m and the modulus (100 + 400 xr / 3b) Eir.
  const std::string weakRock = "7 20.0\n22.0 1000.0 0.0 0.0005 100000.0 40.0\n22.0 1000.0 0.0 0.0005 100000.0 40.0\n";
  struct Case {
    std::string above;
    double modulus;
  } cases[] = {
      {"6 6.0\n22.0 5000.0 0.0 0.0 0.0 0.0\n22.0 5000.0 0.0 0.0 0.0 0.0\n", 500 * 100000.0},
      {"4 6.0\n19.0 0.0 32.0 0.0 20000.0 0.0\n19.0 0.0 32.0 0.0 20000.0 0.0\n",
       (100 + 400 * 0.01 / (3 * 0.6)) * 100000.0},
  };
  for (const Case& c : cases) {
    WallRun run(soldierPileWall(kSeparated, "2 1 0\n" + c.above + weakRock));
    ASSERT_EQ(run.outcome.status, RunStatus::Completed) << run.outcome.message;
    const auto [y, p] = firstPointOfLayerTwo(run.curves);
    ASSERT_GT(y, 0.0);  // weak rock has no point at y = 0
    EXPECT_NEAR(p / y, c.modulus, 1e-2 * c.modulus) << c.above;  // three digits in the file
  }
}

}  // namespace
}  // namespace quendo
