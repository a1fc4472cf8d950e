// Placeholder until this group is built.
#include "wall/analysis.hpp"

namespace quendo {

void PYSPRING(RunContext&) {}
IterationOutcome ITERATE(RunContext&) { return {}; }
}  // namespace quendo
