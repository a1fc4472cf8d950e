// Shared helpers: number text, values with their defaults, inheritance.
#include <charconv>
#include <cmath>

#include "internal.hpp"

namespace quendo::model::detail {

// Walks up the path, cutting at its last '.' or '[', until a position is found:
// "stages[2].wall.width" tries itself, "stages[2].wall", "stages[2]", then "stages"; when none is
// recorded, the line and column are 0.
Diagnostic placed(const Positions& positions, const std::string& file, const std::string& path,
                  const std::string& message) {
  std::string probe = path;
  while (true) {
    if (const auto it = positions.find(probe); it != positions.end()) {
      return Diagnostic{file, it->second.first, it->second.second, path, message};
    }
    const std::size_t cut = probe.find_last_of(".[");
    if (cut == std::string::npos || cut == 0) return Diagnostic{file, 0, 0, path, message};
    probe.resize(cut);
  }
}

std::string shortest(double value) {
  char buffer[64];
  // to_chars without a format gives the shortest text that reads back to the same double, for
  // example 0.1 rather than 0.1000000000000000055; a conversion error yields "0".
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

// The defaults of the key table are plain literals; they are read without
// the JSON parser, which would otherwise run for every value not given.
Json defaultOf(std::string_view text) {
  if (text == "0") return Json(0);
  if (text == "1") return Json(1);
  if (text == "false") return Json(false);
  if (text == "true") return Json(true);
  if (text == "[]") return Json::array();
  // A quoted default without a backslash is taken between its quotes; any other text goes through
  // the full parser.
  if (text.size() >= 2 && text.front() == '"' && text.find('\\') == std::string_view::npos) {
    return Json(std::string(text.substr(1, text.size() - 2)));
  }
  return Json::parse(text);
}

// A written value wins, even a JSON null; otherwise the key's default is used, and a key without a
// default gives null, which every typed reader below turns into 0, false or an empty string.
Json valueOf(const Json& table, std::span<const KeySpec> keys, std::string_view name) {
  if (table.is_object()) {
    const auto it = table.find(name);
    if (it != table.end()) return *it;
  }
  const KeySpec* key = findKey(keys, name);
  if (key != nullptr && !key->defaultValue.empty()) return defaultOf(key->defaultValue);
  return Json();
}

double numberOf(const Json& table, std::span<const KeySpec> keys, std::string_view name) {
  const Json v = valueOf(table, keys, name);
  return v.is_number() ? v.get<double>() : 0.0;
}

int integerOf(const Json& table, std::span<const KeySpec> keys, std::string_view name) {
  const Json v = valueOf(table, keys, name);
  return v.is_number_integer() ? v.get<int>() : 0;
}

bool booleanOf(const Json& table, std::span<const KeySpec> keys, std::string_view name) {
  const Json v = valueOf(table, keys, name);
  return v.is_boolean() && v.get<bool>();
}

std::string textOf(const Json& table, std::span<const KeySpec> keys, std::string_view name) {
  const Json v = valueOf(table, keys, name);
  return v.is_string() ? v.get<std::string>() : std::string();
}

// Integer codes are returned as written, a string is mapped through the key's choice words, and
// anything else gives 0.
int codeOfValue(const Json& table, std::span<const KeySpec> keys, std::string_view name) {
  const Json v = valueOf(table, keys, name);
  if (v.is_number_integer()) return v.get<int>();
  int code = 0;
  const KeySpec* key = findKey(keys, name);
  if (key != nullptr && v.is_string()) codeOf(*key, v.get<std::string>(), code);
  return code;
}

std::span<const KeySpec> childrenOf(std::span<const KeySpec> keys, std::string_view name) {
  const KeySpec* key = findKey(keys, name);
  return key != nullptr ? key->children : std::span<const KeySpec>{};
}

// Later stages replace whole top-level keys: if stage 0 gives wall and soil and stage 1 gives
// soil, stage 1 keeps stage 0's wall with its own soil, because a repeated group is not merged.
Json effectiveStage(const Json& model, std::size_t i) {
  const Json& stages = model.at("stages");
  Json stage = Json::object();
  for (std::size_t k = 0; k <= i && k < stages.size(); ++k) {
    for (const auto& [key, value] : stages[k].items()) stage[key] = value;
    // The end-of-problem record belongs to its own stage only.
    if (k < i) stage.erase("end_record");
  }
  return stage;
}

void inheritInto(Json& effective, const Json& stage) {
  // end_record is dropped before the merge, so it survives only when this stage writes one; calls
  // must follow the stage order to match effectiveStage.
  effective.erase("end_record");
  for (const auto& [key, value] : stage.items()) effective[key] = value;
}

std::string stagePath(std::size_t i) { return "stages[" + std::to_string(i) + "]"; }

}  // namespace quendo::model::detail
