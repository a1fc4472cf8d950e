#pragma once
// The few lines `quendo run` prints per problem, in the units engineers work
// in: how it ended, the largest deflection, the moment and shear extremes,
// the tie-back loads and the passive safety; and for several stages one
// table of the stages and one of the tie-back loads.
#include <string>
#include <vector>

#include "quendo/results.hpp"

namespace quendo::app {

// A value in plain digits, four significant (no exponent): 118.5, 0.04123, 12350.
std::string plainNumber(double value);

std::string formatSummary(const std::vector<ProblemResults>& problems);

}  // namespace quendo::app
