#pragma once
// The structured results of a problem, gathered from the run state when the
// problem ends: the values the report printed, as numbers.
#include <string>

#include "core/run_context.hpp"
#include "quendo/results.hpp"

namespace quendo {

// Forgets what an earlier problem left behind for the structured results.
void beginProblemResults(RunContext& ctx);

// Results of the problem that has just ended. `ending` and `reason` say how
// it ended when the run sequence cut it short; after a problem that reached
// its results they come from the iteration (pass ProblemEnding::Solved).
ProblemResults collectProblemResults(const RunContext& ctx, ProblemEnding ending, const std::string& reason);

}  // namespace quendo
