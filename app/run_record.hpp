#pragma once
// The run record: what `quendo plot` draws, kept in the run directory by
// `quendo run` - the results document and the summary exactly as the run
// produced them, and a fingerprint of the input it read. A page drawn from it
// always shows the run its report describes, whatever became of the input.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace quendo::app {

// RUN_DIR/<input name>.run.json
std::filesystem::path runRecordPath(const std::filesystem::path& runDir, const std::string& stem);

// A fingerprint of a file's contents (its size and a 64-bit FNV-1a hash), or
// an empty string when it cannot be read. It tells an edited input from the
// one a run read; it is no defence against a deliberate forgery.
std::string inputFingerprint(const std::filesystem::path& input);

struct RunRecord {
  nlohmann::ordered_json results;  // the results document (as --json writes it)
  std::string summary;             // the summary as `quendo run` printed it
  std::string inputFingerprint;    // of the input before the run
};

// The record as written; `resultsText` is resultsText(record.results).
std::string runRecordText(const RunRecord& record, const std::string& resultsText);

// Reads a run record; false with `problem` set when it is missing or not one.
bool readRunRecord(const std::filesystem::path& path, RunRecord& record, std::string& problem);

}  // namespace quendo::app
