#include "engine/run_lock.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <cerrno>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace quendo {

#if defined(__unix__) || defined(__APPLE__)

// The lock is taken on the directory itself, so no lock file is left behind.
// flock locks belong to the open file description: a second run in the same
// process opens the directory again and is refused like one in another process.
RunDirectoryLock::RunDirectoryLock(const std::filesystem::path& directory) {
  fd_ = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    // A directory that cannot be opened cannot be shared either; reading
    // NAMES.dat from it will say what is wrong.
    held_ = true;
    return;
  }
  // Only a lock held elsewhere refuses the run; a file system without
  // locks lets it go on unprotected rather than not at all.
  held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

RunDirectoryLock::~RunDirectoryLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

#else

RunDirectoryLock::RunDirectoryLock(const std::filesystem::path&) : held_(true) {}
RunDirectoryLock::~RunDirectoryLock() = default;

#endif

}  // namespace quendo
