#pragma once
// The run's structured results as a JSON document (schema:
// docs/results.schema.json; its version is kResultsSchemaVersion).
#include <string>

#include <nlohmann/json.hpp>

#include "quendo/analysis.hpp"

namespace quendo::app {

inline constexpr const char* kResultsSchemaId = "quendo-results";
inline constexpr int kResultsSchemaVersion = 2;

nlohmann::ordered_json resultsToJson(const RunOutcome& outcome, const std::string& input, const std::string& programVersion);

// The document as one line of JSON; bytes of input texts that are not UTF-8
// become U+FFFD rather than stopping the writer.
std::string resultsText(const nlohmann::ordered_json& results);

const char* endingName(ProblemEnding ending);
const char* statusName(RunStatus status);

}  // namespace quendo::app
