// Placeholder until this group is built.
#include "input/structure.hpp"

namespace quendo {

void readControlRecord(RunContext&) {}
void readGeometryAndSpecifiedPoints(RunContext&) {}
}  // namespace quendo
