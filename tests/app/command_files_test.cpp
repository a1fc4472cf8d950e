// The files the command writes besides the engine's own: never one of the
// run's files, never half a file in place of a good one, one document per
// stream; `quendo plot` draws the run's own results; the command's own faults
// (out of memory) are said, never an abort.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/app_support.hpp"

namespace fs = std::filesystem;
using quendo::test::readFile;
using quendo::test::runShell;
using quendo::test::TempDir;
using quendo::test::writeFile;

namespace {

struct Result {
  int code;
  std::string out, err;
};

// `quendo ARGUMENTS` run from `dir`, after the shell commands `setup` (a ulimit).
Result quendoIn(const TempDir& dir, const std::string& arguments, const std::string& setup = "") {
  const std::string command = "cd " + dir.path().string() + " && " + (setup.empty() ? "" : setup + " && ") +
                              QUENDO_CLI + " " + arguments + " > " + (dir / "out.txt").string() + " 2> " +
                              (dir / "err.txt").string();
  const int code = runShell(command);
  return {code, readFile(dir / "out.txt"), readFile(dir / "err.txt")};
}

const std::string kExample = readFile(fs::path(QUENDO_EXAMPLES) / "cantilever_sheet_pile.dat");

// w.dat, the example, in a fresh directory.
struct Deck {
  TempDir dir;
  Deck() { writeFile(dir / "w.dat", kExample); }
};

std::vector<std::string> namesIn(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// Every way of naming one of the run's own files as the JSON or the page is
// refused before anything is written: the input, the report and the rest keep
// their bytes, and a first run creates no run directory.
TEST(CommandFiles, OutputsNamingTheRunsOwnFilesAreRefused) {
  const char* const firstRun[] = {"run w.dat --json w.dat", "run w.dat --html ./w.dat", "run w.dat --json x --html x",
                                  "run w.dat --json w/w.out", "run w.dat --json link.json"};
  for (const char* arguments : firstRun) {
    Deck deck;
    fs::create_symlink("w.dat", deck.dir / "link.json");
    const Result r = quendoIn(deck.dir, arguments);
    EXPECT_EQ(r.code, 1) << arguments;
    EXPECT_NE(r.err.find("is the same file as the"), std::string::npos) << arguments << "\n" << r.err;
    EXPECT_EQ(readFile(deck.dir / "w.dat"), kExample) << arguments;
    EXPECT_FALSE(fs::exists(deck.dir / "w")) << arguments;
    EXPECT_FALSE(fs::exists(deck.dir / "x")) << arguments;
  }
  // With a run directory in place: its files are as much the run's as the input.
  Deck deck;
  ASSERT_EQ(quendoIn(deck.dir, "run w.dat -q").code, 0);
  const std::vector<std::string> files = namesIn(deck.dir / "w");
  const std::string report = readFile(deck.dir / "w" / "w.out");
  const char* const again[] = {"run w.dat --json w/NAMES.dat", "run w.dat --json w/../w/w.plt",
                               "run w.dat --html w/w.mon",     "run w.dat --json w/w.run.json",
                               "plot w --html w.dat",          "plot w --html w/w.out",
                               "plot w --html w/NAMES.dat"};
  for (const char* arguments : again) {
    const Result r = quendoIn(deck.dir, arguments);
    EXPECT_EQ(r.code, 1) << arguments;
    EXPECT_NE(r.err.find("is the same file as the"), std::string::npos) << arguments << "\n" << r.err;
  }
  EXPECT_EQ(readFile(deck.dir / "w.dat"), kExample);
  EXPECT_EQ(readFile(deck.dir / "w" / "w.out"), report);
  EXPECT_EQ(namesIn(deck.dir / "w"), files);
}

// A page that cannot be written in full (file size limit) leaves the previous
// page as it was and no temporary file behind; a link is written through, not
// replaced.
TEST(CommandFiles, AFailedWriteKeepsThePreviousFile) {
  Deck deck;
  writeFile(deck.dir / "page.html", "the previous page");
  writeFile(deck.dir / "target.json", "the previous results");
  fs::create_symlink("target.json", deck.dir / "link.json");
  // 256 KiB: room for the report and the JSON, not for the page with its charting library.
  const Result r = quendoIn(deck.dir, "run w.dat -q --html page.html --json link.json", "ulimit -f 256");
  EXPECT_EQ(r.code, 6) << r.err;
  EXPECT_NE(r.err.find("cannot write 'page.html'"), std::string::npos) << r.err;
  EXPECT_EQ(readFile(deck.dir / "page.html"), "the previous page");
  EXPECT_TRUE(fs::is_symlink(deck.dir / "link.json"));
  EXPECT_EQ(nlohmann::json::parse(readFile(deck.dir / "target.json")).at("schema"), "quendo-results");
  EXPECT_EQ(namesIn(deck.dir.path()), (std::vector<std::string>{"err.txt", "link.json", "out.txt", "page.html",
                                                         "target.json", "w", "w.dat"}));
}

// One document per stream: the JSON and the page cannot share standard
// output, and either one alone has it to itself.
TEST(CommandFiles, StandardOutputHoldsOneDocumentOnly) {
  Deck deck;
  EXPECT_EQ(quendoIn(deck.dir, "run w.dat --json - --html -").code, 2);
  EXPECT_FALSE(fs::exists(deck.dir / "w"));
  const Result page = quendoIn(deck.dir, "run w.dat --html -");
  ASSERT_EQ(page.code, 0) << page.err;
  EXPECT_EQ(page.out.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(page.out.substr(page.out.size() - 8), "</html>\n");
  for (const char* line : {"report:", "max deflection"}) EXPECT_NE(page.err.find(line), std::string::npos) << line;
  const Result plotted = quendoIn(deck.dir, "plot w --html -");
  ASSERT_EQ(plotted.code, 0) << plotted.err;
  EXPECT_EQ(plotted.out, page.out);
}

// The page of a run directory shows the run the report describes, even after
// the input was edited; the edit is named. Without the run's results there is
// nothing to draw.
TEST(CommandFiles, PlotDrawsTheRunsOwnResults) {
  Deck deck;
  ASSERT_EQ(quendoIn(deck.dir, "run w.dat -q --html run.html").code, 0);
  std::string edited = kExample;
  edited.replace(edited.find("CANTILEVER"), 10, "EDITED-WAL");
  writeFile(deck.dir / "w.dat", edited);
  const Result plot = quendoIn(deck.dir, "plot w --html plot.html");
  EXPECT_EQ(plot.code, 0) << plot.err;
  EXPECT_NE(plot.err.find("the input file '" + (deck.dir / "w.dat").string() + "' has changed since the run"),
            std::string::npos)
      << plot.err;
  EXPECT_EQ(readFile(deck.dir / "plot.html"), readFile(deck.dir / "run.html"));

  fs::remove(deck.dir / "w" / "w.run.json");
  const Result bare = quendoIn(deck.dir, "plot w --html bare.html");
  EXPECT_EQ(bare.code, 1);
  EXPECT_NE(bare.err.find("no run record"), std::string::npos) << bare.err;
  EXPECT_FALSE(fs::exists(deck.dir / "bare.html"));
}

// Input texts reach the terminal escaped and the page as valid UTF-8; the
// results name the input as NAMES.dat does, without "./".
TEST(CommandFiles, TitlesAndNamesAreShownSafely) {
  Deck deck;
  std::string deckText = kExample;
  deckText.replace(0, 10, "A\x1b[31m\x07\x7f\xff" "B");
  writeFile(deck.dir / "w.dat", deckText);
  const Result r = quendoIn(deck.dir, "run ./w.dat --json w.json --html w.html");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("problem 1: A\\x1b[31m\\x07\\x7f\xff" "B"), std::string::npos) << r.out;
  for (const char raw : {'\x1b', '\x07', '\x7f'}) EXPECT_EQ(r.out.find(raw), std::string::npos) << int(raw);

  const std::string page = readFile(deck.dir / "w.html");
  EXPECT_NE(page.find("<h1>QUENDO results: A\x1b[31m\x07\x7f\xEF\xBF\xBD" "B"), std::string::npos);
  EXPECT_EQ(page.find('\xff'), std::string::npos);

  const nlohmann::json results = nlohmann::json::parse(readFile(deck.dir / "w.json"));
  const std::string input = results.at("input");
  EXPECT_EQ(input, (fs::canonical(deck.dir.path()) / "w.dat").string());
  std::ifstream names(deck.dir / "w" / "NAMES.dat");
  std::string line;
  for (int i = 0; i < 5; ++i) std::getline(names, line);
  EXPECT_EQ(line, input);
}

// Under a memory limit every failure of the command is said on stderr with an
// exit status, never an abort: the limit is swept over the range where the
// run, its results and the page run out one after another. Address sanitizer
// reserves address space beyond any such limit, so the sweep is left to the
// plain builds.
TEST(CommandFiles, OutOfMemoryIsSaidNeverAnAbort) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "address space limits do not apply under the address sanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "address space limits do not apply under the address sanitizer";
#endif
#endif
  Deck deck;
  const auto runUnder = [&](long kib) {
    fs::remove_all(deck.dir / "w");
    return quendoIn(deck.dir, "run w.dat --json w.json --html w.html", "ulimit -v " + std::to_string(kib));
  };
  // The smallest limit (within 64 KiB) under which the whole run succeeds.
  long low = 1024, high = 4L * 1024 * 1024;
  ASSERT_EQ(runUnder(high).code, 0);
  while (high - low > 64) {
    const long middle = (low + high) / 2;
    (runUnder(middle).code == 0 ? high : low) = middle;
  }
  std::vector<int> seen;
  for (long kib = high - high / 8; kib < high; kib += high / 256) {
    const Result r = runUnder(kib);
    ASSERT_TRUE(r.code >= 0 && r.code < 128) << kib << " KiB: status " << r.code << "\n" << r.err;
    if (r.code == 0) continue;
    seen.push_back(r.code);
    EXPECT_TRUE(r.code == 1 || r.code == 3 || r.code == 6 || r.code == 7) << kib << " KiB: status " << r.code;
    EXPECT_NE(r.err.find("quendo: "), std::string::npos) << kib << " KiB: nothing said";
  }
  // The sweep reached the results after a complete run: a write failure.
  EXPECT_NE(std::find(seen.begin(), seen.end(), 6), seen.end());
}
