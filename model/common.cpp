// Shared helpers: number text, values with their defaults, inheritance.
#include <charconv>
#include <cmath>

#include "internal.hpp"

namespace quendo::model::detail {

std::string shortest(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

Json valueOf(const Json& table, std::span<const KeySpec> keys, std::string_view name) {
  if (table.is_object()) {
    const auto it = table.find(name);
    if (it != table.end()) return *it;
  }
  const KeySpec* key = findKey(keys, name);
  if (key != nullptr && !key->defaultValue.empty()) return Json::parse(key->defaultValue);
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

std::string stagePath(std::size_t i) { return "stages[" + std::to_string(i) + "]"; }

}  // namespace quendo::model::detail
