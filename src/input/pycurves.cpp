// Placeholder until this group is built.
#include "input/pycurves.hpp"

namespace quendo {
void readUserCurves(RunContext&) {}
}  // namespace quendo
