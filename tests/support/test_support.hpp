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

// Path of a file under tests/data.
std::filesystem::path dataFile(const std::string& name);

}  // namespace quendo::test
