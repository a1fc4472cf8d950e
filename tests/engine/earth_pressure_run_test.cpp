// Generated earth pressure end to end: the stops of the earth-pressure input
// through the entry points and the command, and bad soil data.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "quendo/analysis.hpp"
#include "quendo/quendo.h"
#include "support/test_support.hpp"

namespace fs = std::filesystem;
using quendo::RunStatus;
using quendo::StopReason;
using quendo::test::readFile;
using quendo::test::TempDir;
using quendo::test::writeFile;

namespace {

const char* const kNames = "TEST 1.0\nline two\nline three\n1\nwall.dat\nwall.out\nwall.plt\nwall.mon\nwall.pyc\nwall.prs\n";

// The dry-sand cantilever example with its soil group replaced.
std::string withSoilGroup(const std::string& group) {
  const std::string example = readFile(fs::path(QUENDO_EXAMPLES) / "dry_sand_cantilever.dat");
  const auto from = example.find("180.0 12.0 12.0 600.0");
  const auto to = example.find("15 7 1.0 1.0");
  return example.substr(0, from) + group + example.substr(to);
}

const char* const kWallAndNoSurcharge = "180.0 12.0 12.0 600.0 600.0 1.0 0 0.0 0.0\n0 0 0 0 0 0\n0\n";

// Soil above the excavation only: no layer starts at the excavation level.
std::string shallowSoil() {
  return withSoilGroup(std::string(kWallAndNoSurcharge) + "1 1 0\n4 120.0\n0.0637 0 32 0 50 0\n0.0637 0 32 0 50 0\n");
}

// Twenty layers, the excavation and the water table inside two of them.
std::string manyLayers() {
  std::string group = "180.0 12.0 12.0 50.0 600.0 1.0 0 0.0 0.0\n0 0 0 0 0 0\n0\n20 1 0\n";
  for (int j = 1; j <= 20; ++j) {
    group += "4 " + std::to_string(10 * j + 5) + "\n0.0637 0 32 0 50 0\n0.0637 0 32 0 50 0\n";
  }
  return withSoilGroup(group);
}

struct EarthRun {
  TempDir dir;
  quendo::RunOutcome outcome;
  std::string report;
  explicit EarthRun(const std::string& input) {
    writeFile(dir / "NAMES.dat", kNames);
    writeFile(dir / "wall.dat", input);
    outcome = quendo::runAnalysis(dir.path());
    if (fs::exists(dir / "wall.out")) report = readFile(dir / "wall.out");
  }
};

TEST(EarthPressureStops, EachStopEndsTheRunWithItsCodeAfterTheEcho) {
  struct Case {
    std::string input;
    StopReason reason;
    int code;
  };
  for (const Case& c : {Case{shallowSoil(), StopReason::ExcavationNotAtLayerTop, 1},
                        Case{manyLayers(), StopReason::TooManyEarthPressureLayers, 2}}) {
    EarthRun run(c.input);
    EXPECT_EQ(run.outcome.status, RunStatus::Stopped);
    EXPECT_EQ(run.outcome.stopReason, c.reason);
    EXPECT_EQ(run.outcome.stopCode, c.code);
    // The echo is complete; nothing after it.
    EXPECT_NE(run.report.find("SOIL INFORMATION"), std::string::npos);
    EXPECT_EQ(run.report.find("EFFECTIVE OVERBURDEN STRESS"), std::string::npos);
    EXPECT_EQ(run.report.find("END OF ANALYSIS"), std::string::npos);
    EXPECT_EQ(run.report.back(), '\n');
  }
  EarthRun overflow(manyLayers());
  EXPECT_NE(overflow.report.find("        21      0.8       0.0      32.0    0.064     T     15.42\n"), std::string::npos) << "the 21 layers built are echoed";
}

TEST(EarthPressureStops, CEntryReturnsTheStopStatus) {
  TempDir dir;
  writeFile(dir / "NAMES.dat", kNames);
  writeFile(dir / "wall.dat", shallowSoil());
  const fs::path saved = fs::current_path();
  fs::current_path(dir.path());
  const int status = IQUENDO(QUENDO_AGREED_FIRST, QUENDO_AGREED_SECOND);
  fs::current_path(saved);
  EXPECT_EQ(status, QUENDO_STATUS_STOPPED);
  EXPECT_NE(readFile(dir / "wall.out").find("SOIL INFORMATION"), std::string::npos);
}

TEST(EarthPressureStops, CommandSaysWhichStopAndFails) {
  TempDir dir;
  writeFile(dir / "wall.dat", manyLayers());
  const std::string command = std::string(QUENDO_CLI) + " run " + (dir / "wall.dat").string() + " -o " +
                              (dir / "run").string() + " > " + (dir / "out.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(readFile(dir / "out.txt").find("run stopped with code 2"), std::string::npos) << readFile(dir / "out.txt");
}

// The report blocks of the earth-pressure input and its layer forces, as the
// engineer reads them: clay in tension over buoyant sand, water on both
// sides, a uniform pressure and a strip load.
TEST(EarthPressureReport, InputEchoStressCoefficientsAndForcesOfTheLayeredExample) {
  EarthRun run(readFile(fs::path(QUENDO_EXAMPLES) / "layered_clay_over_sand.dat"));
  ASSERT_EQ(run.outcome.status, RunStatus::Completed) << run.outcome.message;
  const auto from = run.report.find("\n\n      **************************************************\n      *                WALL INFORMATION");
  const auto to = run.report.find("         DEPTH         ACTIVE EARTH PRESSURE");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(run.report.substr(from, to - from),
            readFile(quendo::test::dataFile("earth/layered_clay_over_sand_input_and_forces.txt")));
}

TEST(SoilGroupInput, BadSoilDataEndsTheRunWithAMessageNamingTheRecord) {
  struct Case {
    std::string group;
    std::string message;
  };
  const std::string layer = "0.0637 0 32 0 50 0\n";
  const Case cases[] = {
      {std::string(kWallAndNoSurcharge) + "1 1 0\n4 600.0\n" + layer, "SOIL LAYER 1 VALUES AT THE BOTTOM"},
      {std::string(kWallAndNoSurcharge) + "1 1 0\n4 600.0\n0.0637 0 x 0 50 0\n" + layer, "SOIL LAYER 1 VALUES AT THE TOP"},
      {"180.0 12.0 12.0 600.0 600.0 1.0 0 0.0 0.0\n0 0 0 0 0 0\n21\n", "TOO MUCH DATA FOR AVAILABLE STORAGE"},
  };
  for (const Case& c : cases) {
    // The short group runs into the user curves: cut the input after it.
    std::string input = withSoilGroup(c.group);
    if (c.message.find("BOTTOM") != std::string::npos) input = input.substr(0, input.find("15 7 1.0 1.0"));
    EarthRun run(input);
    EXPECT_EQ(run.outcome.status, RunStatus::InputError) << c.message;
    EXPECT_NE(run.report.find(c.message), std::string::npos) << run.report.substr(run.report.size() - 300);
    EXPECT_NE(run.report.find("END OF ANALYSIS"), std::string::npos);
  }
}

}  // namespace
