// Placeholder until this group is built.
#include "input/structure.hpp"

namespace quendo {

void readStiffnessAndLoadTables(RunContext&) {}
int stationOfDepth(double, double, int) { return 0; }
}  // namespace quendo
