#pragma once
// The few lines `quendo run` prints per problem: how it ended, the largest
// deflection, the moment and shear extremes and the tie-back loads.
#include <string>
#include <vector>

#include "quendo/results.hpp"

namespace quendo::app {

// Station of the largest magnitude of a quantity (the first on a tie); the
// value keeps its sign. Returns nullptr for no stations.
const StationResult* largestMagnitude(const std::vector<StationResult>& stations, double StationResult::*value);
const StationResult* largest(const std::vector<StationResult>& stations, double StationResult::*value);
const StationResult* smallest(const std::vector<StationResult>& stations, double StationResult::*value);

// Numbers as the report's result tables print them (1P,E10.3).
std::string reportNumber(double value);

std::string formatSummary(const std::vector<ProblemResults>& problems);

}  // namespace quendo::app
