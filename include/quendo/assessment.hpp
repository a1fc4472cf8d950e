#pragma once
// Judging a problem's results against the limits an engineer sets: how close
// the soil below the excavation is to failing. The numbers themselves are in
// ProblemResults (passiveSafety, embedmentAtUltimate, ultimateRanges); these
// functions only word the warnings, so that every host words them alike.
#include <string>
#include <vector>

#include "quendo/export.h"
#include "quendo/results.hpp"

namespace quendo {

// The passive safety below which a wall is reported as close to failing.
inline constexpr double kDefaultMinPassiveSafety = 1.5;

// The warnings of a problem's assessment against `minPassiveSafety`: the
// passive safety below it, and more than half of the embedment at the
// ultimate resistance of its curves. None for a problem without results.
QUENDO_API std::vector<std::string> safetyWarnings(const ProblemResults& problem, double minPassiveSafety);

// Judges the problem against another limit: its safety warnings in
// `problem.warnings` (those of `problem.minPassiveSafety`, which the engine
// applies with kDefaultMinPassiveSafety) are replaced by those of
// `minPassiveSafety`, which becomes `problem.minPassiveSafety`. The other
// warnings stay as they are. Returns the new safety warnings.
QUENDO_API std::vector<std::string> applySafetyLimit(ProblemResults& problem, double minPassiveSafety);

}  // namespace quendo
