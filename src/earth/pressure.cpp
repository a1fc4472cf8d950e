// Placeholder until this group is built.
#include "earth/pressure.hpp"

namespace quendo {

void readSpecifiedPressureTable(RunContext&) {}
void transferPressureToStations(RunContext&) {}
}  // namespace quendo
