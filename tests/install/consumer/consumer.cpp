// Runs the analysis of a prepared run directory through quendo::Analysis and
// prints what a host reads back: status, problems, and the largest moment of
// the last problem as the report writes numbers.
#include <quendo/analysis.hpp>
#include <quendo/format.hpp>
#include <quendo/version.h>

#include <cmath>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  quendo::Analysis analysis;
  const quendo::RunOutcome outcome = analysis.run(argv[1]);
  if (outcome.status != quendo::RunStatus::Completed || outcome.results.empty()) {
    std::printf("run failed: %s\n", outcome.message.c_str());
    return 1;
  }
  double largest = 0.0;
  for (const quendo::StationResult& s : outcome.results.back().stations) {
    if (std::fabs(s.moment) > std::fabs(largest)) largest = s.moment;
  }
  std::printf("quendo %s: %d problems, largest moment %s\n", QUENDO_VERSION, outcome.problems,
              quendo::formatNumber(largest, "(1P,E10.3)").c_str());
  return 0;
}
