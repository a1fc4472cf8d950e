// Faulty models: each fault is found before anything runs, and its message
// names the place (file, line, key path) and what was expected.
#include <gtest/gtest.h>

#include <cstdlib>

#include "model.hpp"
#include "support/test_support.hpp"

using quendo::model::Model;
using quendo::model::ModelError;

namespace {

// Every fault case edits one snippet of this model, so each message comes from its edit alone.
std::string base() { return quendo::test::readFile(quendo::test::dataFile("model/small_wall.toml")); }

// Replaces only the first match. A missing snippet is flagged as a failure and the text is
// returned unchanged, which then reads as "(no fault)".
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Returns the ModelError text, or "(no fault)" when the model loads; any other exception escapes
// and fails the test.
std::string faultsOf(const std::string& text) {
  try {
    Model::fromToml(text, "wall.toml");
  } catch (const ModelError& e) {
    return e.what();
  }
  return "(no fault)";
}

// The base model gives no warnings either, so every case message below comes from its edit.
TEST(ModelFaults, TheBaseModelIsSound) {
  const Model m = Model::fromToml(base(), "wall.toml");
  EXPECT_TRUE(m.warnings().empty());
}

struct FaultCase {
  const char* name;
  const char* from;
  const char* to;
  std::vector<const char*> expected;  // every one must be in the message
};

class ModelFault : public ::testing::TestWithParam<FaultCase> {};

// One message may report several faults, as the unknown_key case does with both the unknown key
// and the value left missing, so each expected part is searched for separately.
TEST_P(ModelFault, IsNamedWithItsPlace) {
  const FaultCase& c = GetParam();
  const std::string message = faultsOf(replaced(base(), c.from, c.to));
  for (const char* part : c.expected) EXPECT_NE(message.find(part), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModelFault,
    ::testing::Values(
        FaultCase{"syntax", "increments = 40", "increments = 40 40", {"wall.toml:19:", "syntax error"}},
        FaultCase{"unknown_key", "excavation_depth = 4.0", "excavaton_depth = 4.0",
                  {"wall.toml:7:1: stages[0].excavaton_depth: unknown key `excavaton_depth`; did you mean "
                   "`excavation_depth`?",
                   "stages[0].excavation_depth: missing required value"}},
        FaultCase{"wrong_type", "increments = 40", "increments = \"forty\"",
                  {"wall.toml:19:1: stages[0].wall.increments: found a string; expected an integer"}},
        FaultCase{"real_for_integer", "increments = 40", "increments = 40.5",
                  {"stages[0].wall.increments: found a number; expected an integer"}},
        FaultCase{"missing", "max_iterations = 100\n", "",
                  {"stages[0].solution.max_iterations: missing required value: an integer"}},
        FaultCase{"missing_group", "[stages.wall]", "[stages.wall_x]",
                  {"unknown key `wall_x`; did you mean `wall`?", "stages[0].wall: missing required value"}},
        FaultCase{"out_of_range", "increments = 40", "increments = 0",
                  {"stages[0].wall.increments: value 0 is out of range; expected at least 1 and at most 409"}},
        FaultCase{"negative_length", "increment_length = 0.25", "increment_length = -0.25",
                  {"stages[0].wall.increment_length: value -0.25 m is out of range; expected above 0"}},
        FaultCase{"bad_choice", "earth_pressure = \"table\"", "earth_pressure = \"tabel\"",
                  {"stages[0].options.earth_pressure: \"tabel\" is not a choice; expected one of \"none\", "
                   "\"table\""}},
        FaultCase{"missing_cross_section", "cross_section = 1", "cross_section = 2",
                  {"stages[0].sections[0].cross_section: cross section 2 does not exist; expected 1 to 1"}},
        FaultCase{"pair_of_three", "[0.0, 0.0], [0.1, -50.0]", "[0.0, 0.0, 1.0], [0.1, -50.0]",
                  {"stages[0].py_curves[0].points[1]: expected [y, p]: 2 numbers"}},
        FaultCase{"too_few_points", "points = [[-0.1, 300.0], [0.0, 0.0], [0.1, -300.0]]", "points = [[0.0, 0.0]]",
                  {"stages[0].py_curves[1].points: 1 entries; expected at least 2"}},
        FaultCase{"nonlinear_key_on_elastic", "modulus = 2.1e8", "modulus = 2.1e8\nconcrete_strength = 30000.0",
                  {"stages[0].cross_sections[0].concrete_strength: `concrete_strength` belongs to nonlinear "
                   "cross sections"}},
        FaultCase{"springs_need_generated_curves", "earth_pressure = \"table\"", "earth_pressure = \"springs\"",
                  {"earth_pressure = \"springs\" needs soil_resistance = \"generated\""}},
        FaultCase{"several_at_once", "increments = 40\nincrement_length = 0.25",
                  "increments = -1\nincrement_length = \"x\"",
                  {"stages[0].wall.increments: value -1", "stages[0].wall.increment_length: found a string"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second stage gives only an excavation depth and a misspelt key. Values it leaves out come
// from the stage before it, so only the misspelling is reported.
TEST(ModelFaults, LaterStagesInheritButMayNotMisspell) {
  const std::string two = base() + "\n[[stages]]\nexcavation_depth = 5.0\ntitel = \"X\"\n";
  const std::string message = faultsOf(two);
  EXPECT_NE(message.find("stages[1].titel: unknown key `titel`; did you mean `title`?"), std::string::npos)
      << message;
  EXPECT_EQ(message.find("missing"), std::string::npos) << message;  // the rest is inherited
}

TEST(ModelFaults, SetChecksTheWholeModelAndKeepsItOnAFault) {
  Model m = Model::fromToml(base(), "wall.toml");
  EXPECT_THROW(m.set("stages[0].wall.increments", "0"), ModelError);
  EXPECT_EQ(m.get("stages[0].wall.increments"), "40");
  EXPECT_THROW(m.set("stages[0].excavaton_depth", "3.0"), ModelError);
  m.set("stages[0].excavation_depth", "3.5");
  EXPECT_EQ(m.get("stages[0].excavation_depth"), "3.5");

  // An excavation deepened to the toe (7 m: 70 increments of 0.1 m) leaves
  // nothing in front of the wall: refused at the key, not at the run.
  Model sand = Model::load(std::filesystem::path(QUENDO_EXAMPLES) / "sheet_pile_sand_3m_embedment.toml");
  try {
    sand.set("stages[0].excavation_depth", "7.0");
    ADD_FAILURE() << "an excavation at the toe was taken";
  } catch (const ModelError& e) {
    EXPECT_NE(std::string(e.what()).find("stages[0].excavation_depth: excavation depth 7 m lies at or below the wall "
                                         "toe (increments * increment_length = 7 m)"),
              std::string::npos)
        << e.what();
  }
  sand.set("stages[0].excavation_depth", "6.9");
  EXPECT_EQ(sand.get("stages[0].excavation_depth"), "6.9");
}

// Through the command-line tool, a faulty model exits with status 3, prints the placed message to
// stderr, and writes no report into the run directory named after the model.
TEST(ModelFaults, RunRefusesAFaultyModelWithoutAReport) {
  quendo::test::TempDir dir;
  quendo::test::writeFile(dir / "wall.toml", replaced(base(), "excavation_depth = 4.0", "excavaton_depth = 4.0"));
  const std::string command = std::string(QUENDO_CLI) + " run " + (dir / "wall.toml").string() + " 2> " +
                              (dir / "stderr.txt").string();
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 3);
  const std::string err = quendo::test::readFile(dir / "stderr.txt");
  EXPECT_NE(err.find("wall.toml:7:1: stages[0].excavaton_depth: unknown key"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(dir / "wall" / "wall.out"));
}

}  // namespace

namespace {

// Runs the tool through the shell with stdout discarded and stderr sent to err, and returns the
// exit status decoded with WEXITSTATUS.
int runQuendo(const std::string& arguments, const std::filesystem::path& err) {
  const std::string command = std::string(QUENDO_CLI) + " " + arguments + " > /dev/null 2> " + err.string();
  return WEXITSTATUS(std::system(command.c_str()));
}

TEST(ConvertCommand, RefusesADeckTheEngineRefusesWithItsMessage) {
  quendo::test::TempDir dir;
  std::string deck = quendo::test::readFile(std::filesystem::path(QUENDO_EXAMPLES) / "anchored_wall.dat");
  deck.replace(deck.find("\n2 0 1 1"), 8, "\n2 0 x 1");
  quendo::test::writeFile(dir / "bad.dat", deck);
  EXPECT_EQ(runQuendo("run " + (dir / "bad.dat").string() + " -o " + (dir / "run").string(), dir / "run.txt"), 3);
  EXPECT_EQ(runQuendo("convert " + (dir / "bad.dat").string() + " -o " + (dir / "bad.toml").string(),
                      dir / "convert.txt"),
            3);
  const std::string fromRun = quendo::test::readFile(dir / "run.txt");
  const std::string fromConvert = quendo::test::readFile(dir / "convert.txt");
  const std::string message = "line 2: CONTROL RECORD: item 3 expected an integer, found 'x'";
  EXPECT_NE(fromRun.find(message), std::string::npos) << fromRun;
  EXPECT_NE(fromConvert.find(message), std::string::npos) << fromConvert;
  EXPECT_FALSE(std::filesystem::exists(dir / "bad.toml"));
}

// A deck is bytes, a model file UTF-8 text: a title in UTF-8 makes the round
// trip unchanged, one in Latin-1 is refused with its record rather than
// written into a TOML file that cannot be read back.
TEST(ModelFaults, DeckTextsMustBeUtf8) {
  // The deck's title is its first line, and only that line is replaced, keeping the rest of the
  // example deck. The UTF-8 title must survive conversion to TOML and back to a deck byte for
  // byte.
  const std::string deck = quendo::test::readFile(std::filesystem::path(QUENDO_EXAMPLES) / "anchored_wall.dat");
  const std::size_t titleEnd = deck.find('\n');
  const std::string utf8 = "MUR EN PALPLANCHES \xC3\xA9TAY\xC3\xA9" + deck.substr(titleEnd);
  const Model model = Model::fromDeck(utf8, "utf8.dat");
  EXPECT_EQ(Model::fromToml(model.toToml(), "utf8.toml").toDeck(), model.toDeck());
  EXPECT_NE(model.toDeck().find("PALPLANCHES \xC3\xA9TAY\xC3\xA9\n"), std::string::npos);

  const std::string latin1 = "MUR EN PALPLANCHES \xE9TAY\xE9" + deck.substr(titleEnd);
  try {
    Model::fromDeck(latin1, "latin1.dat");
    ADD_FAILURE() << "a Latin-1 title was taken";
  } catch (const ModelError& e) {
    EXPECT_NE(std::string(e.what()).find("latin1.dat:1: TITLE: the text is not UTF-8"), std::string::npos) << e.what();
  }
}

// Changing height from 10.0 to 9.0 is a warning, not a fault: the run exits with 0, prints
// "warning: " on stderr and writes the text into the JSON file. The run directory wall/ keeps the
// deck it ran along with its report.
TEST(ConvertCommand, AModelRunsWithItsDeckKeptAndItsWarningsInTheJson) {
  quendo::test::TempDir dir;
  quendo::test::writeFile(dir / "wall.toml", replaced(base(), "height = 10.0", "height = 9.0"));
  EXPECT_EQ(runQuendo("run " + (dir / "wall.toml").string() + " -q --json " + (dir / "r.json").string(),
                      dir / "err.txt"),
            0);
  EXPECT_TRUE(std::filesystem::exists(dir / "wall" / "wall.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir / "wall" / "wall.out"));
  const std::string err = quendo::test::readFile(dir / "err.txt");
  EXPECT_NE(err.find("warning: "), std::string::npos) << err;
  EXPECT_NE(quendo::test::readFile(dir / "r.json").find("wall height 9 differs"), std::string::npos);
  // The deck kept in the run directory converts back to the same model.
  EXPECT_EQ(runQuendo("convert " + (dir / "wall" / "wall.dat").string() + " -o " + (dir / "again.toml").string(),
                      dir / "err2.txt"),
            0);
  EXPECT_EQ(Model::load(dir / "again.toml").toDeck(), Model::load(dir / "wall.toml").toDeck());
}

}  // namespace
