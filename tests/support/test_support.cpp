/*
 * Implements the shared test helpers: scratch directories for one test each, whole-file reads and
 * writes in binary mode, substring counting and replacement, blanking of report clocks and the
 * path of a test data file.
 */
#include "support/test_support.hpp"

#include <atomic>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace quendo::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("quendo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Clears anything left under the same name before creating it, so each test starts empty.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing if removal fails.
  std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::filesystem::path& path) {
  // Binary mode keeps bytes such as 0xED and line endings exactly as written.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

int countOccurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  // Searching on past the inserted text means a replacement that contains `from` is not replaced
  // again.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string withoutClock(std::string text) {
  for (auto date = text.find("Date:  "); date != std::string::npos; date = text.find("Date:  ", date + 1)) {
    const auto time = text.find("Time:  ", date);
    const auto lineEnd = text.find('\n', date);
    if (time == std::string::npos || time > lineEnd) continue;
    // 7 is the length of "Time:  "; the digits and colons after it are taken as the time.
    auto end = time + 7;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == ':')) ++end;
    text.replace(date, end - date, "Date: Time:");
  }
  return text;
}

std::filesystem::path dataFile(const std::string& name) { return std::filesystem::path(QUENDO_TEST_DATA) / name; }

}  // namespace quendo::test
