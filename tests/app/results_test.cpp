// The command's structured results on the bundled examples: the JSON follows
// its schema and says what the report says to the printed digit, the summary
// agrees with the report's table, and problems that do not solve say why.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "app/app_support.hpp"
#include "quendo/analysis.hpp"
#include "summary.hpp"

using nlohmann::json;
using quendo::test::CommandRun;
using quendo::test::printed;
using quendo::test::PrintedProblem;

namespace {

// Decides whether the schema check can run at all: python3 at this fixed path must be able to
// import jsonschema.
bool schemaValidatorPresent() {
  return quendo::test::runShell("/usr/bin/python3 -c 'import jsonschema' > /dev/null 2>&1") == 0;
}

// Validates with the JSON Schema reference validator (python3-jsonschema).
std::string schemaErrors(const std::filesystem::path& document) {
  // Validates the schema itself against draft 2020-12 before validating the document. Returns an
  // empty string on success, otherwise the validator's combined output from a fresh temporary
  // directory.
  quendo::test::TempDir dir;
  const std::string command =
      "/usr/bin/python3 -c 'import json, sys, jsonschema\n"
      "schema = json.load(open(sys.argv[1]))\n"
      "jsonschema.Draft202012Validator.check_schema(schema)\n"
      "jsonschema.Draft202012Validator(schema).validate(json.load(open(sys.argv[2])))' " +
      std::string(QUENDO_SCHEMA) + " " + document.string() + " > " + (dir / "out.txt").string() + " 2>&1";
  if (quendo::test::runShell(command) == 0) return "";
  return quendo::test::readFile(dir / "out.txt");
}

// A null value becomes NaN instead of throwing in get<double>, so printed() receives it like any
// other number.
double number(const json& value) { return value.is_null() ? NAN : value.get<double>(); }

// The comparison is on text: each JSON value, formatted as the report formats it, must equal the
// printed field. A report row has nine fields, the station number and then the eight columns in
// the order listed; depth uses E10.3 and the rest E12.3.
void expectStationsAsPrinted(const json& problem, const PrintedProblem& printedProblem) {
  const json& stations = problem.at("stations");
  ASSERT_EQ(stations.size(), printedProblem.stations.size());
  const char* const columns[] = {"depth", "deflection", "slope", "moment", "shear", "soilReaction", "netForce",
                                 "rigidity"};
  for (std::size_t k = 0; k < stations.size(); ++k) {
    const auto& row = printedProblem.stations[k];
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(std::to_string(stations[k].at("station").get<int>()), row[0]);
    for (std::size_t c = 0; c < 8; ++c) {
      EXPECT_EQ(printed(c == 0 ? "(1P,E10.3)" : "(1P,E12.3)", number(stations[k].at(columns[c]))), row[c + 1])
          << "station " << k << " " << columns[c];
    }
  }
}

// A tie-back row has six fields. Field 1 is the station, 2 the depth and 3 to 5 the three forces;
// field 0, the tie-back's label, is not compared here. Restraints compare fields 2 and 3, and node
// reactions field 3.
void expectSupportsAsPrinted(const json& problem, const PrintedProblem& p) {
  const json& ties = problem.at("tieBacks");
  ASSERT_EQ(ties.size(), p.tieBacks.size());
  for (std::size_t k = 0; k < ties.size(); ++k) {
    const auto& row = p.tieBacks[k];
    ASSERT_EQ(row.size(), 6u);
    EXPECT_EQ(std::to_string(ties[k].at("station").get<int>()), row[1]);
    EXPECT_EQ(printed("(1P,E12.3)", number(ties[k].at("depth"))), row[2]);
    EXPECT_EQ(printed("(1P,E15.4)", number(ties[k].at("horizontalForcePerStation"))), row[3]);
    EXPECT_EQ(printed("(1P,E15.4)", number(ties[k].at("forcePerStation"))), row[4]);
    EXPECT_EQ(printed("(1P,E15.4)", number(ties[k].at("forcePerTieBack"))), row[5]);
  }
  const json& restraints = problem.at("restraints");
  ASSERT_EQ(restraints.size(), p.restraints.size());
  for (std::size_t k = 0; k < restraints.size(); ++k) {
    EXPECT_EQ(printed("(1P,E15.4)", number(restraints[k].at("force"))), p.restraints[k].at(2));
    EXPECT_EQ(printed("(1P,E15.4)", number(restraints[k].at("moment"))), p.restraints[k].at(3));
  }
  const json& nodes = problem.at("nodeReactions");
  ASSERT_EQ(nodes.size(), p.nodes.size());
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    EXPECT_EQ(printed("(1P,E15.4)", number(nodes[k].at("force"))), p.nodes[k].at(3));
  }
}

// A specified table prints its depths as read (length unit); a generated one
// in the depth unit, as the JSON holds them.
void expectPressureAsPrinted(const json& problem, const PrintedProblem& p) {
  const json& rows = problem.at("pressure");
  ASSERT_EQ(rows.size(), p.pressure.size());
  // Only option 1 under English units prints depths as read. There the JSON depth is multiplied by
  // 12, so 2.5 in the JSON must match the printed 3.00000E+01.
  const bool asRead = problem.at("earthPressureOption") == 1 && problem.at("unitSystem") == "English";
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const double depth = number(rows[k].at("depth")) * (asRead ? 12.0 : 1.0);
    EXPECT_EQ(printed("(1P,E12.5)", depth), p.pressure[k].at(0)) << "row " << k;
    EXPECT_EQ(printed("(1P,E12.5)", number(rows[k].at("load"))), p.pressure[k].at(1)) << "row " << k;
  }
}

}  // namespace

// Each instance runs on one bundled example, named by quendo::test::exampleNames().
class ExampleResults : public testing::TestWithParam<std::string> {};

TEST_P(ExampleResults, JsonFollowsTheSchemaAndEqualsTheReport) {
  CommandRun run(GetParam(), "-q");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto problems = quendo::test::printedProblems(run.report);
  const json& results = run.results.at("problems");
  ASSERT_EQ(results.size(), problems.size());
  ASSERT_FALSE(problems.empty());
  for (std::size_t i = 0; i < problems.size(); ++i) {
    SCOPED_TRACE("problem " + std::to_string(i + 1));
    // Every bundled example must solve, and its iteration count must print as the report's.
    EXPECT_EQ(results[i].at("ending"), "solved");
    EXPECT_EQ(std::to_string(results[i].at("iterations").get<int>()), problems[i].iterations);
    expectStationsAsPrinted(results[i], problems[i]);
    expectSupportsAsPrinted(results[i], problems[i]);
    expectPressureAsPrinted(results[i], problems[i]);
  }
  // The skip comes after the report comparisons, so those still count when the validator is
  // absent.
  if (!schemaValidatorPresent()) GTEST_SKIP() << "python3-jsonschema is not installed: schema not checked";
  EXPECT_EQ(schemaErrors(run.dir / "results.json"), "");
}

// The summary's extremes are the report table's, found from the printed texts.
// The summary shows the report's extremes in engineering units, to four
// significant digits, at the report's depths.
TEST_P(ExampleResults, SummaryAgreesWithTheReportTable) {
  // Run without -q, so standard output holds the summary.
  CommandRun run(GetParam(), "");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto problems = quendo::test::printedProblems(run.report);
  const std::string& summary = run.stdoutText;
  std::size_t from = 0;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    SCOPED_TRACE("problem " + std::to_string(i + 1));
    // from moves forward to each problem's header, so its labels are searched for from there on.
    from = summary.find("problem " + std::to_string(i + 1) + ": ", from);
    ASSERT_NE(from, std::string::npos) << summary;
    const json& display = run.results.at("problems").at(i).at("displayUnits");
    // Converts a report value into the summary's display unit for that quantity.
    const auto factor = [&](const char* quantity) { return display.at(quantity).at("factor").get<double>(); };
    const auto& rows = problems[i].stations;
    // Returns the value in the given column and the depth (column 1) of the best row. better is
    // strict, so a tie keeps the earliest row. With deflections -0.3 and 0.2, magnitude picks
    // -0.3.
    const auto pick = [&](std::size_t column, auto better) {
      const std::vector<std::string>* best = nullptr;
      for (const auto& row : rows) {
        if (best == nullptr || better(std::stod(row[column]), std::stod((*best)[column]))) best = &row;
      }
      return std::pair<double, double>(std::stod((*best)[column]), std::stod((*best)[1]));
    };
    const auto magnitude = [](double a, double b) { return std::fabs(a) > std::fabs(b); };
    struct Expected {
      const char* label;
      std::pair<double, double> at;
      double factor;
    };
    const Expected expected[] = {
        {"max deflection", pick(2, magnitude), factor("deflection")},
        {"max moment", pick(4, [](double a, double b) { return a > b; }), factor("moment")},
        {"min moment", pick(4, [](double a, double b) { return a < b; }), factor("moment")},
        {"max shear", pick(5, magnitude), factor("force")},
    };
    // For the last problem next is npos, so the at > next test below can never hold there.
    const std::size_t next = summary.find("problem " + std::to_string(i + 2) + ": ", from);
    for (const Expected& e : expected) {
      const std::size_t at = summary.find(e.label, from);
      // A label that is absent, or that first appears in a later problem, is accepted only when
      // its value is below 1e-9 of the largest moment magnitude.
      if (at == std::string::npos || at > next) {
        // Only a moment that is rounding noise beside the largest is left out.
        EXPECT_LT(std::fabs(e.at.first), 1e-9 * std::fabs(pick(4, magnitude).first)) << e.label;
        continue;
      }
      // The value is field 2 of the label's line and the depth field 5.
      const auto f = quendo::test::fields(summary.substr(at, summary.find('\n', at) - at));
      ASSERT_GE(f.size(), 7u);
      // Four significant digits allow a relative rounding error of up to 5e-4, for example 1.0005
      // shown as 1.000. The small absolute term lets a zero value pass.
      EXPECT_NEAR(std::stod(f[2]), e.at.first * e.factor, 5.01e-4 * std::fabs(e.at.first * e.factor) + 1e-12) << e.label;
      // A depth shown to two decimals is off by at most 0.005, plus slack.
      EXPECT_NEAR(std::stod(f[5]), e.at.second, 0.0051) << e.label;
    }
    EXPECT_NE(summary.find("iterations      " + problems[i].iterations, from), std::string::npos);
    for (const auto& tie : problems[i].tieBacks) {
      // tie[0] is the report's label for the tie-back, and field 5 is its force per tie-back.
      const std::size_t at = summary.find("tie-back " + tie[0], from);
      ASSERT_NE(at, std::string::npos);
      const auto f = quendo::test::fields(summary.substr(at, summary.find('\n', at) - at));
      ASSERT_GE(f.size(), 6u);
      const double force = std::stod(tie[5]) * factor("force");
      EXPECT_NEAR(std::stod(f[2]), force, 5.01e-4 * std::fabs(force));
    }
  }
}

// The example name becomes the test name, so it must be a valid googletest name: letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Bundled, ExampleResults, testing::ValuesIn(quendo::test::exampleNames()),
                         [](const auto& info) { return info.param; });

// Problems that end without results say how and why, in the API and the
// summary, and keep no station values that could pass for a solution.
TEST(ProblemEndings, FailedAndCutShortProblemsSayWhy) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    quendo::ProblemEnding ending;
    const char* reason;
  };
  // Each case rewrites the first match of from in the example. The first lowers the deflection
  // limit from 20.0 to 0.001. The second allows 2 iterations at a 1e-12 tolerance. The third puts
  // a word in a numeric field of the wall section.
  const Case cases[] = {
      {"deflection limit", "40 12.0 20.0 0.0001", "40 12.0 0.001 0.0001", quendo::ProblemEnding::DeflectionExceeded,
       "maximum allowable deflection exceeded"},
      {"iteration limit", "40 12.0 20.0 0.0001 180.0 12.0 480.0 100", "40 12.0 20.0 1e-12 180.0 12.0 480.0 2",
       quendo::ProblemEnding::NotClosed, "maximum number of iterations reached"},
      {"bad record", "0.0 40.0 1", "0.0 forty 1", quendo::ProblemEnding::EndedEarly, "WALL SECTION"},
  };
  const std::string input = quendo::test::readFile(std::string(QUENDO_EXAMPLES) + "/cantilever_sheet_pile.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quendo::test::TempDir dir;
    std::string changed = input;
    // Asserts the text is still in the example, so an edited example fails here rather than
    // quietly running unchanged.
    ASSERT_NE(changed.find(c.from), std::string::npos);
    changed.replace(changed.find(c.from), std::string(c.from).size(), c.to);
    quendo::test::writeFile(dir / "wall.dat", changed);
    // The fifth line names wall.dat as the input and the lines after it name the outputs;
    // runAnalysis reads this file from the directory.
    quendo::test::writeFile(dir / "NAMES.dat", "1.0\nt\nt\n1\nwall.dat\nwall.out\nwall.plt\nwall.mon\nwall.pyc\nwall.prs\n");
    const quendo::RunOutcome outcome = quendo::runAnalysis(dir.path());
    ASSERT_EQ(outcome.results.size(), 1u);
    const quendo::ProblemResults& p = outcome.results.front();
    EXPECT_EQ(p.ending, c.ending);
    EXPECT_NE(p.reason.find(c.reason), std::string::npos) << p.reason;
    // An ending other than solved keeps no stations or tie-backs that could pass for a solution.
    EXPECT_TRUE(p.stations.empty());
    EXPECT_TRUE(p.tieBacks.empty());
    // The summary must say "no results" and show no extremes.
    const std::string summary = quendo::app::formatSummary(outcome.results);
    EXPECT_NE(summary.find("no results"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("max deflection"), std::string::npos) << summary;
  }
}
