// The JSON Schema (2020-12) of model files, written from the key table so
// that the schema, the checks and the documentation cannot drift apart.
#include "internal.hpp"

namespace quendo::model {
namespace {

using detail::Json;

// An empty English name means the key has no unit, and callers test for the empty result. When the
// English and SI names are the same text it is given once; otherwise English "a" with SI "b" gives
// "a (English), b (SI)".
std::string unitText(const Unit& u) {
  if (u.english.empty()) return {};
  return u.english == u.si ? std::string(u.english)
                           : std::string(u.english) + " (English), " + std::string(u.si) + " (SI)";
}

// Declared ahead because tableSchema and schemaOf call each other: a Group or GroupList key's
// children go back through tableSchema.
Json schemaOf(const KeySpec& key);

// Builds a closed object schema, so a key missing from the table is rejected. With stage set, no
// "required" list is written at all; schemaJson puts the stage's required keys on the first stage
// only, through prefixItems.
Json tableSchema(std::span<const KeySpec> keys, bool stage) {
  Json s = {{"type", "object"}, {"additionalProperties", false}};
  Json properties = Json::object();
  Json required = Json::array();
  for (const KeySpec& key : keys) {
    properties[std::string(key.name)] = schemaOf(key);
    // The required keys of a stage are required of the first stage only;
    // later stages inherit them.
    if (key.required && !stage) required.push_back(std::string(key.name));
  }
  s["properties"] = properties;
  // With no required key the "required" member is left out rather than written as an empty array.
  if (!required.empty()) s["required"] = required;
  return s;
}

Json schemaOf(const KeySpec& key) {
  Json s = Json::object();
  std::string description(key.description);
  const std::string unit = unitText(key.unit);
  if (!unit.empty()) description += ". Unit: " + unit;
  switch (key.type) {
    case KeyType::Number: s["type"] = "number"; break;
    case KeyType::Integer: s["type"] = "integer"; break;
    case KeyType::Boolean: s["type"] = "boolean"; break;
    case KeyType::Text:
      s["type"] = "string";
      if (key.maxLength >= 0) s["maxLength"] = key.maxLength;
      break;
    case KeyType::Choice: {
      Json words = Json::array();
      for (const Choice& c : key.choices) words.push_back(std::string(c.word));
      // A choice takes either one of its listed words or any integer.
      s["anyOf"] = Json::array({{{"enum", words}}, {{"type", "integer"}, {"description", "the deck's code"}}});
      // For the key named "units", the whole schema is replaced by the word list alone, so no
      // integer code is accepted.
      if (key.name == "units") s = {{"enum", words}};
      break;
    }
    // A Group replaces s with the nested table schema; the steps below then add the default, unit
    // and description to that object.
    case KeyType::Group: s = tableSchema(key.children, false); break;
    case KeyType::GroupList:
      s["type"] = "array";
      // Every stage entry points to the one shared "#/$defs/stage" definition built in schemaJson;
      // other group lists carry their table schema inline.
      s["items"] = key.name == "stages" ? Json{{"$ref", "#/$defs/stage"}} : tableSchema(key.children, false);
      break;
    case KeyType::Tuples:
      s["type"] = "array";
      // Each entry is an array of exactly key.tuple numbers, and its description lists the names
      // of its positions.
      s["items"] = {{"type", "array"},
                    {"items", {{"type", "number"}}},
                    {"minItems", key.tuple},
                    {"maxItems", key.tuple},
                    {"description", "[" + std::string(key.tupleNames) + "]"}};
      break;
  }
  if (key.type == KeyType::Number || key.type == KeyType::Integer) {
    // A bound at or beyond ±kNoLimit writes no keyword; the exclusive flags choose between the
    // strict and the inclusive form.
    if (key.min > -kNoLimit) s[key.minExclusive ? "exclusiveMinimum" : "minimum"] = key.min;
    if (key.max < kNoLimit) s[key.maxExclusive ? "exclusiveMaximum" : "maximum"] = key.max;
  }
  if (key.type == KeyType::GroupList || key.type == KeyType::Tuples) {
    // A minItems of 0 and a negative maxItems mean that side has no limit.
    if (key.minItems > 0) s["minItems"] = key.minItems;
    if (key.maxItems >= 0) s["maxItems"] = key.maxItems;
  }
  // The default is held as JSON text and parsed, so it appears in the schema with its JSON type
  // rather than as a string.
  if (!key.defaultValue.empty()) s["default"] = Json::parse(key.defaultValue);
  if (!unit.empty()) s["x-unit"] = {{"English", key.unit.english}, {"SI", key.unit.si}};
  if (key.variant != Variant::Any) {
    description += key.variant == Variant::Elastic ? " (elastic sections)" : " (nonlinear sections)";
  }
  // The description is set last, so it carries the unit and variant suffixes and also lands on the
  // object that replaced s for a Group.
  s["description"] = description;
  return s;
}

}  // namespace

std::string schemaJson() {
  Json s = {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
            {"$id", "https://quendo.invalid/model.schema.json"},
            {"title", "QUENDO wall model"},
            {"description", "A model file (TOML) of QUENDO: the unit system and the construction stages of one "
                            "run. See docs/model-format.md."}};
  const Json top = tableSchema(modelKeys(), false);
  // The model table's members are copied one by one into the root object, so the root stays the
  // model table's schema and keeps the header members set above.
  for (const auto& [k, v] : top.items()) s[k] = v;
  Json stage = tableSchema(stageKeys(), true);
  stage["description"] = "One problem (construction stage); a stage after the first takes every key it does not "
                         "give from the stage before";
  s["$defs"] = {{"stage", stage}};
  // The first stage gives what every later one may inherit.
  Json required = Json::array();
  for (const KeySpec& key : stageKeys())
    if (key.required) required.push_back(std::string(key.name));
  // prefixItems applies only to the first array element. It adds the stage's required list there;
  // later stages are checked by "items" alone, where nothing is required.
  s["properties"]["stages"]["prefixItems"] = Json::array({{{"$ref", "#/$defs/stage"}, {"required", required}}});
  // Indented by two spaces, with a closing newline.
  return s.dump(2) + "\n";
}

}  // namespace quendo::model
