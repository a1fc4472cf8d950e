/*
 * Manages the files of a run. checkDistinctFiles refuses a set of names from NAMES.dat in which a
 * written file coincides with another. openRunFiles opens the input and then the report, plot and
 * monitor outputs, and closeRunFiles closes them. After closing, checkRunFilesWritten turns any
 * failed output into a WriteFailed outcome. All names are resolved by resolveName against the run
 * directory, and every failure fills the RunOutcome and is said to the context's sink as an error
 * prefixed with "quendo: ".
 */
#include "engine/run_files.hpp"

#include <string>
#include <system_error>

#include "core/diagnostics.hpp"

namespace quendo {

namespace {

void sayError(const RunContext& ctx, const std::string& message) { say(ctx.sink, MessageKind::Error, "quendo: " + message); }

}  // namespace

// Where both names exist, the file system decides (hard and symbolic links
// included); otherwise the normalised full paths are compared.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  // equivalent needs both paths to exist. When either is missing or equivalent reports an error,
  // the path comparison below decides instead.
  if (std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec)) {
    const bool same = std::filesystem::equivalent(a, b, ec);
    if (!ec) return same;
  }
  // A relative name is taken from the current directory first: a path none of
  // whose parts exists yet would otherwise stay relative and never compare
  // equal to the same file's full path.
  const auto normal = [](const std::filesystem::path& p) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(p, error);
    // weakly_canonical resolves links in the existing leading part of the path and keeps the rest
    // as written. On error the plain absolute path is normalised instead.
    auto full = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : full.lexically_normal();
  };
  return normal(a) == normal(b);
}

std::filesystem::path resolveName(const std::filesystem::path& baseDir, const std::string& name) {
  std::filesystem::path path(name);
  // An absolute name is used as given; baseDir only prefixes relative names.
  return path.is_relative() ? baseDir / path : path;
}

bool checkDistinctFiles(const RunContext& ctx, const std::filesystem::path& baseDir, RunOutcome& outcome) {
  struct Role {
    const std::string* name;  // as given in NAMES.dat; empty names take no part
    const char* what;
    bool written;
  };
  const std::string namesFile = "NAMES.dat";
  // The names file itself is one of the roles, so an output that resolves to NAMES.dat in baseDir
  // is refused.
  const Role roles[] = {{&namesFile, "names file", false},
                        {&ctx.names.input, "input data file", false},
                        {&ctx.names.report, "output report", true},
                        {&ctx.names.plot, "plot-data file", true},
                        {&ctx.names.monitor, "monitor file", true},
                        {&ctx.names.curve, "curve file", true},
                        {&ctx.names.pressure, "pressure file", true}};
  constexpr std::size_t kRoles = sizeof roles / sizeof roles[0];
  for (std::size_t i = 0; i < kRoles; ++i) {
    if (roles[i].name->empty()) continue;
    for (std::size_t k = i + 1; k < kRoles; ++k) {
      // Only a file that is written can destroy another.
      if (roles[k].name->empty() || !(roles[i].written || roles[k].written)) continue;
      if (!sameFile(resolveName(baseDir, *roles[i].name), resolveName(baseDir, *roles[k].name))) continue;
      // Only the first clash found is reported. The outcome names the file of the later role, and
      // no file is opened.
      outcome.status = RunStatus::FilesNotOpened;
      outcome.filesNotOpened.push_back(*roles[k].name);
      outcome.message = std::string("the ") + roles[k].what + " '" + *roles[k].name + "' is the same file as the " +
                        roles[i].what + " '" + *roles[i].name + "'; give each file its own name (nothing was written)";
      sayError(ctx, outcome.message);
      return false;
    }
  }
  return true;
}

void closeRunFiles(RunContext& ctx) {
  ctx.report.close();
  ctx.input.close();
  ctx.plot.close();
  ctx.monitor.close();
}

bool openRunFiles(RunContext& ctx, const std::filesystem::path& baseDir, RunOutcome& outcome) {
  const auto fail = [&](const std::string& name, const std::string& what) {
    outcome.status = RunStatus::FilesNotOpened;
    outcome.filesNotOpened.push_back(name);
    outcome.message = "cannot open the " + what + " '" + name + "'";
    sayError(ctx, outcome.message);
    closeRunFiles(ctx);
    return false;
  };
  // The input is opened first, so a missing or unreadable input returns before any output is
  // opened.
  if (ctx.names.input.empty() || !ctx.input.open(resolveName(baseDir, ctx.names.input).string())) {
    return fail(ctx.names.input, "input data file");
  }
  struct Output {
    TextFile* file;
    const std::string* name;
    const char* what;
    std::filesystem::path* full;
  };
  const Output outputs[] = {{&ctx.report, &ctx.names.report, "output report", &outcome.report},
                            {&ctx.plot, &ctx.names.plot, "plot-data file", &outcome.plot},
                            {&ctx.monitor, &ctx.names.monitor, "monitor file", &outcome.monitor}};
  // Only the pressure name is resolved here and kept in the context. Neither the pressure file nor
  // the curve file is opened by this function.
  ctx.pressurePath = resolveName(baseDir, ctx.names.pressure).string();
  for (const Output& output : outputs) {
    const auto path = resolveName(baseDir, *output.name);
    // An empty output name fails like a file that cannot be opened. fail then calls closeRunFiles,
    // which covers the input already opened.
    if (output.name->empty() || !output.file->open(path.string())) return fail(*output.name, output.what);
    std::error_code ec;
    *output.full = std::filesystem::absolute(path, ec);
  }
  return true;
}

void checkRunFilesWritten(const RunContext& ctx, RunOutcome& outcome) {
  struct Output {
    const TextFile* file;
    const char* what;
  };
  const Output outputs[] = {{&ctx.report, "output report"}, {&ctx.plot, "plot-data file"}, {&ctx.monitor, "monitor file"}};
  for (const Output& output : outputs) {
    if (!output.file->failed()) continue;
    const std::string message = std::string("the ") + output.what + " '" + output.file->path() +
                                "' is incomplete: " + output.file->failure();
    sayError(ctx, message);
    // Every failed output is said to the sink. The outcome's message is set only by the first
    // failed output, and is left alone if the outcome was already WriteFailed on entry.
    if (outcome.status != RunStatus::WriteFailed) {
      outcome.status = RunStatus::WriteFailed;
      outcome.message = message;
    }
  }
}

}  // namespace quendo
