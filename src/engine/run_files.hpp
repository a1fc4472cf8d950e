#pragma once
// The run's files: refusing a file set that would overwrite its own input,
// opening the files, closing them in their order and learning whether every
// byte reached them.
#include <filesystem>

#include "core/run_context.hpp"
#include "quendo/analysis.hpp"

namespace quendo {

// The name of NAMES.dat resolved against the run directory.
std::filesystem::path resolveName(const std::filesystem::path& baseDir, const std::string& name);

// True when the names of NAMES.dat name two different files for the input,
// the names file itself and each output. Otherwise fills `outcome`
// (FilesNotOpened, a message naming both roles) and says so to the run's sink.
bool checkDistinctFiles(const RunContext& ctx, const std::filesystem::path& baseDir, RunOutcome& outcome);

// Opens the input data file, then the three output files. Nothing is created
// when the input cannot be read. On failure fills `outcome` and closes what was opened.
bool openRunFiles(RunContext& ctx, const std::filesystem::path& baseDir, RunOutcome& outcome);

// The closing order of the run: report, input, plot data, monitor.
void closeRunFiles(RunContext& ctx);

// After the files are closed: a failed write, flush or close of any output
// makes the run WriteFailed, naming the file (also to the run's sink).
void checkRunFilesWritten(const RunContext& ctx, RunOutcome& outcome);

}  // namespace quendo
