/*
 * Builds the head of each problem's report. splitFileName turns one entry of the names file into
 * the drive, directory, name and extension that the report prints, each cut to a fixed width.
 * writeReportHeader then writes the banner with the version label, the input, report and plot file
 * names, and the date and time through fixed Format records. Each file name is resolved against
 * baseDir the same way.
 */
#include "engine/header.hpp"

#include <array>
#include <system_error>

#include "report/format.hpp"

namespace quendo {

namespace {

// This only truncates: a shorter text comes back unchanged and is never padded to the width.
std::string cut(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

}  // namespace

SplitName splitFileName(const std::string& fileName, const std::filesystem::path& baseDir) {
  SplitName split;
  // An empty name leaves all four fields blank, the same result as a failed absolute-path lookup.
  if (fileName.empty()) return split;
  std::error_code ec;
  std::filesystem::path full = std::filesystem::path(fileName);
  if (full.is_relative()) full = baseDir / full;
  full = std::filesystem::absolute(full, ec);
  if (ec) return split;  // no full path: every field stays blank
  full = full.lexically_normal();
  // This platform has no drive letters; the drive field is empty.
  std::string directory = full.parent_path().string();
  // This adds the trailing separator, so /runs/a becomes /runs/a/, while the root / already ends
  // in one and is kept. The directory is never empty after this step, so front() on the next line
  // always has a character.
  if (directory.empty() || directory.back() != '/') directory += '/';
  if (directory.front() != '/') directory.insert(directory.begin(), '/');
  const std::string leaf = full.filename().string();
  const auto dot = leaf.rfind('.');
  std::string name = leaf, extension;
  // A leading dot marks a hidden name, not an extension, so .cfg stays the whole name with an
  // empty extension. Only the last dot counts: a.b.dat splits into a.b and .dat.
  if (dot != std::string::npos && dot != 0) {
    name = leaf.substr(0, dot);
    extension = leaf.substr(dot);
  }
  split.directory = cut(directory, 256);
  split.name = cut(name, 256);
  // The extension keeps at most five characters, its dot included.
  split.extension = cut(extension, 5);
  return split;
}

void writeReportHeader(TextFile& out, const NamesRecord& names, const std::filesystem::path& baseDir,
                       const std::tm& now) {
  static const Format kBanner{
      "(5X,73('=')//20X,'  QUENDO for Windows, Version ',A12//20X,'   A Program for the Analysis of '/20X,'   "
      "Flexible Retaining Walls '//5X,73('=')//)"};
  static const Format kPaths{
      "(5X,'Path to file locations      : ',A,A/5X,'Name of input data file     : ',A,A)"};
  static const Format kOutputName{"(5X,'Name of output file         : ',A,A)"};
  static const Format kPlotName{"(5X,'Name of plot output file    : ',A,A)"};
  static const Format kEmptyLine{"()"};
  static const Format kTimeHeading{"(5X,73('-')/26X,'Time and Date of Analysis'/5X,73('-')/)"};
  static const Format kDate{"(15X,'Date:  ',A,' ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)"};
  static constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",
                                                       "May",     "June",     "July",      "August",
                                                       "September", "October", "November", "December"};

  kBanner(out, names.version);
  const SplitName input = splitFileName(names.input, baseDir);
  // splitFileName never fills the drive field, so the path line starts with the directory.
  kPaths(out, input.drive, input.directory, input.name, input.extension);
  const SplitName report = splitFileName(names.report, baseDir);
  kOutputName(out, report.name, report.extension);
  const SplitName plot = splitFileName(names.plot, baseDir);
  kPlotName(out, plot.name, plot.extension);
  kEmptyLine(out);
  kTimeHeading(out);
  // A tm_mon outside 0 to 11 prints January instead of reading past kMonths. tm_year counts from
  // 1900, hence the added 1900.
  const int month = (now.tm_mon >= 0 && now.tm_mon < 12) ? now.tm_mon : 0;
  kDate(out, kMonths[static_cast<std::size_t>(month)], now.tm_mday, now.tm_year + 1900, now.tm_hour, now.tm_min,
        now.tm_sec);
}

}  // namespace quendo
