#pragma once
// The problem line of the report and of the monitor file: the title of the
// first problem, or the stage or long-term line of a later one.
#include "core/run_context.hpp"

namespace quendo {

// Writes the problem line, without the empty line before it when
// `leadingEmptyLine` is false.
void writeProblemLine(const RunContext& ctx, TextFile& out, bool leadingEmptyLine);

}  // namespace quendo
