// Placeholder until this group is built.
#include "input/structure.hpp"

namespace quendo {
void readModificationFactors(RunContext&) {}
}  // namespace quendo
