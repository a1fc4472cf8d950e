#include "engine/driver.hpp"

namespace quendo {
RunOutcome DRIVER(RunContext&, const std::filesystem::path&) { return {}; }
int GETWRK(WorkArrays&, int) { return 0; }
int FREWRK(WorkArrays&) { return 0; }
void releaseHeldWork(WorkArrays&) {}
void writeProblemLine(RunContext&, TextFile&, bool) {}
}  // namespace quendo
