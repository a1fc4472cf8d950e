#include "html_report.hpp"

#include <string_view>

namespace quendo::app {

// Embedded at build time from app/vendor and app/html.
extern const std::string_view kChartLibrary;
extern const std::string_view kChartLibraryLicence;
extern const std::string_view kReportScript;
extern const std::string_view kReportStyle;

namespace {

std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// JSON inside a script element: "</script" would end the element early and
// "<!--" would change how the browser reads the rest. Every "<" (JSON has
// them only inside strings) is written as the escape \u003c, the same text to
// a JSON reader.
std::string scriptSafe(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '<') {
      out += "\\u003c";
    } else {
      out += c;
    }
  }
  return out;
}

// Input texts (a title, a file name) may hold bytes that are not UTF-8; the
// page declares UTF-8, so they are replaced by U+FFFD exactly as the results
// document replaces them.
std::string validUtf8(const std::string& text) {
  using json = nlohmann::json;
  return json::parse(json(text).dump(-1, ' ', false, json::error_handler_t::replace)).get<std::string>();
}

}  // namespace

std::string renderHtmlReport(const nlohmann::ordered_json& results, const std::string& resultsText,
                             const std::string& summary) {
  std::string title = "QUENDO results";
  const auto& problems = results.at("problems");
  if (!problems.empty()) title += ": " + validUtf8(problems.front().at("title").get<std::string>());
  const std::string input = validUtf8(results.value("input", ""));

  std::string page;
  page.reserve(kChartLibrary.size() + 200000);
  page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  page += escapeHtml(title);
  page += "</title>\n<style>\n";
  page += kReportStyle;
  page += "</style>\n<script>\n/*\n";
  page += kChartLibraryLicence;
  page += "*/\n";
  page += kChartLibrary;
  page += "\n</script>\n</head>\n<body>\n<h1>";
  page += escapeHtml(title);
  page += "</h1>\n<div class=\"meta\">input ";
  page += escapeHtml(input);
  // The diagrams first, so that they open (and print) on the first screen;
  // the command's summary after them.
  page += "</div>\n<div id=\"app\"></div>\n<h2>Summary</h2>\n<pre class=\"runsummary\" id=\"run-summary\">";
  page += escapeHtml(validUtf8(summary));
  page += "</pre>\n<script type=\"application/json\" id=\"quendo-results\">";
  page += scriptSafe(resultsText);
  page += "</script>\n<script>\n";
  page += kReportScript;
  page += "</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace quendo::app
