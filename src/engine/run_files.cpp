#include "engine/run_files.hpp"

#include <string>
#include <system_error>

#include "core/diagnostics.hpp"

namespace quendo {

namespace {

void sayError(const RunContext& ctx, const std::string& message) { say(ctx.sink, MessageKind::Error, "quendo: " + message); }

// The file a name leads to, symbolic links followed even where the file
// they end at does not exist yet: two links to one missing file are one
// file as soon as the first is written. Directories on the way are resolved
// as far as they exist; a chain of links is followed for at most 40 links
// (the system's own limit), so a loop of links ends.
std::filesystem::path followLinks(const std::filesystem::path& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path path = fs::absolute(name, ec);
  if (ec) return name.lexically_normal();
  for (int link = 0; link < 40; ++link) {
    fs::path parent = fs::weakly_canonical(path.parent_path(), ec);
    if (ec) parent = path.parent_path().lexically_normal();
    path = parent / path.filename();
    if (!fs::is_symlink(fs::symlink_status(path, ec)) || ec) break;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : parent / target;
  }
  return path.lexically_normal();
}

}  // namespace

// Where both names exist, the file system decides (hard and symbolic links
// included); otherwise the full paths are compared once every symbolic link
// on the way is followed (a relative name is taken from the current
// directory first), so two links to one file not yet written are one file.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec)) {
    const bool same = std::filesystem::equivalent(a, b, ec);
    if (!ec) return same;
  }
  return followLinks(a) == followLinks(b);
}

std::filesystem::path resolveName(const std::filesystem::path& baseDir, const std::string& name) {
  std::filesystem::path path(name);
  return path.is_relative() ? baseDir / path : path;
}

bool checkDistinctFiles(const RunContext& ctx, const std::filesystem::path& baseDir, RunOutcome& outcome) {
  struct Role {
    const std::string* name;  // as given in NAMES.dat; empty names take no part
    const char* what;
    bool written;
  };
  const std::string namesFile = "NAMES.dat";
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
  const auto fail = [&](const std::string& name, const std::string& what, const std::string& why = {}) {
    outcome.status = RunStatus::FilesNotOpened;
    outcome.filesNotOpened.push_back(name);
    outcome.message = "cannot open the " + what + " '" + name + "'" + (why.empty() ? "" : ": " + why);
    sayError(ctx, outcome.message);
    closeRunFiles(ctx);
    return false;
  };
  if (ctx.names.input.empty() || !ctx.input.open(resolveName(baseDir, ctx.names.input).string())) {
    // The reader says why: a missing file, a device or FIFO, a file too large.
    return fail(ctx.names.input, "input data file", ctx.input.openFailure());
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
  ctx.pressurePath = resolveName(baseDir, ctx.names.pressure).string();
  for (const Output& output : outputs) {
    const auto path = resolveName(baseDir, *output.name);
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
    if (outcome.status != RunStatus::WriteFailed) {
      outcome.status = RunStatus::WriteFailed;
      outcome.message = message;
    }
  }
}

}  // namespace quendo
