#pragma once
// Wall models a person can write: one TOML file per run, translated to the
// engine's input deck and back.
//
// A model holds the unit system and the construction stages; a stage after
// the first takes every group it does not give from the stage before. Values
// keep the units the engine reads (nothing is converted); choices are words
// ("generated", "sand") where the deck uses codes. docs/model-format.md is the
// reference of every key, docs/model.schema.json its machine form.
//
// Values cross this interface as JSON text, so a host (the Python package)
// needs no parser of its own. Include as "model.hpp" (target quendo_model).
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quendo::model {

// One fault or warning, placed as precisely as the source allows: the line
// and column of a model file, the line of a deck; 0 where unknown.
struct Diagnostic {
  std::string file;
  int line = 0;
  int column = 0;
  std::string keyPath;  // "stages[1].excavation_depth"; empty for a fault of the whole file
  std::string message;
  // "file:line:col: key.path: message", leaving out the parts that are unknown.
  std::string text() const;
};

// Every fault found, not only the first; what() joins their texts, one a line.
class ModelError : public std::runtime_error {
 public:
  explicit ModelError(std::vector<Diagnostic> diagnostics);
  std::vector<Diagnostic> diagnostics;
};

class Model {
 public:
  Model();
  ~Model();
  Model(const Model&);
  Model& operator=(const Model&);
  Model(Model&&) noexcept;
  Model& operator=(Model&&) noexcept;

  // A .toml model or a .dat deck (any other extension is read as a deck).
  static Model load(const std::filesystem::path& path);
  static Model fromToml(std::string_view text, std::string sourceName);
  static Model fromDeck(std::string_view text, std::string sourceName);

  std::string toToml() const;
  std::string toDeck() const;
  // The whole model as JSON, the same keys as the TOML.
  std::string toJson() const;

  // JSON text of the value at a key path ("units", "stages[1].excavation_depth",
  // "stages[0].layers[2].top.unit_weight"). A stage key the stage inherits
  // gives the inherited value. Unknown paths throw ModelError.
  std::string get(std::string_view keyPath) const;
  // Sets the value at a key path from JSON text, writing it into that stage
  // (a group the stage inherited becomes its own first). The whole model is
  // checked; on a fault ModelError is thrown and the model is left unchanged.
  void set(std::string_view keyPath, std::string_view jsonValue);

  // Plausibility warnings: things the engine accepts but that are most
  // likely not meant (a wall height that is not N increments, soil layers
  // ending above the toe, an excavation depth the earth pressure ignores).
  std::vector<Diagnostic> warnings() const;

  // Name of the file or text the model was read from.
  const std::string& sourceName() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The JSON Schema (2020-12) of model files: every key with its type, unit,
// range, default and meaning (docs/model.schema.json holds a copy).
std::string schemaJson();

}  // namespace quendo::model
