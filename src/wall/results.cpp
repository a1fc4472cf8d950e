// Placeholder until this group is built.
#include "wall/analysis.hpp"

namespace quendo {
void RESULTS(RunContext&, const IterationOutcome&) {}
}  // namespace quendo
