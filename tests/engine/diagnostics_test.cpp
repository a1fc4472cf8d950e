// The run's messages go to the sink given with the run and nowhere else; the
// default sink shows on stderr exactly what the collected messages say.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "quendo/analysis.hpp"
#include "support/test_support.hpp"

namespace quendo {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

const char* const kNames = "TEST 1.0\nline two\nline three\n1\nwall.dat\nwall.out\nwall.plt\nwall.mon\nwall.pyc\nwall.prs\n";

std::string example(const std::string& name) { return readFile(fs::path(QUENDO_EXAMPLES) / (name + ".dat")); }

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

struct Deck {
  const char* what;
  std::string names, input;
  RunStatus status;
  std::vector<MessageKind> kinds;  // of the messages, in order
};

std::vector<Deck> decks() {
  const std::string stiffClay = example("soldier_pile_stiff_clay");
  std::string shortNames = kNames;
  shortNames.erase(shortNames.rfind("wall.prs"));
  return {
      {"generated soil", kNames, stiffClay, RunStatus::Completed, {MessageKind::Progress}},
      // The short names file is said before the run; the example then cannot write its pressure file.
      {"names file without its last name", shortNames, stiffClay, RunStatus::WriteFailed,
       {MessageKind::Warning, MessageKind::Error}},
      {"input cut short", kNames, stiffClay.substr(0, stiffClay.size() / 2), RunStatus::InputError,
       {MessageKind::Error}},
      // Weak rock without strength stops the run; its warning travels with the stop.
      {"stop with a warning", kNames,
       replaced(replaced(example("drilled_shaft_weak_rock"), "0.081 1000.0 ", "0.081 0.0 "), "0.081 1200.0 ",
                "0.081 0.0 "),
       RunStatus::Stopped, {MessageKind::Progress, MessageKind::Warning, MessageKind::Error}},
  };
}

TEST(RunMessages, CollectingSinkKeepsTheProcessStreamsSilentAndDefaultSinkShowsTheSameText) {
  for (const Deck& deck : decks()) {
    TempDir dir;
    writeFile(dir / "NAMES.dat", deck.names);
    writeFile(dir / "wall.dat", deck.input);

    std::vector<Message> messages;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const RunOutcome collected =
        runAnalysis(dir.path(), {}, [&](const Message& message) { messages.push_back(message); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << deck.what;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << deck.what;
    EXPECT_EQ(collected.status, deck.status) << deck.what << ": " << collected.message;

    std::vector<MessageKind> kinds;
    std::string joined;
    for (const Message& message : messages) {
      kinds.push_back(message.kind);
      EXPECT_FALSE(message.text.empty() || message.text.back() == '\n') << deck.what << ": '" << message.text << "'";
      joined += message.text + "\n";
    }
    EXPECT_EQ(kinds, deck.kinds) << deck.what << ":\n" << joined;

    // The same run with the default sink: stderr carries the messages' text.
    testing::internal::CaptureStderr();
    const RunOutcome shown = runAnalysis(dir.path());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), joined) << deck.what;
    EXPECT_EQ(shown.status, deck.status) << deck.what;
  }
}

// A persistent analysis forgets a run's sink when the run ends: the next run
// without one writes to stderr, not to a sink that may be gone.
TEST(RunMessages, SinkBelongsToOneRun) {
  TempDir dir;
  writeFile(dir / "NAMES.dat", kNames);
  writeFile(dir / "wall.dat", example("soldier_pile_stiff_clay"));
  Analysis analysis;
  int count = 0;
  analysis.run(dir.path(), {}, [&](const Message&) { ++count; });
  EXPECT_EQ(count, 1);
  testing::internal::CaptureStderr();
  analysis.run(dir.path());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), " READ SOIL DATA....\n");
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace quendo
