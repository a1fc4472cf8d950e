#pragma once
// One self-contained HTML page with the diagrams of a run: the charting
// library, the results document and the page script are all inside it, so it
// opens without a network connection.
#include <string>

#include <nlohmann/json.hpp>

namespace quendo::app {

std::string renderHtmlReport(const nlohmann::ordered_json& results, const std::string& summary);

}  // namespace quendo::app
