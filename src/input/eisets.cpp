// Placeholder until this group is built.
#include "input/structure.hpp"

namespace quendo {

void readNonlinearEI(RunContext&) {}
double secantEI(const EISet&, double, double previous) { return previous; }
}  // namespace quendo
