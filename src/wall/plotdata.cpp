// Placeholder until this group is built.
#include "wall/analysis.hpp"

namespace quendo {
void writePlotResults(RunContext&, int) {}
}  // namespace quendo
