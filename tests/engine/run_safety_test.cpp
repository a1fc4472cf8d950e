// A run that cannot lie: a second run in one process, lost writes, outputs
// that would overwrite the input, two runs on one directory, cancellation,
// a wall that nothing holds, and the entry points that never throw.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/run_lock.hpp"
#include "quendo/analysis.hpp"
#include "quendo/quendo.h"
#include "support/test_support.hpp"

namespace fs = std::filesystem;
using quendo::RunStatus;
using quendo::test::countOccurrences;
using quendo::test::readFile;
using quendo::test::replaceAll;
using quendo::test::TempDir;
using quendo::test::withoutClock;
using quendo::test::writeFile;

namespace {

const char* const kExamples[] = {"cantilever_sheet_pile", "anchored_wall", "three_stage", "drilled_shaft_wall"};

// NAMES.dat with the six file names given.
std::string namesFile(const std::string& input, const std::string& report = "wall.out",
                      const std::string& plot = "wall.plt", const std::string& monitor = "wall.mon",
                      const std::string& curve = "wall.pyc", const std::string& pressure = "wall.prs") {
  return "TEST 1.0\nline two\nline three\n1\n" + input + "\n" + report + "\n" + plot + "\n" + monitor + "\n" +
         curve + "\n" + pressure + "\n";
}

std::string example(const std::string& name) { return readFile(fs::path(QUENDO_EXAMPLES) / (name + ".dat")); }

// A run directory holding NAMES.dat and the input wall.dat.
struct RunDir {
  TempDir dir;
  explicit RunDir(const std::string& input, const std::string& names = namesFile("wall.dat")) {
    writeFile(dir / "NAMES.dat", names);
    writeFile(dir / "wall.dat", input);
  }
  std::string file(const std::string& name) const { return fs::exists(dir / name) ? readFile(dir / name) : ""; }
  // The report with the clock blanked.
  std::string report() const {
    return withoutClock(file("wall.out"));
  }
};

class CurrentDirectory {
 public:
  explicit CurrentDirectory(const fs::path& to) : saved_(fs::current_path()) { fs::current_path(to); }
  ~CurrentDirectory() { fs::current_path(saved_); }

 private:
  fs::path saved_;
};

int runCommand(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string lastLine(const std::string& text) {
  const auto end = text.find_last_not_of('\n');
  if (end == std::string::npos) return {};
  const auto start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

}  // namespace

// The first problem of every run starts from zero deflections and an empty
// curve table, whatever the run before it in the same process left.
TEST(SecondRun, GivesTheSameFilesThroughAnalysisAndTheEntryPoint) {
  quendo::Analysis analysis;
  for (const char* name : kExamples) {
    RunDir run(example(name));
    std::vector<std::string> reports, plots, monitors;
    for (int pass = 0; pass < 2; ++pass) {
      ASSERT_EQ(analysis.run(run.dir.path()).status, RunStatus::Completed) << name;
      reports.push_back(run.report());
      plots.push_back(run.file("wall.plt"));
      monitors.push_back(run.file("wall.mon"));
    }
    {
      const CurrentDirectory here(run.dir.path());
      for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(IQUENDO(QUENDO_AGREED_FIRST, QUENDO_AGREED_SECOND), QUENDO_STATUS_RUN) << name;
        reports.push_back(run.report());
        plots.push_back(run.file("wall.plt"));
        monitors.push_back(run.file("wall.mon"));
      }
    }
    for (std::size_t k = 1; k < reports.size(); ++k) {
      EXPECT_EQ(reports[k], reports[0]) << name << ", run " << k + 1;
      EXPECT_EQ(plots[k], plots[0]) << name << ", run " << k + 1;
      EXPECT_EQ(monitors[k], monitors[0]) << name << ", run " << k + 1;
    }
  }
}

// A control record of '/' leaves every item as it was; in a long-lived host
// that must mean the initial values, as in a fresh process, not the values
// of the call before.
TEST(SecondRun, StartsFromTheInitialValuesWhateverTheCallBeforeLeft) {
  const std::string deck = example("cantilever_sheet_pile");
  const auto line2 = deck.find('\n') + 1;
  const std::string slashed = deck.substr(0, line2) + "/" + deck.substr(deck.find('\n', line2));
  RunDir fresh(slashed);
  const quendo::RunOutcome expected = quendo::runAnalysis(fresh.dir.path());
  ASSERT_EQ(expected.status, RunStatus::InputError);
  EXPECT_NE(expected.message.find("unit system code 0"), std::string::npos) << expected.message;

  RunDir run(deck);
  const CurrentDirectory here(run.dir.path());
  ASSERT_EQ(IQUENDO(QUENDO_AGREED_FIRST, QUENDO_AGREED_SECOND), QUENDO_STATUS_RUN);
  ASSERT_EQ(run.file("wall.out").find("INPUT ERROR"), std::string::npos);
  writeFile(run.dir / "wall.dat", slashed);
  EXPECT_EQ(IQUENDO(QUENDO_AGREED_FIRST, QUENDO_AGREED_SECOND), QUENDO_STATUS_RUN);
  EXPECT_EQ(run.report(), replaceAll(fresh.report(), fresh.dir.path().string(), run.dir.path().string()));
  EXPECT_EQ(run.file("wall.plt"), fresh.file("wall.plt"));
}

// An input that never ends (a device, a FIFO without writer) or is beyond
// any deck's size is refused without being read, through either entry.
TEST(EntryPoint, AnInputThatIsNotARegularFileIsRefusedUnread) {
  const struct {
    const char* input;
    const char* reason;
  } cases[] = {{"/dev/zero", "not a regular file"},
               {"pipe.dat", "not a regular file"},
               {"huge.dat", "larger than 64 MiB"},
               {"NAMES.dat is a FIFO", "not a regular file"}};
  for (const auto& c : cases) {
    const bool namesIsFifo = std::string(c.input) == "NAMES.dat is a FIFO";
    RunDir run(example("cantilever_sheet_pile"), namesFile(namesIsFifo ? "wall.dat" : c.input));
    ASSERT_EQ(mkfifo((run.dir / "pipe.dat").c_str(), 0600), 0);
    writeFile(run.dir / "huge.dat", "x");
    fs::resize_file(run.dir / "huge.dat", (std::uintmax_t{64} << 20) + 1);
    if (namesIsFifo) {
      fs::remove(run.dir / "NAMES.dat");
      ASSERT_EQ(mkfifo((run.dir / "NAMES.dat").c_str(), 0600), 0);
    }
    const quendo::RunOutcome outcome = quendo::runAnalysis(run.dir.path());
    EXPECT_EQ(outcome.status, RunStatus::FilesNotOpened) << c.input;
    EXPECT_NE(outcome.message.find(c.reason), std::string::npos) << c.input << ": " << outcome.message;
    const CurrentDirectory here(run.dir.path());
    EXPECT_EQ(IQUENDO(QUENDO_AGREED_FIRST, QUENDO_AGREED_SECOND), QUENDO_STATUS_FILES_NOT_OPENED) << c.input;
    EXPECT_FALSE(fs::exists(run.dir / "wall.out")) << c.input;
  }
}

// A write that fails reaches the outcome, the C status and the command's exit status.
TEST(LostWrites, FullDeviceIsAWriteFailureNamingTheFile) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  struct Case {
    const char* role;
    std::string names;
  };
  // The pressure and curve files are written and read back in the course of
  // the problem: losing them ends the problem, as a write failure.
  const Case cases[] = {{"report", namesFile("wall.dat", "/dev/full")},
                        {"plot data", namesFile("wall.dat", "wall.out", "/dev/full")},
                        {"monitor", namesFile("wall.dat", "wall.out", "wall.plt", "/dev/full")},
                        {"curves", namesFile("wall.dat", "wall.out", "wall.plt", "wall.mon", "/dev/full")},
                        {"pressure", namesFile("wall.dat", "wall.out", "wall.plt", "wall.mon", "wall.pyc", "/dev/full")}};
  for (const Case& c : cases) {
    RunDir run(example("sand_sheet_pile"), c.names);
    const quendo::RunOutcome outcome = quendo::runAnalysis(run.dir.path());
    EXPECT_EQ(outcome.status, RunStatus::WriteFailed) << c.role;
    EXPECT_NE(outcome.message.find("/dev/full"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("No space left on device"), std::string::npos) << outcome.message;
    EXPECT_EQ(run.report().find("INPUT ERROR"), std::string::npos) << c.role;
    const CurrentDirectory here(run.dir.path());
    EXPECT_EQ(IQUENDO(QUENDO_AGREED_FIRST, QUENDO_AGREED_SECOND), QUENDO_STATUS_WRITE_FAILED) << c.role;
  }
}

TEST(LostWrites, FileSizeLimitMakesTheCommandFail) {
  TempDir dir;
  const std::string command = "ulimit -f 8 && " + std::string(QUENDO_CLI) + " run " + QUENDO_EXAMPLES +
                              "/drilled_shaft_wall.dat -o " + dir.path().string() + " > " +
                              (dir / "stdout.txt").string() + " 2> " + (dir / "stderr.txt").string();
  EXPECT_EQ(runCommand("sh -c '" + command + "'"), 6);
  const std::string err = readFile(dir / "stderr.txt");
  EXPECT_NE(err.find("drilled_shaft_wall.out' is incomplete"), std::string::npos) << err;
}

// Before anything is opened for writing, an output that is the input, the
// names file or another output is refused and every file stays as it was.
TEST(SameFile, OutputsThatNameTheInputOrEachOtherAreRefused) {
  struct Case {
    const char* name;
    std::string names;
  };
  const Case cases[] = {
      {"report is the input", namesFile("wall.dat", "wall.dat")},
      {"plot data is the input by another path", namesFile("wall.dat", "wall.out", "./sub/../wall.dat")},
      {"monitor is the input through a link", namesFile("wall.dat", "wall.out", "wall.plt", "link.dat")},
      {"report is the names file", namesFile("wall.dat", "NAMES.dat")},
      {"plot data is the report", namesFile("wall.dat", "wall.out", "wall.out")},
      {"curve file is the input", namesFile("wall.dat", "wall.out", "wall.plt", "wall.mon", "wall.dat")},
      {"pressure file is the monitor", namesFile("wall.dat", "wall.out", "wall.plt", "wall.mon", "wall.pyc", "wall.mon")},
      // Two symbolic links, by different ways, to one file not yet written.
      {"report and plot data are links to one new file", namesFile("wall.dat", "out1.lnk", "out2.lnk")},
      {"curve file and monitor are links to one new file",
       namesFile("wall.dat", "wall.out", "wall.plt", "out1.lnk", "sub/out3.lnk")},
  };
  const std::string input = example("anchored_wall");
  for (const Case& c : cases) {
    RunDir run(input, c.names);
    fs::create_directory(run.dir / "sub");
    fs::create_hard_link(run.dir / "wall.dat", run.dir / "link.dat");
    fs::create_symlink("new.out", run.dir / "out1.lnk");
    fs::create_symlink(run.dir / "sub" / ".." / "new.out", run.dir / "out2.lnk");
    fs::create_symlink("../out2.lnk", run.dir / "sub" / "out3.lnk");
    const quendo::RunOutcome outcome = quendo::runAnalysis(run.dir.path());
    EXPECT_EQ(outcome.status, RunStatus::FilesNotOpened) << c.name;
    EXPECT_NE(outcome.message.find("is the same file as the"), std::string::npos) << c.name << ": " << outcome.message;
    EXPECT_EQ(run.file("wall.dat"), input) << c.name;
    EXPECT_EQ(run.file("NAMES.dat"), c.names) << c.name;
    EXPECT_FALSE(fs::exists(run.dir / "wall.out")) << c.name;
    EXPECT_FALSE(fs::exists(run.dir / "new.out")) << c.name;
  }
}

TEST(SameFile, TheCommandNeverOverwritesItsInput) {
  const std::string input = example("cantilever_sheet_pile");
  for (const char* inputName : {"wall.out", "wall.plt", "wall.mon", "NAMES.dat"}) {
    TempDir dir;
    writeFile(dir / inputName, input);
    const std::string command = "cd " + dir.path().string() + " && " + QUENDO_CLI + " run " + inputName +
                                " -o . > out.txt 2> err.txt";
    EXPECT_EQ(runCommand(command), 1) << inputName;
    EXPECT_EQ(readFile(dir / inputName), input) << inputName;
    // One message, said once.
    EXPECT_EQ(countOccurrences(readFile(dir / "err.txt"), "quendo:"), 1) << readFile(dir / "err.txt");
  }
}

TEST(RunDirectory, ASecondRunOnAHeldDirectoryIsRefusedAndTouchesNothing) {
  RunDir run(example("anchored_wall"));
  {
    const quendo::RunDirectoryLock other(run.dir.path());
    ASSERT_TRUE(other.held());
    const quendo::RunOutcome outcome = quendo::runAnalysis(run.dir.path());
    EXPECT_EQ(outcome.status, RunStatus::DirectoryInUse);
    EXPECT_NE(outcome.message.find("run directory in use by another run"), std::string::npos) << outcome.message;
    EXPECT_FALSE(fs::exists(run.dir / "wall.out"));
    const CurrentDirectory here(run.dir.path());
    EXPECT_EQ(IQUENDO(QUENDO_AGREED_FIRST, QUENDO_AGREED_SECOND), QUENDO_STATUS_IN_USE);
  }
  EXPECT_EQ(quendo::runAnalysis(run.dir.path()).status, RunStatus::Completed);  // the lock ends with its run
}

// Concurrent calls of the entry point take their turn instead of racing.
TEST(RunDirectory, EntryPointCallsFromTwoThreadsBothRun) {
  RunDir run(example("three_stage"));
  const CurrentDirectory here(run.dir.path());
  int first = -1, second = -1;
  std::thread a([&] { first = IQUENDO(QUENDO_AGREED_FIRST, QUENDO_AGREED_SECOND); });
  std::thread b([&] { second = IQUENDO(QUENDO_AGREED_FIRST, QUENDO_AGREED_SECOND); });
  a.join();
  b.join();
  EXPECT_EQ(first, QUENDO_STATUS_RUN);
  EXPECT_EQ(second, QUENDO_STATUS_RUN);
}

// Two commands on one run directory: each either runs or is refused as the
// directory's second run; neither reads a names file the other is writing.
TEST(RunDirectory, TwoCommandsOnOneDirectoryNeverFailOnEachOther) {
  TempDir dir;
  writeFile(dir / "wall.dat", example("anchored_wall"));
  const std::string one = std::string(QUENDO_CLI) + " run " + (dir / "wall.dat").string() + " -o " +
                          (dir / "run").string() + " > /dev/null 2>> " + (dir / "err.txt").string();
  const std::string pairs = "for i in $(seq 20); do " + one + " & a=$!; " + one + " & b=$!; " +
                            "wait $a; echo $? >> " + (dir / "codes.txt").string() + "; wait $b; echo $? >> " +
                            (dir / "codes.txt").string() + "; done";
  ASSERT_EQ(runCommand("sh -c '" + pairs + "'"), 0);
  const std::string codes = readFile(dir / "codes.txt");
  std::istringstream lines(codes);
  int runs = 0;
  for (std::string code; std::getline(lines, code);) {
    EXPECT_TRUE(code == "0" || code == "1") << codes;
    ++runs;
  }
  EXPECT_EQ(runs, 40);
  const std::string err = readFile(dir / "err.txt");
  EXPECT_EQ(countOccurrences(err, "quendo:"), countOccurrences(err, "run directory in use by another run")) << err;
}

TEST(NamesFileOfTheCommand, IsNeverSeenHalfWritten) {
  TempDir dir;
  writeFile(dir / "wall.dat", example("anchored_wall"));
  const std::string command = std::string(QUENDO_CLI) + " run " + (dir / "wall.dat").string() + " -o " +
                              (dir / "run").string() + " > /dev/null 2>&1";
  EXPECT_EQ(runCommand(command), 0);
  // The names file was written under another name and renamed: none of the
  // temporary files remain.
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir / "run")) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"NAMES.dat", "wall.mon", "wall.out", "wall.plt", "wall.run.json"}));
}

TEST(Cancellation, EndsTheRunWithClosedFilesAndSaysSo) {
  RunDir run(example("three_stage"));
  std::stop_source stop;
  stop.request_stop();
  const quendo::RunOutcome outcome = quendo::runAnalysis(run.dir.path(), stop.get_token());
  EXPECT_EQ(outcome.status, RunStatus::Cancelled);
  const std::string report = run.file("wall.out");
  EXPECT_EQ(lastLine(report), "     RUN INTERRUPTED -- THE ANALYSIS WAS CANCELLED BEFORE ITS END; THE RESULTS ARE INCOMPLETE");
  EXPECT_EQ(report.back(), '\n');
  EXPECT_EQ(countOccurrences(report, "END OF ANALYSIS"), 0);
  EXPECT_EQ(lastLine(run.file("wall.mon")), lastLine(report));
}

// Many stages of a wall give the signal time to arrive inside the iteration.
TEST(Cancellation, TheCommandTurnsSigtermIntoACancelledRunAndExits130) {
  std::string stages = example("anchored_wall");
  const std::string problem = stages.substr(0, stages.rfind('\n', stages.size() - 2) + 1);  // without the end record
  std::string input;
  for (int k = 0; k < 8000; ++k) input += problem + "1\n";
  input += problem + "0\n";
  TempDir dir;
  writeFile(dir / "many.dat", input);
  const std::string command = std::string(QUENDO_CLI) + " run " + (dir / "many.dat").string() + " -o " +
                              (dir / "run").string() + " > /dev/null 2>&1 & pid=$!; " +
                              // The report exists once the run has begun, and with it the signal handling.
                              "i=0; while [ ! -s " + (dir / "run" / "many.out").string() +
                              " ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done; " +
                              "kill -TERM $pid; wait $pid";
  EXPECT_EQ(runCommand("sh -c '" + command + "'"), 130);
  const std::string report = readFile(dir / "run" / "many.out");
  EXPECT_NE(lastLine(report).find("RUN INTERRUPTED"), std::string::npos) << lastLine(report);
}

// With nothing to hold it, the wall's equations have zero pivots: the
// numbers are still printed, behind a warning, and the run says so.
// The cantilever example without its p-y curves: nothing holds it. With its
// deflection specified at the toe it is held there but free to turn about
// it, and the solver meets a zero pivot.
std::string cantileverWithoutCurves(bool pinnedAtTheToe) {
  std::string input = example("cantilever_sheet_pile");
  input.replace(input.find("1 0 1 1 0 1 0 6 0 0 0 0"), 23,
                pinnedAtTheToe ? "1 1 1 1 0 1 0 0 0 0 0 0" : "1 0 1 1 0 1 0 0 0 0 0 0");
  if (pinnedAtTheToe) input.insert(input.find("0.0 40.0 1\n"), "1 40 0.0 0.0\n");
  return input.substr(0, input.find("15 7 1.0 1.0")) + "0\n";
}

TEST(UnsupportedWall, AWallThatNothingHoldsIsNotSolvedAndSaysSo) {
  RunDir run(cantileverWithoutCurves(false));
  const quendo::RunOutcome outcome = quendo::runAnalysis(run.dir.path());
  EXPECT_EQ(outcome.status, RunStatus::Completed);
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_NE(outcome.warnings[0].find("nothing holds the wall"), std::string::npos) << outcome.warnings[0];
  ASSERT_EQ(outcome.results.size(), 1u);
  EXPECT_EQ(outcome.results[0].ending, quendo::ProblemEnding::EndedEarly);
  EXPECT_TRUE(outcome.results[0].stations.empty());
  const std::string report = run.file("wall.out");
  EXPECT_NE(report.find("NOTHING HOLDS THE WALL: NO P-Y CURVE"), std::string::npos);
  EXPECT_EQ(report.find("     RESULTS"), std::string::npos);
  EXPECT_EQ(run.file("wall.mon").find("ITERATION"), std::string::npos) << "the wall was solved";

  writeFile(run.dir / "free.dat", cantileverWithoutCurves(false));
  const std::string command = std::string(QUENDO_CLI) + " run " + (run.dir / "free.dat").string() + " -o " +
                              (run.dir / "cli").string() + " > /dev/null 2>&1";
  EXPECT_EQ(runCommand(command), 4);
}

TEST(UnsupportedWall, ZeroPivotIsWarnedOfInTheReportTheOutcomeAndTheExitStatus) {
  const std::string input = cantileverWithoutCurves(true);
  RunDir run(input);
  const quendo::RunOutcome outcome = quendo::runAnalysis(run.dir.path());
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_NE(outcome.warnings[0].find("zero pivot"), std::string::npos) << outcome.warnings[0];
  const std::string report = run.file("wall.out");
  const auto warning = report.find("**** WARNING ****");
  ASSERT_NE(warning, std::string::npos);
  EXPECT_LT(warning, report.find("     RESULTS"));
  EXPECT_NE(report.find("NOTHING HOLDS THE WALL THERE"), std::string::npos);

  writeFile(run.dir / "free.dat", input);
  const std::string command = std::string(QUENDO_CLI) + " run " + (run.dir / "free.dat").string() + " -o " +
                              (run.dir / "cli").string() + " > /dev/null 2>&1";
  EXPECT_EQ(runCommand(command), 4);
}

// A held wall has no zero pivot and no warning.
TEST(UnsupportedWall, TheExamplesAreHeld) {
  for (const char* name : kExamples) {
    RunDir run(example(name));
    const quendo::RunOutcome outcome = quendo::runAnalysis(run.dir.path());
    EXPECT_TRUE(outcome.warnings.empty()) << name << ": " << outcome.warnings.front();
  }
}

// Each message names the record as the user wrote it, its line and what was expected.
TEST(Messages, NameTheRecordItsLineAndWhatWasExpected) {
  const std::string cantilever = example("cantilever_sheet_pile");
  const std::string anchored = example("anchored_wall");
  const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* name;
    std::string input, mentions;
  } cases[] = {
      {"undefined earth pressure option", replaced(cantilever, "1 0 1 1 0 1 0 6", "1 0 1 1 0 7 0 6"),
       "wall.dat, line 2: CONTROL RECORD: earth pressure option 7"},
      {"negative tie-back count", replaced(anchored, "2 0 1 1 0 1 0 5 0 0 1 0", "2 0 1 1 0 1 0 5 0 0 -1 0"),
       "wall.dat, line 2: CONTROL RECORD: NO OF TIE BACKS: count -1 is negative"},
      {"no cross sections", replaced(cantilever, "1 0 1 1 0 1 0 6", "1 0 1 0 0 1 0 6"),
       "names a cross section, but the control record (line 2) gives none"},
      {"huge tie-back depth", replaced(anchored, "2.0 0.0008 2.0E8", "1E300 0.0008 2.0E8"), "TIE BACK 1 (depth 1e+300)"},
      {"another problem asked for at the end of the file", cantilever.substr(0, cantilever.size() - 2) + "1\n",
       "line 67: END-OF-PROBLEM RECORD 1 asks for another problem, but the file ends there; expected 0 to end the run"},
  };
  for (const Case& c : cases) {
    RunDir run(c.input);
    const quendo::RunOutcome outcome = quendo::runAnalysis(run.dir.path());
    EXPECT_EQ(outcome.status, RunStatus::InputError) << c.name;
    EXPECT_NE(outcome.message.find(c.mentions), std::string::npos) << c.name << ": " << outcome.message;
    EXPECT_LT(outcome.message.size(), 400u) << c.name << ": " << outcome.message;
    EXPECT_NE(run.file("wall.out").find("INPUT ERROR -- " + outcome.message), std::string::npos) << c.name;
  }
}

TEST(Messages, AnOutputThatCannotBeOpenedIsSaidOnce) {
  TempDir dir;
  fs::create_directories(dir / "run" / "wall.out");  // a directory where the report should go
  writeFile(dir / "wall.dat", example("anchored_wall"));
  const std::string command = std::string(QUENDO_CLI) + " run " + (dir / "wall.dat").string() + " -o " +
                              (dir / "run").string() + " > /dev/null 2> " + (dir / "err.txt").string();
  EXPECT_EQ(runCommand(command), 1);
  const std::string err = readFile(dir / "err.txt");
  EXPECT_EQ(countOccurrences(err, "cannot open the output report"), 1) << err;
  EXPECT_EQ(countOccurrences(err, "quendo:"), 1) << err;
}

// Found by the fuzzer: an increment length of 6.7E47 asks for an earth
// pressure table of 6.7E53 rows; the count must be refused and named without
// being squeezed into an integer (undefined behaviour under the sanitizer).
TEST(GeneratedPressure, ATableBeyondAnyCountEndsWithTheStorageMessage) {
  const std::string input = R"(WOLDIEATION, EARTH LR3SSURE AND P-Y CURVES FROM THE SOIL (SI)
2 0 1 1 0 2 2 2147483647 0 0 0 0
50 666666666666666666666666666666666666666666666666660.2 0.5 0.000001 4.0 1.5 10.0 100 0 0
0.0 10.0 1
1 1 0 0
'STEEL SOLDIER PILE'
1E-8 0.0 0.02 53 0.0 0.0 0.0 0.5
0.0 0.0 0.0 3.8E8 0.0 1 0.0 0.0 2.1E8 0.0 0.0 0
0 0 90 0 0
'NONE'
1 0
0
0
4.0 1.5 0.6 2.0 100 1.0 0 0.0 0.0
21 0.0 0.0 2 0.01 52
0
1 1 0
1 15.0
17.0 25.0 8 0.01 0.0 0.0
17.5 40.0 0.0 0.007 0.0 0.0
0
)";
  RunDir run(input);
  const quendo::RunOutcome outcome = quendo::runAnalysis(run.dir.path());
  EXPECT_EQ(outcome.status, RunStatus::InputError);
  EXPECT_NE(outcome.message.find("earth pressure table of 6.666666666666668e+53 rows"), std::string::npos)
      << outcome.message;
}
