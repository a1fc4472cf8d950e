#pragma once
// One self-contained HTML page with the diagrams of a run: the charting
// library, the results document and the page script are all inside it, so it
// opens without a network connection.
#include <string>

#include <nlohmann/json.hpp>

namespace quendo::app {

// `resultsText` is `results` as dumped (compact), so that a run that also
// writes the JSON file formats its numbers only once.
std::string renderHtmlReport(const nlohmann::ordered_json& results, const std::string& resultsText,
                             const std::string& summary);

}  // namespace quendo::app
