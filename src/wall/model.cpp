// Placeholder until this group is built.
#include "wall/analysis.hpp"

namespace quendo {

void prepareWall(RunContext&) {}
void checkEndOfTable(RunContext&) {}
void SETEI(RunContext&) {}
}  // namespace quendo
