#pragma once
// Small helpers shared by the test programs.
#include <filesystem>
#include <string>

namespace quendo::test {

// A fresh directory under the system temp directory, removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& text);

// How many times `what` occurs in `text` (not overlapping).
int countOccurrences(const std::string& text, const std::string& what);

// `text` with every occurrence of `from` replaced by `to` (plain text, no pattern).
std::string replaceAll(std::string text, const std::string& from, const std::string& to);

// A report or monitor file with the clock of each problem header blanked:
// "Date:  <date>     Time:  <time>" becomes "Date: Time:", so that two runs
// compare byte for byte.
std::string withoutClock(std::string text);

// Path of a file under tests/data.
std::filesystem::path dataFile(const std::string& name);

}  // namespace quendo::test
