#pragma once
// The files the command writes besides the engine's own (the JSON, the HTML
// page, the run record): kept apart from the run's files, and replaced only
// by a complete new version.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quendo::app {

// A file and the role it plays, for messages ("the JSON file", "the output report").
struct RoleFile {
  std::filesystem::path path;
  std::string role;
};

// Refuses a set of files in which a file the command would write is the same
// file (links included) as one it must keep, or as another file it writes.
// Returns kExitSolved, or kExitFiles with the reason on stderr. Call it before
// anything is written.
int checkFilesApart(const std::vector<RoleFile>& written, const std::vector<RoleFile>& kept);

// Writes `text` to the file `target` and returns an empty string, or the
// reason it could not ("cannot write 'x': No space left on device"), printing
// nothing: the one way the command and the Python package put a file of their
// own (an output, NAMES.dat, a deck) on disk. A regular file is written under
// a new name in its directory and renamed over the old one once every byte is
// written and the file closed, so a failed write leaves the previous file as
// it was and a run reading the file meanwhile never sees half of it; a
// symbolic link is followed and its target replaced. A device or FIFO is
// written in place.
std::string replaceFile(const std::string& target, std::string_view text);

// Writes `text` to `target` ("-": standard output) as replaceFile does. A regular file is written
// under a new name in its directory and renamed over the old one once every
// byte is written and the file closed, so a failed write leaves the previous file as it was; a
// symbolic link is followed and its target replaced. A device or FIFO is
// written in place. Returns kExitSolved, or kExitWriteFailed with the reason
// on stderr.
int writeOutputFile(const std::string& target, std::string_view text);

}  // namespace quendo::app
