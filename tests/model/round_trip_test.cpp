// Deck to model to deck: the deck written from the model must make the
// engine write the same report, plot data and monitor file as the deck it
// came from, for every example and every deck among the test data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model.hpp"
#include "quendo/analysis.hpp"
#include "support/test_support.hpp"

namespace fs = std::filesystem;
using quendo::model::Model;
using quendo::test::readFile;
using quendo::test::TempDir;
using quendo::test::writeFile;

namespace {

struct RunFiles {
  std::string report, plot, monitor;
  quendo::RunStatus status;
};

// Runs a deck in its own directory under fixed file names, so that the
// report headers of two runs differ only in their date and time.
RunFiles runDeck(const fs::path& dir, const std::string& deck) {
  fs::create_directories(dir);
  writeFile(dir / "input.dat", deck);
  writeFile(dir / "NAMES.dat", "1.0\nround trip\n" + dir.string() +
                                   "\n1\ninput.dat\ninput.out\ninput.plt\ninput.mon\ninput.pyc\ninput.prs\n");
  const quendo::RunOutcome outcome = quendo::runAnalysis(dir);
  return {quendo::test::withoutClock(readFile(dir / "input.out")), readFile(dir / "input.plt"),
          quendo::test::withoutClock(readFile(dir / "input.mon")),
          outcome.status};
}

// The first line where two outputs part, for a readable failure.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::size_t line = 1, start = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i]) {
      return "line " + std::to_string(line) + ":\n  " + a.substr(start, a.find('\n', start) - start) + "\n  " +
             b.substr(start, b.find('\n', start) - start);
    }
    if (a[i] == '\n') {
      ++line;
      start = i + 1;
    }
  }
  return "one output is a prefix of the other";
}

std::vector<fs::path> decks() {
  std::vector<fs::path> out;
  for (const std::string& root : {std::string(QUENDO_EXAMPLES), std::string(QUENDO_TEST_DATA) + "/model"}) {
    for (const auto& entry : fs::directory_iterator(root)) {
      if (entry.path().extension() == ".dat") out.push_back(entry.path());
    }
  }
  out.push_back(fs::path(QUENDO_BENCH) / "matlock_400.dat");  // 400 increments, 200 user curves
  std::sort(out.begin(), out.end());
  return out;
}

TEST(RoundTrip, EveryDeckRunsTheSameThroughItsModel) {
  const std::vector<fs::path> all = decks();
  ASSERT_GE(all.size(), 22u);
  int converted = 0;
  for (const fs::path& path : all) {
    SCOPED_TRACE(path.string());
    const std::string deck = readFile(path);
    TempDir dir;
    const RunFiles original = runDeck(dir / "original", deck);
    ASSERT_NE(original.status, quendo::RunStatus::InputError) << "every deck here is one the engine accepts";
    const Model fromDeck = Model::fromDeck(deck, path.string());
    const std::string toml = fromDeck.toToml();
    const Model fromToml = Model::fromToml(toml, "model.toml");
    const std::string again = fromToml.toDeck();
    const RunFiles twice = runDeck(dir / "original", again);  // the same place: the headers name it
    EXPECT_TRUE(original.report == twice.report) << firstDifference(original.report, twice.report);
    EXPECT_TRUE(original.plot == twice.plot) << firstDifference(original.plot, twice.plot);
    EXPECT_TRUE(original.monitor == twice.monitor) << firstDifference(original.monitor, twice.monitor);
    // The deck of the model reads back to the same model.
    EXPECT_EQ(Model::fromDeck(again, "again.dat").toToml(), toml);
    ++converted;
  }
  std::printf("round trip: %d decks\n", converted);
}

}  // namespace
