// Placeholder until this group is built.
#include "report/units.hpp"

namespace quendo {
void SETUNITS(UnitLabels&, int) {}
}  // namespace quendo
