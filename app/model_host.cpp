#include "model_host.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "quendo/analysis.hpp"
#include "output_files.hpp"
#include "run_host.hpp"
#include "run_record.hpp"

namespace fs = std::filesystem;

namespace quendo::app {

namespace {

void printDiagnostics(const std::vector<model::Diagnostic>& diagnostics, const char* kind) {
  for (const model::Diagnostic& d : diagnostics) std::fprintf(stderr, "quendo: %s%s\n", kind, d.text().c_str());
}

bool readWhole(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Reads a model or a deck; faults go to stderr.
int loadModel(const fs::path& input, const std::string& name, model::Model& m) {
  std::string text;
  if (!readWhole(input, text)) return fail("cannot read the input file '" + name + "'", kExitFiles);
  try {
    m = isModelFile(input) ? model::Model::fromToml(text, name) : model::Model::fromDeck(text, name);
  } catch (const model::ModelError& e) {
    printDiagnostics(e.diagnostics, "");
    return kExitInputError;
  }
  return kExitSolved;
}

// The engine's own judgement of a deck: it is run in a scratch directory
// (milliseconds), and a deck it refuses as input is refused with the messages
// it gives, word for word. A second reading of the rules here could only
// drift from the engine's.
int engineAcceptsDeck(const std::string& inputArg) {
  std::error_code ec;
  std::string scratchName = (fs::temp_directory_path(ec) / "quendo-convert-XXXXXX").string();
  if (ec || mkdtemp(scratchName.data()) == nullptr) return fail("cannot create a scratch directory", kExitFiles);
  const fs::path scratch(scratchName);
  fs::path input, runDir;
  int status = prepareRunDirectory(inputArg, (scratch / "run").string(), input, runDir);
  if (status == kExitSolved) {
    std::vector<Message> errors;
    const RunOutcome outcome = runAnalysis(runDir, {}, [&](const Message& m) {
      if (m.kind == MessageKind::Error) errors.push_back(m);
    });
    if (outcome.status == RunStatus::InputError) {
      for (const Message& m : errors) std::fprintf(stderr, "%s\n", m.text.c_str());
      if (errors.empty()) std::fprintf(stderr, "quendo: input error: %s\n", outcome.message.c_str());
      status = kExitInputError;
    } else if (outcome.status == RunStatus::FilesNotOpened) {
      status = fail("cannot read the input file '" + inputArg + "'", kExitFiles);
    }
  }
  fs::remove_all(scratch, ec);
  return status;
}

// A file of the deck's name in the run directory is replaced only when it is
// the deck an earlier run of a model wrote there (its run record names a model
// file) or already holds the same text: a deck of the user's own, say beside
// the model when the run directory is the model's folder, is never overwritten.
bool mayReplaceDeck(const fs::path& runDir, const std::string& stem, const fs::path& deck, const std::string& text) {
  if (std::string old; readWhole(deck, old) && old == text) return true;
  RunRecord record;
  std::string problem;
  if (!readRunRecord(runRecordPath(runDir, stem), record, problem)) return false;
  const fs::path recorded = record.results.value("input", std::string());
  return recorded.extension() == ".toml";
}

}  // namespace

bool isModelFile(const fs::path& path) { return path.extension() == ".toml"; }

int writeModelDeck(const std::string& inputArg, const std::string& runDirArg, fs::path& deck,
                   std::vector<model::Diagnostic>& warnings) {
  std::error_code ec;
  const fs::path input = fs::absolute(inputArg, ec);
  if (ec || !fs::is_regular_file(input, ec)) return fail("cannot read the input file '" + inputArg + "'", kExitFiles);
  model::Model m;
  if (const int status = loadModel(input, inputArg, m); status != kExitSolved) return status;
  warnings = m.warnings();
  printDiagnostics(warnings, "warning: ");
  const std::string stem = input.stem().string();
  const fs::path runDir = runDirArg.empty() ? input.parent_path() / stem : fs::absolute(runDirArg, ec);
  if (fs::is_regular_file(runDir, ec)) {
    return fail("the run directory '" + runDir.string() + "' is a file; give another with -o DIR", kExitFiles);
  }
  fs::create_directories(runDir, ec);
  if (ec) return fail("cannot create the run directory '" + runDir.string() + "': " + ec.message(), kExitFiles);
  deck = runDir / (stem + ".dat");
  const std::string text = m.toDeck();
  if (fs::exists(deck, ec) && !mayReplaceDeck(runDir, stem, deck, text)) {
    return fail("the run directory already holds '" + deck.string() +
                    "', which is not a deck written from a model; give another run directory with -o DIR",
                kExitFiles);
  }
  if (const int code = writeOutputFile(deck.string(), text); code != kExitSolved) return code;
  return kExitSolved;
}

int convertCommand(const std::string& inputArg, const std::string& outputArg) {
  std::error_code ec;
  const fs::path input = fs::absolute(inputArg, ec);
  if (ec || !fs::is_regular_file(input, ec)) return fail("cannot read the input file '" + inputArg + "'", kExitFiles);
  const fs::path output = fs::absolute(outputArg, ec);
  if (!ec && fs::exists(output) && fs::equivalent(input, output, ec)) {
    return fail("the output '" + outputArg + "' is the input file", kExitFiles);
  }
  if (!isModelFile(input)) {
    if (const int status = engineAcceptsDeck(inputArg); status != kExitSolved) return status;
  }
  model::Model m;
  if (const int status = loadModel(input, inputArg, m); status != kExitSolved) return status;
  printDiagnostics(m.warnings(), "warning: ");
  const std::string text = isModelFile(output) ? m.toToml() : m.toDeck();
  return writeOutputFile(outputArg, text);
}

}  // namespace quendo::app
