#pragma once
// The head of the report for every problem: banner, file names, date and time.
#include <ctime>
#include <filesystem>
#include <string>

#include "core/run_context.hpp"

namespace quendo {

// A file name split as the report shows it: drive, directory with leading and
// trailing separator, name and extension (with its dot), each cut to its width.
struct SplitName {
  std::string drive, directory, name, extension;
};
SplitName splitFileName(const std::string& fileName, const std::filesystem::path& baseDir);

// The banner of the report with the version and the run's file names (of
// the names file, relative to baseDir), and the date and time `now`.
void writeReportHeader(TextFile& out, const NamesRecord& names, const std::filesystem::path& baseDir,
                       const std::tm& now);

}  // namespace quendo
