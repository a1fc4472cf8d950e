// Placeholder until this group is built.
#include "wall/analysis.hpp"

namespace quendo {
SolveMeasures SOLVE(RunContext&) { return {}; }
}  // namespace quendo
