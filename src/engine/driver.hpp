#pragma once
// The run sequence: names file, the run's files, the problem loop with its
// phases, the end of a problem and of the run.
#include <filesystem>
#include <stop_token>
#include <string>

#include "core/run_context.hpp"
#include "quendo/analysis.hpp"

namespace quendo {

// Runs every problem of the input data file named in `baseDir`/NAMES.dat.
// Relative file names are taken relative to `baseDir`. Never ends the process
// and never throws. A stop request on `stop` ends the run as Cancelled.
// Messages go to `sink`, to stderr when it is empty.
RunOutcome runAllProblems(RunContext& ctx, const std::filesystem::path& baseDir, std::stop_token stop = {},
                          MessageSink sink = {});

// Work arrays of the earth-pressure phase. Both return 0 on success.
int acquireWorkArrays(WorkArrays& work, int n);
int releaseWorkArrays(WorkArrays& work);
// Releases only the arrays that are held (a stage that continues after a
// problem without earth pressure).
void releaseHeldWorkArrays(WorkArrays& work);

}  // namespace quendo
