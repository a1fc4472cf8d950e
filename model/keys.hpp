#pragma once
// The keys of a model file, described once: their type, unit, range,
// default and meaning. Checking a model, writing its schema and naming keys
// in messages all read this one table.
#include <quendo/soil_type.hpp>

#include <limits>
#include <span>
#include <string_view>

namespace quendo::model {

enum class KeyType {
  Number,     // a real value (an integer is taken as the real it names)
  Integer,
  Boolean,
  Text,
  Choice,     // a word of `choices`, or the engine's integer code for a value without a word
  Group,      // a table of `children`
  GroupList,  // an array of tables of `children`
  Tuples,     // an array of arrays of `tuple` numbers ("points = [[y, p], ...]")
};

// Which cross sections a key belongs to (all other tables: Any).
enum class Variant { Any, Elastic, Nonlinear };

struct Choice {
  std::string_view word;
  int code;
};

// Units of a key in the two unit systems; empty for numbers without unit.
struct Unit {
  std::string_view english;
  std::string_view si;
};

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();

struct KeySpec {
  std::string_view name;
  KeyType type;
  std::string_view description;
  Unit unit{};
  double min = -kNoLimit;  // inclusive unless minExclusive
  double max = kNoLimit;   // inclusive unless maxExclusive
  bool minExclusive = false;
  bool maxExclusive = false;
  std::span<const Choice> choices{};
  std::span<const KeySpec> children{};
  int tuple = 0;                     // Tuples: numbers per entry
  std::string_view tupleNames{};     // Tuples: what the numbers are, "y, p"
  int minItems = 0;                  // GroupList, Tuples
  int maxItems = -1;                 // GroupList, Tuples; -1 no limit
  std::string_view defaultValue{};   // JSON text of the default; empty: none (given or required)
  bool required = false;             // in its group (for a stage: in the first stage)
  Variant variant = Variant::Any;
  int maxLength = -1;                // Text
};

// The top level of a model: units and stages.
// The key of a soil layer's sixth value: "rqd" for the soil types whose sixth
// value is a rock parameter, "k_active" for the soils and for a code no soil
// type has.
std::string_view sixthValueKey(int soilTypeCode);

std::span<const KeySpec> modelKeys();
// The keys of one stage.
std::span<const KeySpec> stageKeys();

const KeySpec* findKey(std::span<const KeySpec> keys, std::string_view name);
// The word of a choice code, or empty when the code has none.
std::string_view wordOf(const KeySpec& key, int code);
// The code of a choice word; false when the word is not one of the key's.
bool codeOf(const KeySpec& key, std::string_view word, int& code);

// The valid key nearest to a misspelt one (edit distance), or empty.
std::string_view nearestKey(std::span<const KeySpec> keys, std::string_view name);

}  // namespace quendo::model
