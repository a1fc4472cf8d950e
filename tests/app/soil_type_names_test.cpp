// The page and the results schema name the soil types of the curves by their
// codes; both are written by hand, so a soil type added to the engine's table
// must reach them too, with the same words.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "quendo/soil_type.hpp"

namespace quendo::app {
extern const std::string_view kReportScript;
}

namespace {

TEST(SoilTypeNames, ThePageAndTheResultsSchemaKnowEverySoilTypeByItsName) {
  // The page's list: index 0 for a curve given in the input, then the codes.
  const std::string script(quendo::app::kReportScript);
  const auto from = script.find("var soilNames = [");
  ASSERT_NE(from, std::string::npos);
  const std::string list = script.substr(from, script.find(']', from) - from);
  std::vector<std::string> page;
  for (auto open = list.find('\''); open != std::string::npos; open = list.find('\'', open)) {
    const auto close = list.find('\'', open + 1);
    ASSERT_NE(close, std::string::npos) << list;
    page.push_back(list.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  std::vector<std::string> expected{"given curve"};
  for (const quendo::SoilTypeTraits& row : quendo::kSoilTypes) expected.emplace_back(row.name);
  EXPECT_EQ(page, expected);

  std::ifstream file(QUENDO_SCHEMA);
  const auto schema = nlohmann::json::parse(file);
  const auto& soilType = schema.at("$defs").at("problem").at("properties").at("curves").at("items").at("properties").at(
      "soilType");
  EXPECT_EQ(soilType.at("maximum").get<int>(), static_cast<int>(quendo::kSoilTypes.size()));
  const std::string description = soilType.at("description").get<std::string>();
  for (const quendo::SoilTypeTraits& row : quendo::kSoilTypes) {
    const std::string entry = std::to_string(quendo::soilTypeCode(row.type)) + " " + std::string(row.name);
    EXPECT_NE(description.find(entry), std::string::npos) << entry;
  }
}

}  // namespace
