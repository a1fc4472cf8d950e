#include "run_record.hpp"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "results_json.hpp"

namespace fs = std::filesystem;

namespace quendo::app {

namespace {

constexpr const char* kRecordId = "quendo-run-record";
constexpr int kRecordVersion = 1;

}  // namespace

fs::path runRecordPath(const fs::path& runDir, const std::string& stem) { return runDir / (stem + ".run.json"); }

std::string inputFingerprint(const fs::path& input) {
  std::ifstream in(input, std::ios::binary);
  if (!in) return {};
  std::uint64_t hash = 14695981039346656037ULL;
  std::uint64_t size = 0;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    const auto n = static_cast<std::size_t>(in.gcount());
    for (std::size_t i = 0; i < n; ++i) {
      hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ULL;
    }
    size += n;
  }
  if (in.bad()) return {};
  const auto digits = [](std::uint64_t value, int base) {
    char text[24];
    return std::string(text, std::to_chars(text, text + sizeof text, value, base).ptr);
  };
  return digits(size, 10) + ":" + digits(hash, 16);
}

std::string runRecordText(const RunRecord& record, const std::string& resultsText) {
  // The results are spliced in as already dumped: a large run's document is
  // neither copied nor formatted a second time.
  const nlohmann::ordered_json head = {{"record", kRecordId},
                                       {"version", kRecordVersion},
                                       {"inputFingerprint", record.inputFingerprint},
                                       {"summary", record.summary}};
  std::string text = app::resultsText(head);
  text.pop_back();  // the closing brace
  text += ",\"results\":";
  text += resultsText;
  text += "}\n";
  return text;
}

bool readRunRecord(const fs::path& path, RunRecord& record, std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "no run record '" + path.string() + "'";
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto notARecord = [&] {
    // Appended piece by piece: gcc 12 takes a literal prepended to a
    // temporary string inside this lambda for an overlapping copy (a false
    // -Wrestrict, gone in later releases).
    problem.assign("'").append(path.string()).append("' is not a run record");
    return false;
  };
  nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return notARecord();
  try {
    if (document.value("record", "") != kRecordId) return notARecord();
    if (document.value("version", 0) != kRecordVersion) {
      problem = "the run record '" + path.string() + "' was written by another version of quendo";
      return false;
    }
    if (!document.at("results").is_object()) return notARecord();
    record.results = std::move(document.at("results"));
    record.summary = document.value("summary", "");
    record.inputFingerprint = document.value("inputFingerprint", "");
  } catch (const nlohmann::json::exception&) {
    return notARecord();  // a member of the wrong type, or missing
  }
  return true;
}

}  // namespace quendo::app
