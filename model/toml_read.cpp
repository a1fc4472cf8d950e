// TOML text to the model tree, with the line and column of every key, so
// that each fault found later can be placed in the file.
#define TOML_EXCEPTIONS 1
#include <toml++/toml.h>

#include "internal.hpp"

namespace quendo::model::detail {
namespace {

// Walks the toml++ tree into Json. It records a line and column under each dotted key path and
// gathers every unsupported value into faults instead of stopping at the first, so one read
// reports them all.
struct Converter {
  const std::string& file;
  Positions& positions;
  std::vector<Diagnostic>& faults;

  // A later call for the same path overwrites the earlier place.
  void place(const std::string& path, const toml::node& node) {
    const auto& where = node.source().begin;
    positions[path] = {static_cast<int>(where.line), static_cast<int>(where.column)};
  }

  Json convert(const toml::node& node, const std::string& path) {
    place(path, node);
    if (const toml::table* t = node.as_table()) {
      Json out = Json::object();
      for (const auto& [key, value] : *t) {
        const std::string name(key.str());
        // Top-level keys stand alone ("a"), nested ones are dotted ("a.b"), and array elements add
        // an index, e.g. "stages[0].x".
        const std::string child = path.empty() ? name : path + "." + name;
        // The key's own place is where its name stands.
        out[name] = convert(value, child);
        const auto& where = key.source().begin;
        // This runs after the value was converted and placed, so the key's own position overwrites
        // the value's. A key with no source line (0) keeps the value's place.
        if (where.line > 0) positions[child] = {static_cast<int>(where.line), static_cast<int>(where.column)};
      }
      return out;
    }
    if (const toml::array* a = node.as_array()) {
      Json out = Json::array();
      std::size_t i = 0;
      for (const toml::node& element : *a) out.push_back(convert(element, path + "[" + std::to_string(i++) + "]"));
      return out;
    }
    if (const auto* v = node.as_integer()) return Json(v->get());
    if (const auto* v = node.as_floating_point()) return Json(v->get());
    if (const auto* v = node.as_boolean()) return Json(v->get());
    if (const auto* v = node.as_string()) return Json(v->get());
    // Dates and times are the only TOML values left here: each becomes a fault and a null in the
    // tree.
    const auto& where = node.source().begin;
    faults.push_back(Diagnostic{file, static_cast<int>(where.line), static_cast<int>(where.column), path,
                                "a date or time is not a value of a model"});
    return Json();
  }
};

}  // namespace

Json parseToml(std::string_view text, const std::string& name, Positions& positions) {
  toml::table table;
  try {
    // With TOML_EXCEPTIONS set, a syntax error throws parse_error. It becomes a ModelError with a
    // single diagnostic and an empty key path.
    table = toml::parse(text, name);
  } catch (const toml::parse_error& e) {
    const auto& where = e.source().begin;
    throw ModelError({Diagnostic{name, static_cast<int>(where.line), static_cast<int>(where.column), "",
                                 "syntax error: " + std::string(e.description())}});
  }
  std::vector<Diagnostic> faults;
  Converter converter{name, positions, faults};
  Json model = converter.convert(table, "");
  // Faults are thrown together only after the whole tree was walked; positions is filled for every
  // node visited even then.
  if (!faults.empty()) throw ModelError(std::move(faults));
  return model;
}

}  // namespace quendo::model::detail
