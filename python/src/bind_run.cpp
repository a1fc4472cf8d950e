// quendo._core.run: one analysis in a directory of its own, with the GIL
// released, messages collected instead of printed, and Ctrl-C turned into the
// engine's cancellation.
#include <signal.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <system_error>

#include <pybind11/stl.h>

#include "bindings.hpp"
#include "results_json.hpp"
#include "output_files.hpp"
#include "run_host.hpp"
#include "run_record.hpp"
#include "summary.hpp"

#include "quendo/assessment.hpp"
#include "quendo/diagnostics.hpp"

namespace py = pybind11;
namespace fs = std::filesystem;

namespace quendo::python {

namespace {

struct RunRequest {
  std::string input;     // deck or model file to run (absolute), empty when deckText is given
  std::string deckText;  // a deck made by the model layer, written into the run directory
  std::string deckName;  // its file name there
  std::string recordedInput;  // the input as the results name it
  std::string workdir;   // empty: a fresh temporary directory
  bool keepFiles = false;
  double minPassiveSafety = kDefaultMinPassiveSafety;
};

// A fault of the set-up, before the engine ran: Python sees an OSError.
struct SetUpError {
  std::string reason;
};

// Where a run's directory goes. A run whose files are thrown away afterwards
// goes to the RAM file system when the user has not named a TMPDIR: making
// and removing a directory with its files on a disk file system costs
// milliseconds (journal, discard) against a run of about one, and threads
// making directories side by side in the same parent queue on it.
fs::path temporaryBase(bool keepFiles) {
  const char* named = std::getenv("TMPDIR");
  std::error_code ec;
  if (!keepFiles && (named == nullptr || *named == '\0') && fs::is_directory("/dev/shm", ec) &&
      ::access("/dev/shm", W_OK | X_OK) == 0) {
    return "/dev/shm";
  }
  fs::path base = fs::temp_directory_path(ec);
  if (ec) throw SetUpError{"no temporary directory: " + ec.message()};
  return base;
}

fs::path makeRunDirectory(const std::string& workdir, bool keepFiles) {
  std::error_code ec;
  if (!workdir.empty()) {
    const fs::path dir = fs::absolute(workdir, ec);
    if (!ec) fs::create_directories(dir, ec);
    if (ec) throw SetUpError{"cannot create the run directory '" + workdir + "': " + ec.message()};
    return dir;
  }
  const fs::path base = temporaryBase(keepFiles);
  std::string name = (base / "quendo-run-XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr) throw SetUpError{"cannot create a temporary run directory in " + base.string()};
  return fs::path(name);
}

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Everything of a run that needs no Python: set-up, analysis, clean-up.
// Runs with the GIL released.
RunRecord runWithoutPython(const RunRequest& request, std::stop_token stop) {
  RunRecord record;
  const fs::path dir = makeRunDirectory(request.workdir, request.keepFiles);
  const bool removeAfter = !request.keepFiles && request.workdir.empty();
  try {
    std::string input = request.input;
    if (!request.deckText.empty() || request.input.empty()) {
      input = (dir / request.deckName).string();
      if (std::string reason = app::replaceFile(input, request.deckText); !reason.empty()) throw SetUpError{reason};
    }
    fs::path absoluteInput, runDir;
    std::string reason;
    if (app::prepareRunDirectory(input, dir.string(), absoluteInput, runDir, reason) != app::kExitSolved) {
      throw SetUpError{reason};
    }
    record.input = request.recordedInput.empty() ? absoluteInput.string() : request.recordedInput;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuSeconds();
    record.outcome = runAnalysis(runDir, stop, [&record](const Message& message) {
      const char* kind = message.kind == MessageKind::Warning ? "warning"
                         : message.kind == MessageKind::Error ? "error"
                                                              : "progress";
      record.messages.push_back({kind, message.text});
    });
    record.engineSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    record.engineCpuSeconds = threadCpuSeconds() - cpuStart;
    // The walls judged against the limit asked for, worded as the command
    // words them on stderr.
    for (ProblemResults& problem : record.outcome.results) {
      for (const std::string& warning : applySafetyLimit(problem, request.minPassiveSafety)) {
        record.messages.push_back({"warning", "quendo: warning: problem " + std::to_string(problem.number) + ": " + warning});
      }
    }
  } catch (...) {
    std::error_code ec;
    if (removeAfter) fs::remove_all(dir, ec);
    throw;
  }
  if (removeAfter) {
    std::error_code ec;
    fs::remove_all(dir, ec);
  } else {
    record.directory = dir.string();
  }
  return record;
}

// Ctrl-C during a run. Python's own SIGINT handler only notes the signal for
// the interpreter to act on later, when the engine has long finished; so for
// the length of a run on the interpreter's main thread a handler of ours
// stands in front of it: it asks the engine to stop (the run closes its files
// and ends as cancelled) and passes the signal on to Python's handler, which
// then raises KeyboardInterrupt (or does whatever the program set) once the
// run has returned. No thread is started for this: a run is a millisecond
// affair, and starting and ending a thread can cost as much.
//
// A signal handler reaches nothing but globals, hence these two; only the
// main thread installs the handler, one run at a time. request_stop on a
// stop source without callbacks is a lock-free atomic update.
std::atomic<std::stop_source*> interruptTarget{nullptr};
struct sigaction pythonAction {};

extern "C" void onInterrupt(int signal, siginfo_t* info, void* context) {
  if (std::stop_source* target = interruptTarget.load()) target->request_stop();
  if ((pythonAction.sa_flags & SA_SIGINFO) != 0) {
    pythonAction.sa_sigaction(signal, info, context);
  } else if (pythonAction.sa_handler != SIG_DFL && pythonAction.sa_handler != SIG_IGN) {
    pythonAction.sa_handler(signal);
  }
}

class InterruptScope {
 public:
  explicit InterruptScope(std::stop_source& stop) {
    struct sigaction current {};
    if (sigaction(SIGINT, nullptr, &current) != 0) return;
    // Only in front of a handler: with SIGINT ignored or left to kill the
    // process there is nothing to cancel gracefully.
    const bool handled = (current.sa_flags & SA_SIGINFO) != 0 ||
                         (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN);
    if (!handled) return;
    pythonAction = current;
    struct sigaction ours {};
    ours.sa_sigaction = onInterrupt;
    ours.sa_flags = SA_SIGINFO | (current.sa_flags & (SA_ONSTACK | SA_RESTART));
    sigemptyset(&ours.sa_mask);
    interruptTarget.store(&stop);
    installed_ = sigaction(SIGINT, &ours, nullptr) == 0;
    if (!installed_) interruptTarget.store(nullptr);
  }
  ~InterruptScope() {
    if (!installed_) return;
    // Python's handler back, unless the program set another meanwhile.
    struct sigaction current {};
    sigaction(SIGINT, nullptr, &current);
    if ((current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == onInterrupt) {
      sigaction(SIGINT, &pythonAction, nullptr);
    }
    interruptTarget.store(nullptr);
  }
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;

 private:
  bool installed_ = false;
};

RunRecord runInterruptible(const RunRequest& request) {
  std::stop_source stop;
  std::optional<RunRecord> record;
  {
    const InterruptScope scope(stop);
    py::gil_scoped_release release;
    record.emplace(runWithoutPython(request, stop.get_token()));
  }
  // The signal reaches Python now: KeyboardInterrupt drops the cancelled run.
  if (PyErr_CheckSignals() != 0) throw py::error_already_set();
  return std::move(*record);
}

RunRecord run(const RunRequest& request, bool interruptible) {
  try {
    if (interruptible) return runInterruptible(request);
    py::gil_scoped_release release;
    return runWithoutPython(request, {});
  } catch (const SetUpError& error) {
    PyErr_SetString(PyExc_OSError, error.reason.c_str());
    throw py::error_already_set();
  }
}

}  // namespace

void bindResults(py::module_& m);

void bindRun(py::module_& m) {
  py::class_<RunRecord>(m, "RunRecord")
      .def_property_readonly("status", [](const RunRecord& r) { return app::statusName(r.outcome.status); })
      .def_property_readonly("message", [](const RunRecord& r) { return r.outcome.message; })
      .def_property_readonly("stop_code", [](const RunRecord& r) { return r.outcome.stopCode; })
      .def_property_readonly("failed_solutions", [](const RunRecord& r) { return r.outcome.failedSolutions; })
      .def_property_readonly("warnings", [](const RunRecord& r) { return r.outcome.warnings; })
      .def_property_readonly("messages",
                             [](const RunRecord& r) {
                               py::list out;
                               for (const RunMessage& message : r.messages) out.append(py::make_tuple(message.kind, message.text));
                               return out;
                             })
      .def_property_readonly("input", [](const RunRecord& r) { return r.input; })
      .def_property_readonly("directory", [](const RunRecord& r) { return r.directory; })
      .def_property_readonly("report_path", [](const RunRecord& r) { return r.outcome.report.string(); })
      .def_property_readonly("engine_seconds", [](const RunRecord& r) { return r.engineSeconds; })
      .def_property_readonly("engine_cpu_seconds", [](const RunRecord& r) { return r.engineCpuSeconds; })
      .def_property_readonly("problem_count", [](const RunRecord& r) { return r.outcome.results.size(); })
      .def("summary", [](const RunRecord& r) { return app::formatSummary(r.outcome.results); })
      .def("to_json", [](const RunRecord& r) {
        return app::resultsText(app::resultsToJson(r.outcome, r.input, app::kVersion));
      });

  m.def(
      "run",
      [](std::string input, std::string deckText, std::string deckName, std::string recordedInput, std::string workdir,
         bool keepFiles, double minPassiveSafety, bool interruptible) {
        return run({std::move(input), std::move(deckText), std::move(deckName), std::move(recordedInput),
                    std::move(workdir), keepFiles, minPassiveSafety},
                   interruptible);
      },
      py::arg("input"), py::arg("deck_text"), py::arg("deck_name"), py::arg("recorded_input"), py::arg("workdir"),
      py::arg("keep_files"), py::arg("min_passive_safety"), py::arg("interruptible"));
  bindResults(m);
}

}  // namespace quendo::python
