#include "output_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "quendo/analysis.hpp"
#include "run_host.hpp"

namespace fs = std::filesystem;

namespace quendo::app {

namespace {

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Every byte of `text` to `fd`. A short write (disk full, size limit) is
// continued until the system refuses with a reason.
int writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// The file a name finally denotes: symbolic links followed (relative ones
// from their own directory), so that the rename replaces the file and leaves
// the link. A loop of links is left to the write to report.
fs::path followLinks(fs::path path) {
  std::error_code ec;
  for (int depth = 0; depth < 40 && fs::is_symlink(path, ec); ++depth) {
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// Permissions for a new file: those of the file it replaces, else what the
// process would give a file it creates (0666 less the umask).
mode_t modeFor(const fs::path& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string failed(const std::string& target, int error) {
  return "cannot write '" + target + "': " + errnoText(error);
}

// A device or FIFO (/dev/stdout, a pipe) cannot be renamed over: written in place.
std::string writeInPlace(const std::string& target, const fs::path& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return failed(target, errno);
  int error = writeAll(fd, text);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error == 0 ? std::string() : failed(target, error);
}

}  // namespace

int checkFilesApart(const std::vector<RoleFile>& written, const std::vector<RoleFile>& kept) {
  for (std::size_t i = 0; i < written.size(); ++i) {
    const auto clash = [&](const RoleFile& other) {
      return fail("the " + written[i].role + " '" + written[i].path.string() + "' is the same file as the " +
                      other.role + " '" + other.path.string() + "'; give it another name (nothing was written)",
                  kExitFiles);
    };
    for (const RoleFile& other : kept) {
      if (sameFile(written[i].path, other.path)) return clash(other);
    }
    for (std::size_t k = 0; k < i; ++k) {
      if (sameFile(written[i].path, written[k].path)) return clash(written[k]);
    }
  }
  return kExitSolved;
}

std::string replaceFile(const std::string& target, std::string_view text) {
  const fs::path path = followLinks(fs::path(target));
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return failed(target, EISDIR);
  if (fs::exists(status) && !fs::is_regular_file(status)) return writeInPlace(target, path, text);

  const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // ".name.XXXXXX", built piece by piece: gcc 12 takes a literal prepended
  // to a temporary string for an overlapping copy (a false -Wrestrict).
  std::string hidden(".");
  hidden.append(path.filename().string()).append(".XXXXXX");
  std::string temporary = (directory / hidden).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return failed(target, errno);
  int error = ::fchmod(fd, modeFor(path)) == 0 ? 0 : errno;
  if (error == 0) error = writeAll(fd, text);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return failed(target, error);
  }
  return {};
}

int writeOutputFile(const std::string& target, std::string_view text) {
  if (target == "-") {
    const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    return ok ? kExitSolved : fail("cannot write to standard output", kExitWriteFailed);
  }
  const std::string reason = replaceFile(target, text);
  return reason.empty() ? kExitSolved : fail(reason, kExitWriteFailed);
}

}  // namespace quendo::app
