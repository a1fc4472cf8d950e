#pragma once
#include <filesystem>
#include <string>

#include "core/run_context.hpp"

namespace quendo {

struct NamesFileResult {
  bool usable = false;   // the first four records were read
  std::string problem;   // why not
};

// Reads NAMES.dat. Records 1 to 4 must be readable; a file that ends among
// records 5 to 10 says the short-file message to `sink` and keeps the names
// read so far (the others keep their earlier values).
NamesFileResult readNamesFile(NamesRecord& names, const std::filesystem::path& path, const MessageSink& sink);

}  // namespace quendo
