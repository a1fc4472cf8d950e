// The report's format interpreter against gfortran: the cases of
// format_cases.txt are written by both, and the outputs must agree byte for
// byte. format_reference.out is gfortran's output, kept with the sources; when
// gfortran is installed the reference is also rebuilt and run live.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "report/format.hpp"
#include "report/linebuilder.hpp"
#include "support/test_support.hpp"

namespace quendo {
namespace {

std::filesystem::path reportTestDir() {
  return std::filesystem::path(QUENDO_TEST_DATA).parent_path() / "report";
}

// A number of the case file, read the same way whatever the C locale.
template <class T>
T number(const std::string& text) {
  T value{};
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(res.ec, std::errc{}) << text;
  return value;
}

// Runs the case file through the interpreter, as format_reference.f90 does
// through gfortran.
std::string runCases(const std::string& cases) {
  TextFile out;
  out.openInMemory();
  std::istringstream in(cases);
  std::string line;
  std::string notation;
  std::deque<std::string> texts;  // stable storage behind the text items
  std::vector<FormatItem> items;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
    switch (line[0]) {
      case 'F':
        notation = rest;
        items.clear();
        break;
      case 'I':
        items.emplace_back(number<std::int64_t>(rest));
        break;
      case 'R':
        items.emplace_back(number<double>(rest));
        break;
      case 'L':
        items.emplace_back(rest == "T");
        break;
      case 'A': {
        const auto open = line.find('[');
        const auto close = line.rfind(']');
        texts.push_back(line.substr(open + 1, close - open - 1));
        items.emplace_back(std::string_view(texts.back()));
        break;
      }
      case 'W':
      case 'O': {
        std::string used = notation;
        if (line[0] == 'O') used.insert(used.rfind(')'), ",\\");  // the line stays open
        const Format format = Format::fromText(used);
        format.write(out, items);
        items.clear();
        break;
      }
      default:
        ADD_FAILURE() << "unknown case line: " << line;
    }
  }
  out.close();
  return out.contents();
}

// Compares line by line so that a failure names the first differing line.
void expectSameLines(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string le, la;
  int number = 0;
  while (true) {
    const bool more = static_cast<bool>(std::getline(e, le));
    const bool moreActual = static_cast<bool>(std::getline(a, la));
    ++number;
    if (!more && !moreActual) break;
    ASSERT_EQ(more, moreActual) << "line counts differ at line " << number;
    ASSERT_EQ(le, la) << "line " << number;
  }
  EXPECT_EQ(expected, actual);  // line ends included
}

TEST(FormatReference, MatchesGfortranOutputKeptWithTheSources) {
  const std::string cases = test::readFile(reportTestDir() / "format_cases.txt");
  const std::string expected = test::readFile(reportTestDir() / "format_reference.out");
  ASSERT_FALSE(cases.empty());
  ASSERT_FALSE(expected.empty());
  expectSameLines(expected, runCases(cases));
}

TEST(FormatReference, MatchesGfortranLive) {
  if (std::system("command -v gfortran >/dev/null 2>&1") != 0) GTEST_SKIP() << "gfortran not installed";
  test::TempDir dir;
  const auto exe = dir / "format_reference";
  const auto output = dir / "reference.out";
  const std::string compile = "gfortran -ffree-line-length-none -o '" + exe.string() + "' '" +
                              (reportTestDir() / "format_reference.f90").string() + "'";
  ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
  const std::string run =
      "'" + exe.string() + "' '" + (reportTestDir() / "format_cases.txt").string() + "' > '" + output.string() + "'";
  ASSERT_EQ(std::system(run.c_str()), 0) << run;
  expectSameLines(test::readFile(output), runCases(test::readFile(reportTestDir() / "format_cases.txt")));
}

// A host may switch the C library to a locale with a decimal comma before it
// calls the engine; the report's digits must not change.
class DecimalCommaLocale {
 public:
  DecimalCommaLocale() {
    const char* current = std::setlocale(LC_ALL, nullptr);
    saved_ = current != nullptr ? current : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
      if (std::setlocale(LC_ALL, name) != nullptr && *std::localeconv()->decimal_point == ',') {
        active_ = true;
        return;
      }
    }
    std::setlocale(LC_ALL, saved_.c_str());
  }
  ~DecimalCommaLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  bool active() const { return active_; }

 private:
  std::string saved_;
  bool active_ = false;
};

TEST(FormatReference, DigitsDoNotDependOnTheHostLocale) {
  DecimalCommaLocale locale;
  if (!locale.active()) {
    GTEST_SKIP() << "no locale with a decimal comma is installed (install the locales package and generate "
                    "de_DE.UTF-8, as .ci/run does)";
  }
  const std::string cases = test::readFile(reportTestDir() / "format_cases.txt");
  expectSameLines(test::readFile(reportTestDir() / "format_reference.out"), runCases(cases));
  TextFile out;
  out.openInMemory();
  putNumber(out, 13, 5, 1234.5678);
  putNumber(out, 13, 5, 0.05);
  putNumber(out, 13, 5, 1.0e-3);
  EXPECT_EQ(out.contents(), "      1234.57    0.0500000  1.00000E-03");
}

}  // namespace
}  // namespace quendo
