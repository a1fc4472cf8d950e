// The run sequence end to end: entry point arguments, the names file, the
// problem loop with its stages, the early end and the closing of the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <thread>

#include "core/run_context.hpp"
#include "engine/header.hpp"
#include "quendo/analysis.hpp"
#include "quendo/quendo.h"
#include "support/test_support.hpp"

namespace fs = std::filesystem;
using quendo::RunStatus;
using quendo::test::readFile;
using quendo::test::TempDir;
using quendo::test::writeFile;

namespace {

const char* const kNames =
    "TEST 1.0\n"
    "line two\n"
    "line three\n"
    "1\n"
    "wall.dat\n"
    "wall.out\n"
    "wall.plt\n"
    "wall.mon\n"
    "wall.pyc\n"
    "wall.prs\n";

// A wall without sections or loads: the smallest problem that runs from the
// title to the results. `control` replaces the control record.
std::string problem(const std::string& title, const std::string& control) {
  return title + "\n" + control + "\n" + "10 12.0 10.0 0.001 0.0 12.0 120.0 0 0 0\n";
}

// A problem of the sequence: a wall without sections, held at its top by a
// specified deflection, so that each problem is solved.
std::string stageControl(int stage) { return "1 1 0 0 0 0 0 0 " + std::to_string(stage) + " 0 0 0"; }
std::string stage(const std::string& title, int code) { return problem(title, stageControl(code)) + "1 0 0.0 0.0\n"; }

int count(const std::string& text, const std::string& what) { return quendo::test::countOccurrences(text, what); }

struct WallRun {
  TempDir dir;
  quendo::RunOutcome outcome;
  std::string report, monitor, plot;

  explicit WallRun(const std::string& input, const std::string& names = kNames) {
    writeFile(dir / "NAMES.dat", names);
    writeFile(dir / "wall.dat", input);
    outcome = quendo::runAnalysis(dir.path());
    if (fs::exists(dir / "wall.out")) report = readFile(dir / "wall.out");
    if (fs::exists(dir / "wall.mon")) monitor = readFile(dir / "wall.mon");
    if (fs::exists(dir / "wall.plt")) plot = readFile(dir / "wall.plt");
  }
};

class CurrentDirectory {
 public:
  explicit CurrentDirectory(const fs::path& to) : saved_(fs::current_path()) { fs::current_path(to); }
  ~CurrentDirectory() { fs::current_path(saved_); }

 private:
  fs::path saved_;
};

}  // namespace

TEST(EntryPoint, WrongArgumentsTouchNothing) {
  TempDir dir;
  writeFile(dir / "NAMES.dat", kNames);
  writeFile(dir / "wall.dat", stage("T", 0) + "0\n");
  CurrentDirectory here(dir.path());
  EXPECT_EQ(IQUENDO(QUENDO_AGREED_FIRST, 0), QUENDO_STATUS_WRONG_ARGS);
  EXPECT_EQ(IQUENDO(0, QUENDO_AGREED_SECOND), QUENDO_STATUS_WRONG_ARGS);
  EXPECT_FALSE(fs::exists(dir / "wall.out"));
  EXPECT_FALSE(fs::exists(dir / "wall.plt"));
  EXPECT_FALSE(fs::exists(dir / "wall.mon"));
  EXPECT_EQ(IQUENDO(QUENDO_AGREED_FIRST, QUENDO_AGREED_SECOND), QUENDO_STATUS_RUN);
  EXPECT_TRUE(fs::exists(dir / "wall.out"));
  // A second call in the same process runs again and rewrites the files.
  const std::string first = readFile(dir / "wall.plt");
  fs::remove(dir / "wall.out");
  EXPECT_EQ(IQUENDO(QUENDO_AGREED_FIRST, QUENDO_AGREED_SECOND), QUENDO_STATUS_RUN);
  EXPECT_EQ(count(readFile(dir / "wall.out"), "END OF ANALYSIS"), 1);
  EXPECT_EQ(readFile(dir / "wall.plt"), first);
}

TEST(RunSequence, OneProblemHasOneHeaderAndOneEnd) {
  WallRun run(stage("SINGLE WALL", 0) + "0\n");
  EXPECT_EQ(run.outcome.status, RunStatus::Completed) << run.outcome.message;
  EXPECT_EQ(count(run.report, "Time and Date of Analysis"), 1);
  EXPECT_EQ(count(run.report, "  QUENDO for Windows, Version TEST 1.0    "), 1);
  EXPECT_EQ(count(run.report, "\n      SINGLE WALL"), 2);  // after the header and before the results
  EXPECT_EQ(count(run.report, "END OF ANALYSIS"), 1);
  EXPECT_EQ(count(run.monitor, "END OF ANALYSIS"), 1);
  EXPECT_EQ(count(run.report, "RESULTS"), 1);
  EXPECT_EQ(run.report.back(), '\n');
}

TEST(RunSequence, StagesContinueUntilTheRecordEqualsTheStageCode) {
  WallRun run(stage("FIRST STAGE", 3) + "1\n" + stage("SECOND", 3) + "2\n" +
          stage("THIRD", 3) + "3\n" + stage("NEVER READ", 3) + "0\n");
  EXPECT_EQ(run.outcome.status, RunStatus::Completed) << run.outcome.message;
  EXPECT_EQ(run.outcome.problems, 3);
  EXPECT_EQ(count(run.report, "Time and Date of Analysis"), 3);
  for (int stage = 1; stage <= 3; ++stage) {
    const std::string line = "      Stage No : " + std::to_string(stage) + "  FIRST STAGE";
    EXPECT_EQ(count(run.report, line), 2) << line;
    EXPECT_EQ(count(run.monitor, line), 1) << line;
  }
  EXPECT_EQ(count(run.report, "SECOND"), 0);
  EXPECT_EQ(count(run.report, "END OF ANALYSIS"), 1);
}

TEST(RunSequence, LaterProblemWithoutStagesPrintsTheLongTermLine) {
  WallRun run(stage("SHORT TERM", 0) + "1\n" + stage("OWN TITLE", 1) + "0\n");
  EXPECT_EQ(run.outcome.status, RunStatus::Completed) << run.outcome.message;
  EXPECT_EQ(count(run.report, "\n      SHORT TERM"), 2);
  EXPECT_EQ(count(run.report, "      Long Term :  SHORT TERM"), 2);
  EXPECT_EQ(count(run.monitor, "      Long Term :  SHORT TERM"), 1);
  EXPECT_EQ(count(run.report, "OWN TITLE"), 0);
}

TEST(RunSequence, EndOfProblemNineLeadsTheStagePlotRecordWithTwo) {
  WallRun run(stage("STAGED", 4) + "9\n" + stage("STAGED", 4) + "4\n");
  EXPECT_EQ(run.outcome.status, RunStatus::Completed) << run.outcome.message;
  EXPECT_NE(run.plot.find(" 2 11 1\n"), std::string::npos) << run.plot;
  EXPECT_NE(run.plot.find(" 4 11 1\n"), std::string::npos) << run.plot;
}

TEST(RunSequence, EarlyEndClosesTheRunWithoutReadingFurther) {
  // A negative number of specified points ends the problem; the second
  // problem is never read.
  WallRun run(problem("BROKEN", "1 -1 0 0 0 0 0 0 0 0 0 0") + "0\n" + stage("NEXT", 0) + "0\n");
  EXPECT_EQ(run.outcome.status, RunStatus::InputError);
  EXPECT_EQ(run.outcome.problems, 1);
  EXPECT_EQ(count(run.report, "END OF ANALYSIS"), 1);
  EXPECT_EQ(count(run.report, "RESULTS"), 0);
  EXPECT_EQ(count(run.report, "NEXT"), 0);
}

TEST(RunSequence, InputErrorNamesFileLineAndItem) {
  WallRun run("TITLE\n1 0 0 0 0 0 0 0 0 0 0 0\n10 12.0 10.0 0.001 0.0 12.0 120.0 2.5 0 0\n0\n");
  EXPECT_EQ(run.outcome.status, RunStatus::InputError);
  EXPECT_NE(run.outcome.message.find("wall.dat"), std::string::npos) << run.outcome.message;
  EXPECT_NE(run.outcome.message.find("line 3"), std::string::npos) << run.outcome.message;
  EXPECT_NE(run.report.find("INPUT ERROR"), std::string::npos);
  EXPECT_EQ(count(run.report, "END OF ANALYSIS"), 1);
}

TEST(RunSequence, EndOfFileInsideARecordIsAnInputError) {
  WallRun run("TITLE\n1 0 0 0 0 0\n");
  EXPECT_EQ(run.outcome.status, RunStatus::InputError);
  EXPECT_NE(run.outcome.message.find("end of file"), std::string::npos) << run.outcome.message;
  EXPECT_EQ(count(run.report, "END OF ANALYSIS"), 1);
}

TEST(RunSequence, OptionsThatWouldLeaveRecordsUnreadAreRefused) {
  // One elastic sheet-pile section over the whole wall, no loads.
  const std::string wall =
      "10 12.0 20.0 0.0001 0.0 12.0 120.0 100 0 0\n"
      "0.0 10.0 1\n"
      "1 1 6 0\n"
      "'S1'\n"
      "0.0 0.0 18.0 12.0 0.0 0.0 0.0 0.375\n"
      "0.0 0.0 0.0 184.2 0.0 0.0 0.0 0.0 29000000.0 0.0 0.0 0\n"
      "0 0 0.0 0 0\n"
      "'S1'\n"
      "1 0\n"
      "0\n"
      "0\n";
  struct Case {
    const char* name;
    std::string input, mentions;
  } cases[] = {
      // Without wall sections the user curve would otherwise be taken for
      // the end-of-problem record.
      {"p-y option 2 without wall sections",
       problem("T", "1 0 0 0 0 0 2 1 0 0 0 0") + "0 2\n0 0\n1 100\n0\n", "p-y option 2"},
      // A negative option is no specified table: its rows must not be read as one.
      {"negative earth pressure option",
       "T\n1 0 1 1 0 -1 0 0 0 0 0 0\n" + wall + "2\n0.0 0.0\n120.0 49.5\n0\n", "earth pressure option -1"},
  };
  for (const Case& c : cases) {
    WallRun run(c.input);
    EXPECT_EQ(run.outcome.status, RunStatus::InputError) << c.name;
    EXPECT_NE(run.outcome.message.find(c.mentions), std::string::npos) << c.name << ": " << run.outcome.message;
    EXPECT_NE(run.report.find("INPUT ERROR"), std::string::npos) << c.name;
    EXPECT_EQ(count(run.report, "RESULTS"), 0) << c.name;
    EXPECT_EQ(count(run.report, "SPECIFIED ACTIVE EARTH PRESSURE"), 0) << c.name;
    EXPECT_EQ(count(run.report, "END OF ANALYSIS"), 1) << c.name;
  }
}

// Numbers at the ends of their type must reach the checks as they are: no
// overflow on the way, a clear message, and the run closed as usual.
TEST(RunSequence, ExtremeNumbersEndWithAClearInputError) {
  struct Case {
    const char* name;
    std::string input, mentions;
  } cases[] = {
      {"specified point at the largest station", problem("T", "1 1 0 0 0 0 0 0 0 0 0 0") + "1 2147483647 0 0\n0\n",
       "line 4: SPECIFIED DEFLECTION AND SLOPE 1: case 1 at station 2147483647 cannot be imposed"},
      // h^2 underflowed to 0 and every moment was printed as NaN in a completed run.
      {"increment length whose square underflows",
       "T\n1 0 0 0 0 0 0 0 0 0 0 0\n10 1E-200 10.0 0.001 0.0 12.0 120.0 0 0 0\n0\n",
       "line 3: WALL GEOMETRY AND SOLUTION CONTROLS: increment length h = 1e-200"},
  };
  for (const Case& c : cases) {
    WallRun run(c.input);
    EXPECT_EQ(run.outcome.status, RunStatus::InputError) << c.name;
    EXPECT_NE(run.outcome.message.find("wall.dat"), std::string::npos) << c.name << ": " << run.outcome.message;
    EXPECT_NE(run.outcome.message.find(c.mentions), std::string::npos) << c.name << ": " << run.outcome.message;
    EXPECT_NE(run.report.find("INPUT ERROR -- "), std::string::npos) << c.name;
    EXPECT_EQ(count(run.report, "END OF ANALYSIS"), 1) << c.name;
  }
}

TEST(NamesFile, NineRecordsWarnOnStderrAndTheRunGoesOn) {
  std::string nine = kNames;
  nine.erase(nine.rfind("wall.prs"));
  testing::internal::CaptureStderr();
  WallRun run(stage("T", 0) + "0\n", nine);
  const std::string err = testing::internal::GetCapturedStderr();
  // The message comes first; the wall of this input holds nothing, which is warned of after it.
  const std::string message = " PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n BEFORE COMPUTATION.  TRY IT AGAIN!\n";
  EXPECT_EQ(err.substr(0, message.size()), message);
  EXPECT_EQ(run.outcome.status, RunStatus::Completed) << run.outcome.message;
  EXPECT_EQ(count(run.report, "END OF ANALYSIS"), 1);
}

TEST(NamesFile, MissingNamesOrInputWritesNothing) {
  TempDir dir;
  testing::internal::CaptureStderr();
  auto outcome = quendo::runAnalysis(dir.path());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("NAMES.dat"), std::string::npos);
  EXPECT_EQ(outcome.status, RunStatus::FilesNotOpened);

  writeFile(dir / "NAMES.dat", kNames);  // names wall.dat, which does not exist
  testing::internal::CaptureStderr();
  outcome = quendo::runAnalysis(dir.path());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("wall.dat"), std::string::npos);
  EXPECT_EQ(outcome.status, RunStatus::FilesNotOpened);
  EXPECT_FALSE(fs::exists(dir / "wall.out"));
  EXPECT_FALSE(fs::exists(dir / "wall.plt"));
  EXPECT_FALSE(fs::exists(dir / "wall.mon"));
}

TEST(ReportHeader, ShowsTheInputPathAndFileNames) {
  WallRun run(stage("T", 0) + "0\n");
  const std::string dir = fs::canonical(run.dir.path()).string() + "/";
  EXPECT_NE(run.report.find("     Path to file locations      : " + dir + "\n"), std::string::npos) << run.report;
  EXPECT_NE(run.report.find("     Name of input data file     : wall.dat\n"), std::string::npos);
  EXPECT_NE(run.report.find("     Name of output file         : wall.out\n"), std::string::npos);
  EXPECT_NE(run.report.find("     Name of plot output file    : wall.plt\n"), std::string::npos);
  EXPECT_NE(run.report.find("               Date:  "), std::string::npos);
}

TEST(ReportHeader, ExactLayoutWithLongExtensionAndSmallDateNumbers) {
  quendo::RunContext ctx;
  ctx.report.openInMemory();
  ctx.names.version = "V 2.1       ";  // A12 as read, blank padded
  ctx.names.input = "sub/wall.input";
  ctx.names.report = "wall.out";
  ctx.names.plot = "/plots/x.plt";
  std::tm now{};
  now.tm_year = 2025 - 1900;
  now.tm_mon = 0;
  now.tm_mday = 3;
  now.tm_hour = 9;
  now.tm_min = 7;
  now.tm_sec = 5;
  const fs::path base = "/runs/a";
  quendo::writeReportHeader(ctx.report, ctx.names, base, now);
  const std::string equals(73, '='), dashes(73, '-'), indent(20, ' ');
  const std::string expected =
      "     " + equals + "\n\n" +
      indent + "  QUENDO for Windows, Version V 2.1       \n\n" +  // label in columns 51 to 62
      indent + "   A Program for the Analysis of \n" +
      indent + "   Flexible Retaining Walls \n\n"
      "     " + equals + "\n\n\n"
      "     Path to file locations      : /runs/a/sub/\n"
      "     Name of input data file     : wall.inpu\n"  // extension cut to five characters
      "     Name of output file         : wall.out\n"
      "     Name of plot output file    : x.plt\n"
      "\n"
      "     " + dashes + "\n" +
      std::string(26, ' ') + "Time and Date of Analysis\n"
      "     " + dashes + "\n\n" +
      std::string(15, ' ') + "Date:  January 03, 2025     Time:  09:07:05\n";
  EXPECT_EQ(ctx.report.contents(), expected);
}

// Two different loaded walls analysed at the same time in one process each
// give what they give when analysed alone: the analyses share no state.
TEST(Analysis, TwoLoadedWallsSideBySideMatchTheirSingleRuns) {
  using Outputs = std::array<std::string, 3>;  // report (the clock blanked), plot data, monitor
  struct Wall {
    const char* example;
    TempDir dir{};
    Outputs single{};
  };
  Wall walls[2] = {{"anchored_wall"}, {"cantilever_sheet_pile"}};
  const auto outputs = [](const Wall& w) {
    return Outputs{quendo::test::withoutClock(readFile(w.dir / "wall.out")), readFile(w.dir / "wall.plt"),
                   readFile(w.dir / "wall.mon")};
  };
  for (Wall& w : walls) {
    writeFile(w.dir / "NAMES.dat", kNames);
    writeFile(w.dir / "wall.dat", readFile(fs::path(QUENDO_EXAMPLES) / (std::string(w.example) + ".dat")));
    ASSERT_EQ(quendo::runAnalysis(w.dir.path()).status, RunStatus::Completed) << w.example;
    w.single = outputs(w);
  }
  ASSERT_NE(walls[0].single[1], walls[1].single[1]);

  constexpr int kRounds = 5;  // several rounds, so that the two runs overlap
  int mismatches[2] = {0, 0};
  const auto analyse = [&](int i) {
    for (int round = 0; round < kRounds; ++round) {
      const quendo::RunOutcome outcome = quendo::runAnalysis(walls[i].dir.path());
      if (outcome.status != RunStatus::Completed || outputs(walls[i]) != walls[i].single) ++mismatches[i];
    }
  };
  std::thread first(analyse, 0);
  std::thread second(analyse, 1);
  first.join();
  second.join();
  EXPECT_EQ(mismatches[0], 0) << walls[0].example;
  EXPECT_EQ(mismatches[1], 0) << walls[1].example;
}
