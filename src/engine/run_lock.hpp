#pragma once
// An advisory lock on a run directory for the length of a run: two runs that
// write the same NAMES.dat and the same output files would interleave them.
#include <filesystem>

namespace quendo {

class RunDirectoryLock {
 public:
  // Tries to take the lock without waiting; `held()` says whether it was had.
  explicit RunDirectoryLock(const std::filesystem::path& directory);
  ~RunDirectoryLock();
  RunDirectoryLock(const RunDirectoryLock&) = delete;
  RunDirectoryLock& operator=(const RunDirectoryLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace quendo
