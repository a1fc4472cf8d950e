// The assessment of a wall's embedment on whole runs: the passive safety of a
// cantilever sheet pile falls as its embedment shortens and warns before the
// wall stops finding a solution; the value is the hand sum over the report's
// soil reactions and the curves' ultimates; the limit is the user's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "app/app_support.hpp"

using nlohmann::json;
using quendo::test::CommandRun;

namespace {

// A steel sheet pile (EI 79 800 kN·m² per metre) cantilevering 4 m out of
// medium dense sand (phi 32 degrees, 18 kN/m³, dry), embedded `embedment`
// metres; earth pressure and p-y curves generated from the sand.
std::string sandCantilever(double embedment) {
  const double length = 4.0 + embedment;
  const std::string l = std::to_string(length);
  return "CANTILEVER SHEET PILE IN SAND, 4 M EXCAVATION (SI)\n"
         "2 0 1 1 0 2 2 0 0 0 0 0\n" +
         std::to_string(static_cast<int>(std::lround(length / 0.1))) + " 0.1 1.0 0.00001 4.0 1.0 " + l +
         " 100 0 0\n0.0 " + l +
         " 1\n1 1 0 0\n'STEEL SHEET PILE'\n600.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         "0.0 0.0 0.0 3.8E8 0.0 0.0 0.0 0.0 2.1E8 0.0 0.0 0\n0 0 0.0 0 0\n'NONE'\n1 0\n0\n0\n"
         "4.0 1.0 1.0 100.0 100.0 1.0 0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0\n1 1 0\n4 20.0\n"
         "18.0 0.0 32.0 0.0 24000.0 0.0\n18.0 0.0 32.0 0.0 24000.0 0.0\n0\n";
}

struct DeckRun {
  quendo::test::TempDir dir;
  int exitCode = -1;
  std::string stderrText;
  json results;

  DeckRun(const std::string& deck, const std::string& extra) {
    quendo::test::writeFile(dir / "wall.dat", deck);
    exitCode = quendo::test::runShell(std::string(QUENDO_CLI) + " run " + (dir / "wall.dat").string() + " -o " +
                                      (dir / "run").string() + " -q --json " + (dir / "wall.json").string() + " " +
                                      extra + " > /dev/null 2> " + (dir / "stderr.txt").string());
    stderrText = quendo::test::readFile(dir / "stderr.txt");
    if (std::filesystem::exists(dir / "wall.json")) results = json::parse(quendo::test::readFile(dir / "wall.json"));
  }
};

bool warnsOfSafety(const json& problem) {
  const json& warnings = problem.at("warnings");
  return std::any_of(warnings.begin(), warnings.end(), [](const json& w) {
    return w.get<std::string>().find("passive safety") != std::string::npos;
  });
}

}  // namespace

// Embedments from comfortable to failing. The free-earth factors of safety
// of the same walls (Rankine, moments about the toe) run 2.29, 1.82, 1.32,
// 1.08, 0.83 and 0.60: the p-y curves still hold the two shortest solved
// walls through their backfill-side resistance at the toe, but the passive
// safety tells that the soil in front is nearly spent.
TEST(PassiveSafety, FallsWithTheEmbedmentAndWarnsBeforeTheWallFails) {
  struct Case {
    double embedment;
    bool solves;
  };
  const Case cases[] = {{6.0, true}, {5.0, true}, {4.0, true}, {3.5, true}, {3.0, true}, {2.5, false}};
  double previous = INFINITY;
  int warned = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("embedment " + std::to_string(c.embedment) + " m");
    const DeckRun run(sandCantilever(c.embedment), "");
    const json& problem = run.results.at("problems").at(0);
    if (!c.solves) {
      EXPECT_EQ(run.exitCode, 4);
      EXPECT_NE(problem.at("ending"), "solved");
      EXPECT_TRUE(problem.at("passiveSafety").is_null());
      EXPECT_FALSE(problem.at("lastIterate").empty()) << "the last iterate of the failed wall is kept";
      EXPECT_GT(warned, 0) << "no solved wall was warned of before the first that fails";
      continue;
    }
    ASSERT_EQ(problem.at("ending"), "solved") << run.stderrText;
    EXPECT_EQ(run.exitCode, 0) << "a safety warning leaves the exit status alone";
    const double safety = problem.at("passiveSafety").get<double>();
    EXPECT_LT(safety, previous);
    previous = safety;
    const bool low = safety < 1.5;
    EXPECT_EQ(warnsOfSafety(problem), low) << safety;
    EXPECT_EQ(run.stderrText.find("passive safety") != std::string::npos, low) << run.stderrText;
    warned += low ? 1 : 0;
  }
}

// The limit is the user's: a stricter one warns a wall the default passes,
// and the JSON records the limit judged against.
TEST(PassiveSafety, LimitFromTheCommandLine) {
  const DeckRun strict(sandCantilever(5.0), "--min-passive-safety 5");
  const json& problem = strict.results.at("problems").at(0);
  EXPECT_EQ(problem.at("minPassiveSafety"), 5.0);
  EXPECT_TRUE(warnsOfSafety(problem));
  EXPECT_NE(strict.stderrText.find("quendo: warning: problem 1: passive safety"), std::string::npos);
  const DeckRun refused(sandCantilever(5.0), "--min-passive-safety -1");
  EXPECT_EQ(refused.exitCode, 2) << refused.stderrText;
}

// The passive safety by hand: the report's soil reactions and deflections,
// the ultimates of the curves in the JSON (largest resisting force for a
// positive deflection), spread over the stations between curve stations as
// the iteration spreads the curves (linear between neighbours, half weight at
// the two ends of the chain).
TEST(PassiveSafety, EqualsTheHandSumOverTheReport) {
  const CommandRun run("sheet_pile_sand_3m_embedment", "-q");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const json& problem = run.results.at("problems").at(0);
  const auto printed = quendo::test::printedProblems(run.report);
  ASSERT_EQ(printed.size(), 1u);

  std::map<int, double> ultimateAt;  // curve station -> ultimate force per length
  for (const json& curve : problem.at("curves")) {
    double ultimate = 0.0;
    for (const json& point : curve.at("points")) {
      if (point[0].get<double>() > 0.0) ultimate = std::max(ultimate, -point[1].get<double>());
    }
    ultimateAt.emplace(curve.at("firstStation").get<int>(), ultimate);  // the first curve of a station counts
  }
  ASSERT_GE(ultimateAt.size(), 2u);
  // The chain ends at its last curve or at the toe, whichever comes first
  // (generated curves reach below the toe).
  const int toe = problem.at("increments").get<int>();
  const int first = ultimateAt.begin()->first, last = std::min(ultimateAt.rbegin()->first, toe);
  const auto ultimate = [&](int station) {
    const auto upper = ultimateAt.lower_bound(station);
    double value = upper->second;
    if (upper->first != station) {
      const auto lower = std::prev(upper);
      value = lower->second + (upper->second - lower->second) * (station - lower->first) / (upper->first - lower->first);
    }
    return value * (station == first || station == last ? 0.5 : 1.0);
  };

  double ultimateSum = 0.0, mobilisedSum = 0.0;
  for (const auto& row : printed[0].stations) {
    const int station = std::stoi(row[0]);
    const double depth = std::stod(row[1]), deflection = std::stod(row[2]), reaction = std::stod(row[6]);
    if (depth < 4.0 || deflection <= 0.0 || station < first || station > last) continue;
    ultimateSum += ultimate(station);
    mobilisedSum -= reaction;
  }
  const double expected = ultimateSum / mobilisedSum;
  EXPECT_NEAR(problem.at("passiveSafety").get<double>(), expected, 2e-3 * expected);
}

// What the report or stderr says of a problem's input reaches its JSON
// warnings, and so does a title cut to its 70 characters.
TEST(ProblemWarnings, ReportOnlyWarningsAndCutTitlesReachTheJson) {
  const CommandRun clay("soldier_pile_soft_clay", "-q");
  const json& clayProblem = clay.results.at("problems").at(0);
  ASSERT_NE(clay.stderrText.find("Net active pressure is negative."), std::string::npos);
  const json& warnings = clayProblem.at("warnings");
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Net active pressure is negative."), warnings.end())
      << warnings.dump();
  EXPECT_TRUE(clayProblem.at("titleCut").get<bool>());
  EXPECT_EQ(clay.exitCode, 0) << "notes of the input leave the exit status alone";

  const CommandRun stages("three_stage", "-q");
  for (const json& problem : stages.results.at("problems")) {
    EXPECT_FALSE(problem.at("titleCut").get<bool>());
    EXPECT_TRUE(problem.at("warnings").empty()) << problem.at("warnings").dump();
  }
}
