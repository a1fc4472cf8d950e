// Placeholder until this group is built.
#include "input/structure.hpp"

namespace quendo {
void readWallAndCrossSections(RunContext&) {}
}  // namespace quendo
