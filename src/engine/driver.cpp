// The run sequence: the names file, the run's files, one pass per problem of
// the input data file, the end of a problem and the closing of the run.
#include "engine/driver.hpp"

#include <ctime>
#include <new>
#include <stop_token>
#include <string>

#include "core/diagnostics.hpp"
#include "earth/earth_pressure.hpp"
#include "earth/pressure.hpp"
#include "soil/curve_generation.hpp"
#include "soil/earth_springs.hpp"
#include "engine/header.hpp"
#include "engine/names.hpp"
#include "engine/results_collect.hpp"
#include "engine/run_files.hpp"
#include "engine/run_lock.hpp"
#include "report/problem_end.hpp"
#include "input/pycurves.hpp"
#include "input/soil_group.hpp"
#include "input/structure.hpp"
#include "report/format.hpp"
#include "report/problem_line.hpp"
#include "wall/analysis.hpp"

namespace quendo {

// ---- Work arrays of the earth-pressure phase ---------------------------------

int acquireWorkArrays(WorkArrays& work, int n) {
  const auto length = static_cast<std::size_t>(n < 0 ? 0 : n);
  for (int i = 0; i < kWorkArrayCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (work.held[k]) return i + 1;  // an array still held cannot be obtained again
    try {
      work.arrays[k].assign(length, 0.0);
    } catch (const std::bad_alloc&) {
      return i + 1;
    }
    work.held[k] = true;
  }
  return 0;
}

int releaseWorkArrays(WorkArrays& work) {
  for (int i = 0; i < kWorkArrayCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!work.held[k]) return i + 1;  // releasing an array that is not held fails
    work.arrays[k] = std::vector<double>();
    work.held[k] = false;
  }
  return 0;
}

void releaseHeldWorkArrays(WorkArrays& work) {
  for (int i = 0; i < kWorkArrayCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!work.held[k]) continue;
    work.arrays[k] = std::vector<double>();
    work.held[k] = false;
  }
}

namespace {

std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

std::string paddedTitle(std::string title) {
  title.resize(80, ' ');
  return title;
}

// ---- The phases of one problem ---------------------------------------------

void obtainWorkArrays(WorkArrays& work, int length) {
  if (acquireWorkArrays(work, length) != 0) throw InputError("not enough memory for the earth pressure table");
}

void earthPressurePhase(RunContext& ctx) {
  const ControlRecord& c = ctx.control;
  if (c.earthPressureOption < 0 || c.earthPressureOption > 5) {
    // Taking an undefined option for another would read the following
    // records as something they are not.
    throw InputError(controlRecordPosition(ctx.input, ctx.control) + ": earth pressure option " +
                     std::to_string(c.earthPressureOption) + ", expected 0 (none), 1 (specified table) or 2 to 5");
  }
  if (c.earthPressureOption == 4 && c.pyOption != 2) {
    // The springs that replace the active load above the excavation reach
    // the wall only through the curve file of generated curves; without it
    // the wall would stand there with neither load nor spring.
    throw InputError(controlRecordPosition(ctx.input, ctx.control) +
                     ": earth pressure option 4 (earth-pressure springs above"
                     " the excavation) needs p-y option 2 (generated p-y curves); p-y option " +
                     std::to_string(c.pyOption) + " given");
  }
  const bool soilGroup = c.earthPressureOption >= 2 || c.pyOption == 2;
  ctx.soil.read = false;  // a later problem reads its own group or none
  if (c.earthPressureOption == 0) {
    writeList(ctx.plot, 0);
    if (soilGroup) readSoilGroup(ctx);
    return;
  }
  if (c.earthPressureOption == 1) {
    obtainWorkArrays(ctx.work, kWorkArrayLimit);
    ctx.pressureRows = readSpecifiedPressureTable(inputChannel(ctx), ctx.geo.h, ctx.work);
    if (soilGroup) readSoilGroup(ctx);
    addSurchargesToSpecifiedTable(ctx.soil, ctx.geo, ctx.pressureRows, ctx.work);
    transferPressureToStations(ctx);
    return;
  }
  readSoilGroup(ctx);
  obtainWorkArrays(ctx.work,
                   prepareEarthPressure(ctx.report, ctx.units, ctx.control.unitSystem(), ctx.soil, ctx.earth));
  generateEarthPressure(ctx);
  if (c.earthPressureOption == 4) placeEarthPressureSprings(ctx);
}

void readStructure(RunContext& ctx) {
  readGeometryAndSpecifiedPoints(ctx);
  if (ctx.control.wallSections <= 0) {
    // Without wall sections the structural groups are absent; the pressure
    // section of the plot-data block still marks that there is no pressure.
    // Generated curves would still be asked for, and with them the user
    // curves would be left unread for the end-of-problem record to take.
    if (ctx.control.pyOption == 2) {
      throw InputError(inputPosition(ctx.input) +
                       ": CONTROL RECORD: p-y option 2 generates the curves from the soil"
                       " data group, which a problem without wall sections does not have; give wall sections"
                       " or use p-y option 0 or 1");
    }
    writeList(ctx.plot, 0);
    return;
  }
  readWallAndCrossSections(inputChannel(ctx), ctx.control, ctx.wallSections, ctx.crossSections,
                           ctx.nonlinearSectionCount);
  readNonlinearEI(inputChannel(ctx), ctx.control, ctx.crossSections, ctx.wallSections, ctx.sectionEI);
  readStiffnessAndLoadTables(ctx);
  readModificationFactors(ctx.input, ctx.control.modificationFactors, ctx.reduction);
  earthPressurePhase(ctx);
}

// Runs one problem from its control record to its results; false when the
// wall was not solved because nothing holds it.
bool runProblem(RunContext& ctx, const std::filesystem::path& baseDir) {
  static const Format kTwoEmptyLines{"(/)"};
  ctx.endValue = 0;
  beginProblemResults(ctx);
  ctx.generation.userCurves.clear();  // the curves of this problem's curve file, filled below
  readControlRecord(ctx.input, ctx.control);
  if (ctx.problemCounter > 1) kTwoEmptyLines(ctx.report);
  // Each problem's header shows the time its analysis started.
  writeReportHeader(ctx.report, ctx.names, baseDir, ctx.fixedTime ? *ctx.fixedTime : localNow());
  writeProblemLine(ctx, ctx.report, true);
  writeProblemLine(ctx, ctx.monitor, true);
  setUnitLabels(ctx.units, ctx.control.unitSystem());
  readStructure(ctx);
  checkEndOfTable(ctx.report, ctx.table, ctx.geo.N);
  readUserCurves(inputChannel(ctx), ctx.plot, ctx.control, ctx.geo, ctx.curves, ctx.generation.userCurves);
  if (ctx.control.pyOption == 2) placeGeneratedCurves(ctx, resolveName(baseDir, ctx.names.curve));
  prepareWall(ctx.geo, inputPosition(ctx.input), ctx.wall, ctx.table);
  if (endIfNothingHoldsTheWall(ctx)) return false;
  const IterationOutcome outcome = iterateToClosure(ctx);
  writeResults(ctx, outcome);
  return true;
}

void reportInputError(TextFile& report, const MessageSink& sink, const std::string& message) {
  static const Format kInputError{"(//'     INPUT ERROR -- ',A)"};
  if (report.lineOpen()) report.endLine();
  kInputError(report, message);
  say(sink, MessageKind::Error, "quendo: input error: " + message);
}

// A file of the run that could not be written whole ends the problem; the
// report says so in its own words, not as bad input.
void reportWriteFailure(TextFile& report, const MessageSink& sink, const std::string& message) {
  static const Format kWriteFailed{"(//'     WRITE FAILED -- ',A)"};
  if (report.lineOpen()) report.endLine();
  kWriteFailed(report, message);
  say(sink, MessageKind::Error, "quendo: " + message);
}

// The end of the run: END OF ANALYSIS, the closing record of the plot-data
// file, the files closed in their order, the work arrays released.
void closeRun(RunContext& ctx) {
  static const Format kEndOfAnalysis{"(//'     END OF ANALYSIS                             ')"};
  if (ctx.report.lineOpen()) ctx.report.endLine();
  if (ctx.monitor.lineOpen()) ctx.monitor.endLine();
  kEndOfAnalysis(ctx.report);
  kEndOfAnalysis(ctx.monitor);
  writePlotResults(ctx.plot, ctx.kept, ctx.control, ctx.tieBacks, ctx.failureFlag, ctx.control.stageCode);
  closeRunFiles(ctx);
  // The release status is of no consequence at the end of the run: release
  // whatever is held (a problem without earth pressure holds nothing).
  releaseHeldWorkArrays(ctx.work);
}

// A run cut short (a stop, a cancellation, an internal fault) keeps what it
// wrote, ends the lines it left open with `last` when given, and closes.
void closeCutShort(RunContext& ctx, const Format* last, const std::string& text) {
  for (TextFile* file : {&ctx.report, &ctx.monitor}) {
    if (!file->isOpen()) continue;
    if (file->lineOpen()) file->endLine();
    if (last != nullptr) (*last)(*file, text);
  }
  closeRunFiles(ctx);
  releaseHeldWorkArrays(ctx.work);
}

void cancelIfAsked(const StopRequest& stop) {
  if (stop.stop_requested()) throw ProblemEnded{"the run was cancelled", ProblemEnded::Cause::Cancelled};
}

// What one run starts from, whatever an earlier run in this context left:
// every value a record may leave unchanged (a control record of '/', a null
// item, a group a problem does not read) starts as in a fresh process, so a
// deck gives the same run in a long-lived host as in a new one. Only the
// names of NAMES.dat outlive a run (a short names file keeps the earlier
// names), besides the run's message sink and the fixed clock a host may set
// for its headers.
void startRun(RunContext& ctx, const std::stop_token& stop) {
  NamesRecord names = std::move(ctx.names);
  MessageSink sink = std::move(ctx.sink);  // this run's, set by the caller
  const std::optional<std::tm> fixedTime = ctx.fixedTime;
  ctx = RunContext{};
  ctx.names = std::move(names);
  ctx.sink = std::move(sink);
  ctx.fixedTime = fixedTime;
  ctx.stop = StopRequest(
      [](const void* token) { return static_cast<const std::stop_token*>(token)->stop_requested(); }, &stop);
}

// Reads the title of the next problem. The end of the file there is an input
// error; after an end-of-problem record that asked for another problem it is
// that record which is wrong, and the message says so.
void readTitle(RunContext& ctx) {
  if (ctx.problemCounter > 0 && ctx.input.atEnd()) {
    const int stage = ctx.control.stageCode;
    throw InputError(inputPosition(ctx.input) + ": END-OF-PROBLEM RECORD " + std::to_string(ctx.endValue) +
                     " asks for another problem, but the file ends there; expected " +
                     (stage == 0 ? std::string("0") : std::to_string(stage) + " (the stage code) or 0") +
                     " to end the run");
  }
  std::string rest;
  ctx.title = paddedTitle(ctx.input.readFixed("TITLE", 70, &rest));
  ctx.titleCut = rest.find_first_not_of(" \t\r") != std::string::npos;
}

// The structured results of the problem now ending, once per problem.
void recordProblem(const RunContext& ctx, RunOutcome& outcome, ProblemEnding ending, const std::string& reason) {
  if (ctx.problemCounter <= static_cast<int>(outcome.results.size())) return;
  outcome.results.push_back(collectProblemResults(ctx, ending, reason));
}

// The problems of the input, one after another, to the end of the run.
void runProblems(RunContext& ctx, const std::filesystem::path& baseDir, RunOutcome& outcome) {
  for (;;) {
    cancelIfAsked(ctx.stop);
    bool endedEarly = false;
    try {
      readTitle(ctx);
      ++ctx.problemCounter;
      outcome.problems = ctx.problemCounter;
      if (ctx.problemCounter == 1) ctx.firstTitle = ctx.title;
      const std::size_t warningsBefore = ctx.warnings.size();
      const bool solved = runProblem(ctx, baseDir);
      for (std::size_t i = warningsBefore; i < ctx.warnings.size(); ++i) {
        say(ctx.sink, MessageKind::Warning, "quendo: warning: " + ctx.warnings[i]);
      }
      if (ctx.failureFlag == 1) ++outcome.failedSolutions;
      if (solved) {
        recordProblem(ctx, outcome, ProblemEnding::Solved, "");
      } else {
        recordProblem(ctx, outcome, ProblemEnding::EndedEarly, kNothingHoldsTheWall);
      }
    } catch (const ProblemEnded& ended) {
      if (ended.cause == ProblemEnded::Cause::Cancelled) throw;
      endedEarly = true;
      outcome.status = RunStatus::InputError;
      outcome.message = ended.reason;
      recordProblem(ctx, outcome, ProblemEnding::EndedEarly, ended.reason);
      say(ctx.sink, MessageKind::Error,
          "quendo: problem " + std::to_string(ctx.problemCounter) + " ended early: " + ended.reason);
    } catch (const InputError& error) {
      endedEarly = true;
      outcome.status = RunStatus::InputError;
      outcome.message = error.what();
      recordProblem(ctx, outcome, ProblemEnding::EndedEarly, outcome.message);
      reportInputError(ctx.report, ctx.sink, error.what());
    } catch (const WriteFailure& error) {
      endedEarly = true;
      outcome.status = RunStatus::WriteFailed;
      outcome.message = error.what();
      recordProblem(ctx, outcome, ProblemEnding::EndedEarly, outcome.message);
      reportWriteFailure(ctx.report, ctx.sink, error.what());
    }
    if (endedEarly) {
      // No results exist for this problem: the plot-data file gets the
      // short results record rather than stale stations of an earlier one.
      ctx.failureFlag = 1;
      break;
    }
    int k = 0;
    try {
      ctx.input.readInto("END-OF-PROBLEM RECORD", k);
    } catch (const InputError& error) {
      outcome.status = RunStatus::InputError;
      outcome.message = error.what();
      reportInputError(ctx.report, ctx.sink, error.what());
      break;
    }
    ctx.endValue = k;
    if (k == ctx.control.stageCode || k == 0) break;
    writePlotResults(ctx.plot, ctx.kept, ctx.control, ctx.tieBacks, ctx.failureFlag,
                     k == 9 ? 2 : ctx.control.stageCode);
    // A stage that continues after a problem without earth pressure holds
    // no work arrays; release only what is held and go on.
    releaseHeldWorkArrays(ctx.work);
  }
  closeRun(ctx);
}

void fail(const MessageSink& sink, RunOutcome& outcome, RunStatus status, std::string message) {
  outcome.status = status;
  outcome.message = std::move(message);
  say(sink, MessageKind::Error, "quendo: " + outcome.message);
}

// The run once its directory is held.
void runInDirectory(RunContext& ctx, const std::filesystem::path& baseDir, RunOutcome& outcome) {
  static const Format kInterrupted{"(//'     RUN INTERRUPTED -- ',A)"};
  static const Format kInternalError{"(//'     INTERNAL ERROR -- ',A)"};
  const NamesFileResult names = readNamesFile(ctx.names, baseDir / "NAMES.dat", ctx.sink);
  if (!names.usable) {
    outcome.filesNotOpened.push_back((baseDir / "NAMES.dat").string());
    fail(ctx.sink, outcome, RunStatus::FilesNotOpened, names.problem);
    return;
  }
  if (!checkDistinctFiles(ctx, baseDir, outcome)) return;
  if (!openRunFiles(ctx, baseDir, outcome)) return;
  try {
    runProblems(ctx, baseDir, outcome);
  } catch (const ProblemEnded& ended) {
    // Only a cancellation comes this far.
    fail(ctx.sink, outcome, RunStatus::Cancelled, "run interrupted: " + ended.reason);
    recordProblem(ctx, outcome, ProblemEnding::Stopped, outcome.message);
    closeCutShort(ctx, &kInterrupted, "THE ANALYSIS WAS CANCELLED BEFORE ITS END; THE RESULTS ARE INCOMPLETE");
  } catch (const RunStopped& stop) {
    for (const std::string& warning : stop.warnings) say(ctx.sink, MessageKind::Warning, warning);
    outcome.stopReason = stop.reason;
    outcome.stopCode = stop.code();
    const std::string which =
        outcome.stopCode ? "with code " + std::to_string(*outcome.stopCode) : std::string("without a code");
    fail(ctx.sink, outcome, RunStatus::Stopped,
         "run stopped " + which + (stop.detail.empty() ? "" : ": " + stop.detail));
    recordProblem(ctx, outcome, ProblemEnding::Stopped, outcome.message);
    outcome.message = stop.detail;
    closeCutShort(ctx, nullptr, {});
  } catch (const std::exception& error) {
    // A fault of the engine must not take the host down, nor pass for bad
    // input: say so, keep what was written, close the files.
    fail(ctx.sink, outcome, RunStatus::InternalError, std::string("internal error: ") + error.what());
    recordProblem(ctx, outcome, ProblemEnding::Stopped, outcome.message);
    closeCutShort(ctx, &kInternalError, error.what());
  } catch (...) {
    fail(ctx.sink, outcome, RunStatus::InternalError, "internal error: unknown exception");
    recordProblem(ctx, outcome, ProblemEnding::Stopped, outcome.message);
    closeCutShort(ctx, &kInternalError, "UNKNOWN EXCEPTION");
  }
  checkRunFilesWritten(ctx, outcome);
  outcome.warnings = ctx.warnings;
}

}  // namespace

RunOutcome runAllProblems(RunContext& ctx, const std::filesystem::path& baseDir, std::stop_token stop,
                          MessageSink sink) {
  RunOutcome outcome;
  // The sink is the caller's for this run only: it may hold references that
  // do not outlive the call.
  ctx.sink = sink ? std::move(sink) : stderrSink();
  // So is the view of `stop`, which lives only as long as this call.
  struct ForgetCallersState {
    RunContext& ctx;
    ~ForgetCallersState() {
      ctx.sink = nullptr;
      ctx.stop = StopRequest();
    }
  } forget{ctx};
  try {
    const RunDirectoryLock lock(baseDir);
    if (!lock.held()) {
      fail(ctx.sink, outcome, RunStatus::DirectoryInUse,
           "run directory in use by another run: '" + baseDir.string() + "'");
      return outcome;
    }
    startRun(ctx, stop);
    runInDirectory(ctx, baseDir, outcome);
  } catch (const std::bad_alloc&) {
    // Out of memory while opening or closing: said like every other end of
    // a run, never silently.
    fail(ctx.sink, outcome, RunStatus::InternalError, "internal error: not enough memory");
    closeRunFiles(ctx);
  } catch (...) {
    fail(ctx.sink, outcome, RunStatus::InternalError, "internal error outside the problem loop");
    closeRunFiles(ctx);
  }
  return outcome;
}

}  // namespace quendo
