#pragma once
// The run sequence: names file, the run's files, the problem loop with its
// phases, the end of a problem and of the run.
#include <filesystem>
#include <string>

#include "engine/context.hpp"
#include "quendo/analysis.hpp"

namespace quendo {

// Runs every problem of the input data file named in `baseDir`/NAMES.dat.
// Relative file names are taken relative to `baseDir`. Never ends the process.
RunOutcome DRIVER(RunContext& ctx, const std::filesystem::path& baseDir);

// Work arrays of the earth-pressure phase. Both return 0 on success.
int GETWRK(WorkArrays& work, int n);
int FREWRK(WorkArrays& work);
// Releases only the arrays that are held (a stage that continues after a
// problem without earth pressure).
void releaseHeldWork(WorkArrays& work);

// The problem line (title, stage or long-term line), without the empty line
// before it when `leadingEmptyLine` is false.
void writeProblemLine(RunContext& ctx, TextFile& out, bool leadingEmptyLine);

}  // namespace quendo
