// Run summary. Numbers are written through the report's own format
// interpreter with the edit descriptor of the results table, so a value here
// reads exactly as the same value in the report.
#include "summary.hpp"

#include <cmath>
#include <sstream>

#include "quendo/format.hpp"

namespace quendo::app {

namespace {

template <class Better>
const StationResult* extreme(const std::vector<StationResult>& stations, double StationResult::*value, Better better) {
  const StationResult* best = nullptr;
  for (const StationResult& s : stations) {
    if (!std::isfinite(s.*value)) continue;
    if (best == nullptr || better(s.*value, (*best).*value)) best = &s;
  }
  return best;
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// One aligned line: label, value with unit, depth with unit.
std::string valueLine(const std::string& label, double value, const std::string& unit, double depth,
                      const std::string& depthUnit) {
  return "  " + padded(label, 16) + padded(reportNumber(value), 11) + padded(unit, 10) + "at " + reportNumber(depth) +
         " " + depthUnit + "\n";
}

void summarizeStations(std::ostringstream& out, const ProblemResults& p) {
  const ProblemUnits& u = p.units;
  struct Line {
    const char* label;
    const StationResult* at;
    double StationResult::*value;
    const std::string& unit;
  };
  const Line lines[] = {
      {"max deflection", largestMagnitude(p.stations, &StationResult::deflection), &StationResult::deflection, u.length},
      {"max moment", largest(p.stations, &StationResult::moment), &StationResult::moment, u.moment},
      {"min moment", smallest(p.stations, &StationResult::moment), &StationResult::moment, u.moment},
      {"max shear", largestMagnitude(p.stations, &StationResult::shear), &StationResult::shear, u.force},
  };
  for (const Line& line : lines) {
    if (line.at != nullptr) out << valueLine(line.label, line.at->*line.value, line.unit, line.at->depth, u.depth);
  }
  for (const TieBackResult& t : p.tieBacks) {
    out << valueLine("tie-back " + std::to_string(t.number), t.forcePerTieBack, u.force, t.depth, u.depth);
  }
}

}  // namespace

const StationResult* largestMagnitude(const std::vector<StationResult>& stations, double StationResult::*value) {
  return extreme(stations, value, [](double a, double b) { return std::fabs(a) > std::fabs(b); });
}

const StationResult* largest(const std::vector<StationResult>& stations, double StationResult::*value) {
  return extreme(stations, value, [](double a, double b) { return a > b; });
}

const StationResult* smallest(const std::vector<StationResult>& stations, double StationResult::*value) {
  return extreme(stations, value, [](double a, double b) { return a < b; });
}

std::string reportNumber(double value) {
  std::string s = formatNumber(value, "(1P,E10.3)");
  while (!s.empty() && s.back() == ' ') s.pop_back();
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? s : s.substr(first);
}

std::string formatSummary(const std::vector<ProblemResults>& problems) {
  std::ostringstream out;
  for (const ProblemResults& p : problems) {
    out << "problem " << p.number << ": " << p.title << "\n";
    if (p.iterations) out << "  " << padded("iterations", 16) << *p.iterations << "\n";
    for (const std::string& warning : p.warnings) out << "  " << padded("warning", 16) << warning << "\n";
    if (p.ending != ProblemEnding::Solved) {
      out << "  " << padded("no results", 16) << p.reason << "\n";
      continue;
    }
    summarizeStations(out, p);
  }
  return out.str();
}

}  // namespace quendo::app
