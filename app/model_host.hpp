#pragma once
// The command's side of model files: running a .toml model (its deck is
// written into the run directory and kept there, so the run can be repeated
// with the engine alone) and converting between models and decks.
#include <filesystem>
#include <string>
#include <vector>

#include "model.hpp"

namespace quendo::app {

// True for a model file (by its extension).
bool isModelFile(const std::filesystem::path& path);

// Reads and checks the model `inputArg`, prints its warnings, and writes its
// deck into the run directory (`runDirArg`, or beside the model and named
// after it, as for a deck), as <name>.dat. On a fault of the model every
// diagnostic goes to stderr and nothing is written. Returns kExitSolved or
// the exit status of the failure.
int writeModelDeck(const std::string& inputArg, const std::string& runDirArg, std::filesystem::path& deck,
                   std::vector<model::Diagnostic>& warnings);

// quendo convert IN -o OUT: the direction by the extensions (.toml for a
// model, anything else a deck). A deck the engine refuses is refused with
// the engine's own message.
int convertCommand(const std::string& inputArg, const std::string& outputArg);

}  // namespace quendo::app
