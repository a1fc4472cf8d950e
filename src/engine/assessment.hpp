#pragma once
// How close a problem's wall is to its limits, from what the engine already
// holds when the problem ends: the curve table the iteration used, the
// deflections and soil reactions of the results, and the earth-pressure load
// each station received. Computed once here, read by every output.
#include "core/run_context.hpp"
#include "quendo/results.hpp"

namespace quendo {

// Fills the per-station limits, the mobilisation, the passive safety, the
// ranges at the ultimate, the extremes of the stage tables and the last
// iterate of a problem that did not solve. `out` holds the station results
// already.
void assessProblem(const RunContext& ctx, ProblemResults& out);

}  // namespace quendo

namespace quendo {

// The units people read the problem's values in, and the width they refer to.
DisplayUnits displayUnitsOf(const RunContext& ctx, const ProblemResults& out);

}  // namespace quendo
