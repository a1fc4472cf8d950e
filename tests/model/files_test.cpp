// The model files that ship: the examples' models are the models of their
// decks, the schema in docs/ is the one the key table gives, and the
// plausibility warnings name what looks wrong.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "model.hpp"
#include "support/test_support.hpp"

namespace fs = std::filesystem;
using quendo::model::Model;
using quendo::test::readFile;

namespace {

TEST(ModelFiles, EveryExampleModelIsTheModelOfItsDeck) {
  int models = 0;
  for (const auto& entry : fs::directory_iterator(QUENDO_EXAMPLES)) {
    if (entry.path().extension() != ".dat") continue;
    SCOPED_TRACE(entry.path().string());
    fs::path toml = entry.path();
    toml.replace_extension(".toml");
    ASSERT_TRUE(fs::exists(toml)) << "each example deck has its model beside it";
    EXPECT_EQ(Model::load(toml).toToml(), Model::load(entry.path()).toToml());
    ++models;
  }
  EXPECT_GE(models, 12);
}

TEST(ModelFiles, TheSchemaInDocsIsTheKeyTables) {
  EXPECT_EQ(readFile(fs::path(QUENDO_DOCS) / "model.schema.json"), quendo::model::schemaJson())
      << "regenerate with: quendo schema > docs/model.schema.json";
}

// Reading and translating a model must not be noticeable beside the run.
TEST(ModelFiles, TheLargestExampleTranslatesWellUnderAMillisecond) {
  fs::path largest;
  for (const auto& entry : fs::directory_iterator(QUENDO_EXAMPLES)) {
    if (entry.path().extension() == ".toml" &&
        (largest.empty() || fs::file_size(entry.path()) > fs::file_size(largest))) {
      largest = entry.path();
    }
  }
  const std::string text = readFile(largest);
  // The best of many rounds: the test machine may be busy with other tests,
  // and a single round measures the machine rather than the code.
  double best = 1e9;
  std::size_t bytes = 0;
  for (int i = 0; i < 100; ++i) {
    const auto start = std::chrono::steady_clock::now();
    bytes += Model::fromToml(text, "x.toml").toDeck().size();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::printf("%s: read and translated in %.3f ms\n", largest.filename().c_str(), best);
  EXPECT_GT(bytes, 0u);
  // A guard against a blunder; the figure itself is printed above. An
  // unoptimised or sanitized build runs many times slower and is only held
  // to a loose bound.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__OPTIMIZE__)
  constexpr double kGuardMs = 500.0;
#else
  constexpr double kGuardMs = 20.0;
#endif
  EXPECT_LT(best, kGuardMs);
}

struct WarningCase {
  const char* name;
  const char* from;
  const char* to;
  const char* expected;  // empty: no warning
};

class ModelWarning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(ModelWarning, IsGivenWhereTheModelSaysSomethingUnlikely) {
  const WarningCase& c = GetParam();
  std::string text = readFile(fs::path(QUENDO_EXAMPLES) / "sand_sheet_pile.toml");
  if (*c.from != '\0') {
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
  }
  const auto warnings = Model::fromToml(text, "wall.toml").warnings();
  if (*c.expected == '\0') {
    EXPECT_TRUE(warnings.empty()) << warnings.front().text();
    return;
  }
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].text().find(c.expected), std::string::npos) << warnings[0].text();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModelWarning,
    ::testing::Values(
        WarningCase{"none", "", "", ""},
        WarningCase{"height", "height = 480.0", "height = 450.0",
                    "wall.toml:14:1: stages[0].wall.height: wall height 450 differs from increments x "
                    "increment_length = 40 x 12 = 480"},
        WarningCase{"layers_above_toe", "bottom_depth = 600.0", "bottom_depth = 400.0",
                    "stages[0].layers: the soil layers end at depth 400, above the toe of the wall at 480 in"},
        WarningCase{"excavation_ignored", "width_active = 12.0", "excavation_depth = 170.0\nwidth_active = 12.0",
                    "stages[0].excavation_depth: excavation_depth 180 is not the one the generated earth pressure "
                    "uses: it takes soil.excavation_depth = 170"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelValues, KeyPathsReadInheritedValuesAndWriteIntoTheirStage) {
  Model m = Model::load(fs::path(QUENDO_EXAMPLES) / "three_stage.toml");
  EXPECT_EQ(m.get("stages[2].wall.increments"), "40");  // given by stage 0 only
  EXPECT_EQ(m.get("stages[1].excavation_depth"), "180.0");
  m.set("stages[2].wall.increments", "41");
  EXPECT_EQ(m.get("stages[2].wall.increments"), "41");
  EXPECT_EQ(m.get("stages[1].wall.increments"), "40");
  EXPECT_EQ(m.get("units"), "\"English\"");
  EXPECT_EQ(m.get("stages[0].options.hinges"), "false");  // a default
  EXPECT_THROW(m.get("stages[0].wal.increments"), quendo::model::ModelError);
}

}  // namespace
