// Feeds arbitrary bytes to the engine as the input data file of a run. The
// examples seed it, among them walls on generated p-y curves, so mutations
// reach the soil data, the curve generation and the curve file.
//
// Every input must end with a report message through the normal closing of
// the run: no crash, no hang, no read out of bounds, no exception escaping
// into the host. The run directory is private to this process and reused for
// every input, so the fuzzer does not fill the disk.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "quendo/analysis.hpp"

namespace {

std::filesystem::path& runDirectory() {
  static std::filesystem::path directory;
  return directory;
}

void writeBytes(const std::filesystem::path& path, const char* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
}

void writeNamesFile(const std::filesystem::path& directory) {
  const std::string names =
      "1.0\n"
      "fuzz run\n"
      "fuzz\n"
      "1\n"
      "input.dat\n"
      "input.out\n"
      "input.plt\n"
      "input.mon\n"
      "input.pyc\n"
      "input.prs\n";
  writeBytes(directory / "NAMES.dat", names.data(), names.size());
}

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "input_fuzzer: %s\n", why.c_str());
  std::abort();
}

// What every run must come to, whatever its input: an internal error (a fault
// the input reached but no check caught) or a report without its closing line
// is a finding just as a crash is.
//
// The earth-pressure input and the soil property lookups of the curve
// generation have stops of their own (no soil layer at the excavation level,
// too many layers, a depth beyond a profile): input may reach them, and they
// end the run without the closing line.
void checkOutcome(const quendo::RunOutcome& outcome) {
  using quendo::RunStatus;
  if (outcome.status == RunStatus::Stopped) {
    if (readText(outcome.report).empty()) fail("a stop left an empty report");
    return;
  }
  if (outcome.status != RunStatus::Completed && outcome.status != RunStatus::InputError) {
    fail("run ended with status " + std::to_string(static_cast<int>(outcome.status)) + ": " + outcome.message);
  }
  if (readText(outcome.report).find("END OF ANALYSIS") == std::string::npos) {
    fail("the report has no END OF ANALYSIS");
  }
}

// Numbers that sit on the edges of the engine's tables and checks.
constexpr const char* kEdgeValues[] = {
    "0", "-1", "1", "2", "3", "4", "5", "9", "20", "21", "34", "35", "52", "53", "99", "100", "199", "200",
    "201", "409", "410", "0.0", "-0.0", "0.5", "1E-8", "1E300", "-1E300", "1E-300", "2147483647", "-2147483648",
    // soil types, friction angles and millimetre positions of the soil group,
    // the spacing ratios of separated elements, thin layers
    "6", "7", "8", "89.9", "90", "1000", "1.1", "3.1", "0.02", "0.01"};

bool isNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'E' || c == 'e';
}

// Start offsets and lengths of the blank- or comma-separated words that look
// like numbers.
std::vector<std::pair<std::size_t, std::size_t>> numberWords(const std::uint8_t* data, std::size_t size) {
  std::vector<std::pair<std::size_t, std::size_t>> words;
  std::size_t i = 0;
  while (i < size) {
    while (i < size && !isNumberChar(static_cast<char>(data[i]))) ++i;
    const std::size_t start = i;
    while (i < size && isNumberChar(static_cast<char>(data[i]))) ++i;
    if (i > start) words.emplace_back(start, i - start);
  }
  return words;
}

// A finished fuzzing process leaves nothing behind; after a finding the
// process aborts and the directory stays for a look.
void removeRunDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(runDirectory(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::path& directory = runDirectory();
  directory = std::filesystem::temp_directory_path() / ("quendo-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(directory);
  writeNamesFile(directory);
  std::atexit(removeRunDirectory);
  return 0;
}

// Byte mutations rarely turn one number of a valid input into another valid
// number, so half of the mutations replace a whole number by an edge value:
// the counts, stations and codes that steer the engine into its deep paths.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  std::minstd_rand random(seed);
  const auto words = numberWords(data, size);
  if (words.empty() || random() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  const auto [start, length] = words[random() % words.size()];
  const char* value = kEdgeValues[random() % std::size(kEdgeValues)];
  const std::size_t valueLength = std::strlen(value);
  if (size - length + valueLength > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memmove(data + start + valueLength, data + start + length, size - start - length);
  std::memcpy(data + start, value, valueLength);
  return size - length + valueLength;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& directory = runDirectory();
  writeBytes(directory / "input.dat", reinterpret_cast<const char*>(data), size);
  // A fresh analysis state for every input, so a finding reproduces on its own.
  checkOutcome(quendo::runAnalysis(directory));
  return 0;
}
