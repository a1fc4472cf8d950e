#pragma once
// What the parts of the model layer share: the model held as JSON (the same
// tree as the TOML), the places of its keys in the source file, and the
// translations.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "keys.hpp"
#include "model.hpp"

namespace quendo::model::detail {

using Json = nlohmann::ordered_json;

// Line and column (1-based) of each key path in the source file.
using Positions = std::map<std::string, std::pair<int, int>, std::less<>>;

// Shortest text that reads back to the same double.
std::string shortest(double value);

// A default of the key table as a value.
Json defaultOf(std::string_view text);

// The value of a key in a table, or its default from the key table (null
// when it has neither).
Json valueOf(const Json& table, std::span<const KeySpec> keys, std::string_view name);
double numberOf(const Json& table, std::span<const KeySpec> keys, std::string_view name);
int integerOf(const Json& table, std::span<const KeySpec> keys, std::string_view name);
bool booleanOf(const Json& table, std::span<const KeySpec> keys, std::string_view name);
std::string textOf(const Json& table, std::span<const KeySpec> keys, std::string_view name);
// A choice as its code: the word's code, or the integer given.
int codeOfValue(const Json& table, std::span<const KeySpec> keys, std::string_view name);
std::span<const KeySpec> childrenOf(std::span<const KeySpec> keys, std::string_view name);

// Stage i with every group it inherits filled in.
Json effectiveStage(const Json& model, std::size_t i);

// The next stage's effective values from the one before: `effective` holds
// stage i-1 with its inheritance and becomes stage i (cheaper than
// effectiveStage for a walk over all stages).
void inheritInto(Json& effective, const Json& stage);

// Translations. The model given to writeDeck has been checked.
std::string writeDeck(const Json& model);
std::string writeToml(const Json& model);
// Throws ModelError with the engine's own message on a fault of the deck.
Json readDeck(std::string_view text, const std::string& name);
// Throws ModelError on a syntax error.
Json parseToml(std::string_view text, const std::string& name, Positions& positions);

// Every fault of the model, placed by the positions when known.
std::vector<Diagnostic> check(const Json& model, const std::string& file, const Positions& positions);
std::vector<Diagnostic> plausibility(const Json& model, const std::string& file, const Positions& positions);

// A diagnostic at `path`, placed at the key or, when the key has no known
// place (a value inherited or defaulted), at the nearest table around it.
Diagnostic placed(const Positions& positions, const std::string& file, const std::string& path,
                  const std::string& message);

// Key path of stage i, "stages[i]".
std::string stagePath(std::size_t i);

}  // namespace quendo::model::detail
