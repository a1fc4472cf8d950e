// The model API: loading, translating, and reading and changing values by
// key path, with the whole model checked after every change.
#include <fstream>
#include <sstream>

#include "internal.hpp"

namespace quendo::model {

using detail::Json;

std::string Diagnostic::text() const {
  std::string out = file;
  if (line > 0) out += ":" + std::to_string(line);
  if (line > 0 && column > 0) out += ":" + std::to_string(column);
  if (!keyPath.empty()) out += (out.empty() ? "" : ": ") + keyPath;
  return out + (out.empty() ? "" : ": ") + message;
}

namespace {
// One diagnostic text per line with no trailing newline; an empty list gives an empty string.
std::string joined(const std::vector<Diagnostic>& diagnostics) {
  std::string out;
  for (const Diagnostic& d : diagnostics) out += (out.empty() ? "" : "\n") + d.text();
  return out;
}
}  // namespace

// The base class is initialised before the member, so joined reads d before it is moved into
// diagnostics.
ModelError::ModelError(std::vector<Diagnostic> d) : std::runtime_error(joined(d)), diagnostics(std::move(d)) {}

// doc is the model as JSON. positions is filled only by the TOML parser and is cleared after any
// set, so only a TOML model that has not been changed places its diagnostics at lines and columns.
struct Model::Impl {
  Json doc = Json::object();
  std::string source;
  detail::Positions positions;
};

Model::Model() : impl_(std::make_unique<Impl>()) {}
Model::~Model() = default;
// Copies get their own Impl, so two models never share a document. A moved-from Model holds no
// Impl and may only be assigned to or destroyed.
Model::Model(const Model& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Model& Model::operator=(const Model& other) {
  if (this != &other) impl_ = std::make_unique<Impl>(*other.impl_);
  return *this;
}
Model::Model(Model&&) noexcept = default;
Model& Model::operator=(Model&&) noexcept = default;

namespace {

// Numbers of real-valued keys held as reals, whether the file wrote 12 or 12.0.
void normalise(Json& v, std::span<const KeySpec> keys) {
  // Only keys in the table are visited, recursing with each group's children; anything that is not
  // an object is left alone. Integers of Number keys and of every tuple element become reals, so
  // 12 and 12.0 dump alike. Integer keys keep their integers.
  if (!v.is_object()) return;
  for (const KeySpec& key : keys) {
    const auto it = v.find(key.name);
    if (it == v.end()) continue;
    if (key.type == KeyType::Number && it->is_number_integer()) *it = it->get<double>();
    if (key.type == KeyType::Group) normalise(*it, key.children);
    if (key.type == KeyType::GroupList)
      for (Json& e : *it) normalise(e, key.children);
    if (key.type == KeyType::Tuples)
      for (Json& e : *it)
        for (Json& x : e)
          if (x.is_number_integer()) x = x.get<double>();
  }
}

// Throws one ModelError carrying every fault found, or returns quietly when there is none.
void checked(const Json& doc, const std::string& source, const detail::Positions& positions) {
  std::vector<Diagnostic> faults = detail::check(doc, source, positions);
  if (!faults.empty()) throw ModelError(std::move(faults));
}

std::string readFile(const std::filesystem::path& path) {
  // Binary mode reads the bytes as written, with no newline translation; a file that cannot be
  // opened gives a diagnostic with no line.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ModelError({Diagnostic{path.string(), 0, 0, "", "cannot read the file"}});
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

Model Model::load(const std::filesystem::path& path) {
  const std::string text = readFile(path);
  // The comparison is case-sensitive, so "model.TOML" goes to the deck reader.
  return path.extension() == ".toml" ? fromToml(text, path.string()) : fromDeck(text, path.string());
}

Model Model::fromToml(std::string_view text, std::string sourceName) {
  Model m;
  m.impl_->source = std::move(sourceName);
  m.impl_->doc = detail::parseToml(text, m.impl_->source, m.impl_->positions);
  // The check sees the values as written; normalising happens only once the model has passed, and
  // each stage is normalised against the stage keys.
  checked(m.impl_->doc, m.impl_->source, m.impl_->positions);
  normalise(m.impl_->doc, modelKeys());
  if (m.impl_->doc.contains("stages"))
    for (Json& stage : m.impl_->doc["stages"]) normalise(stage, stageKeys());
  return m;
}

Model Model::fromDeck(std::string_view text, std::string sourceName) {
  Model m;
  m.impl_->source = std::move(sourceName);
  // A deck is neither checked nor normalised here, and positions stays empty.
  m.impl_->doc = detail::readDeck(text, m.impl_->source);
  return m;
}

std::string Model::toToml() const { return detail::writeToml(impl_->doc); }
std::string Model::toDeck() const { return detail::writeDeck(impl_->doc); }
std::string Model::toJson() const { return impl_->doc.dump(); }
const std::string& Model::sourceName() const { return impl_->source; }

std::vector<Diagnostic> Model::warnings() const {
  return detail::plausibility(impl_->doc, impl_->source, impl_->positions);
}

namespace {

struct PathStep {
  std::string key;  // empty for an index step
  std::size_t index = 0;
};

// "stages[1].excavation_depth" gives the steps {stages}, {"", 1}, {excavation_depth}. A bracket
// needs at least one digit. One '.' after a name or bracket is skipped, so "a..b" or a leading '.'
// meets an empty name and throws.
std::vector<PathStep> parsePath(std::string_view path) {
  std::vector<PathStep> steps;
  std::size_t i = 0;
  const auto bad = [&] {
    return ModelError({Diagnostic{"", 0, 0, std::string(path), "not a key path (expected names joined by '.' and "
                                                                "indices in brackets, as stages[1].excavation_depth)"}});
  };
  while (i < path.size()) {
    if (path[i] == '[') {
      const std::size_t close = path.find(']', i);
      if (close == std::string_view::npos || close == i + 1) throw bad();
      std::size_t index = 0;
      for (std::size_t k = i + 1; k < close; ++k) {
        if (path[k] < '0' || path[k] > '9') throw bad();
        index = index * 10 + static_cast<std::size_t>(path[k] - '0');
      }
      steps.push_back({"", index});
      i = close + 1;
      if (i < path.size() && path[i] == '.') ++i;
      continue;
    }
    std::size_t end = path.find_first_of(".[", i);
    if (end == std::string_view::npos) end = path.size();
    if (end == i) throw bad();
    steps.push_back({std::string(path.substr(i, end - i)), 0});
    i = end;
    if (i < path.size() && path[i] == '.') ++i;
  }
  if (steps.empty()) throw bad();
  return steps;
}

ModelError noValue(std::string_view path, const std::string& why) {
  return ModelError({Diagnostic{"", 0, 0, std::string(path), why}});
}

}  // namespace

// keys follows the table level so that each name can be checked; under the top-level "stages" the
// stage keys apply. Index steps leave keys alone, since a group list's entries share its children.
std::string Model::get(std::string_view keyPath) const {
  const std::vector<PathStep> steps = parsePath(keyPath);
  const Json* node = &impl_->doc;
  Json effective;
  std::span<const KeySpec> keys = modelKeys();
  for (std::size_t s = 0; s < steps.size(); ++s) {
    const PathStep& step = steps[s];
    if (step.key.empty()) {
      if (!node->is_array() || step.index >= node->size()) throw noValue(keyPath, "no such entry");
      // A stage is read with what it inherits.
      if (s == 1 && steps[0].key == "stages") {
        effective = detail::effectiveStage(impl_->doc, step.index);
        node = &effective;
      } else {
        node = &(*node)[step.index];
      }
      continue;
    }
    const KeySpec* key = findKey(keys, step.key);
    if (key == nullptr) {
      const std::string_view near = nearestKey(keys, step.key);
      throw noValue(keyPath, "unknown key `" + step.key + "`" +
                                 (near.empty() ? std::string() : "; did you mean `" + std::string(near) + "`?"));
    }
    keys = key->children;
    if (s == 0 && step.key == "stages") keys = stageKeys();
    if (!node->is_object()) throw noValue(keyPath, "no such value");
    const auto it = node->find(step.key);
    if (it == node->end()) {
      // A value not given has its default, when it has one.
      if (s + 1 == steps.size() && !key->defaultValue.empty()) return Json::parse(key->defaultValue).dump();
      return "null";
    }
    node = &*it;
  }
  return node->dump();
}

// The JSON is parsed before the path. All edits go to a copy, and impl_ is replaced only after the
// check passes, so a throw leaves the model as it was.
void Model::set(std::string_view keyPath, std::string_view jsonValue) {
  Json value;
  try {
    value = Json::parse(jsonValue);
  } catch (const std::exception& e) {
    throw noValue(keyPath, std::string("not a JSON value: ") + e.what());
  }
  const std::vector<PathStep> steps = parsePath(keyPath);
  Json doc = impl_->doc;
  Json* node = &doc;
  for (std::size_t s = 0; s < steps.size(); ++s) {
    const PathStep& step = steps[s];
    const bool last = s + 1 == steps.size();
    if (step.key.empty()) {
      // An index equal to the size appends an empty table; a larger index throws.
      if (!node->is_array() || step.index > node->size()) throw noValue(keyPath, "no such entry");
      if (step.index == node->size()) node->push_back(Json::object());  // appending one entry
      node = &(*node)[step.index];
      continue;
    }
    if (!node->is_object()) throw noValue(keyPath, "no such value");
    // Inside a stage, a group the stage inherits becomes its own first.
    if (s == 2 && steps[0].key == "stages" && !node->contains(step.key) && !last) {
      const Json effective = detail::effectiveStage(doc, steps[1].index);
      if (effective.contains(step.key)) (*node)[step.key] = effective[step.key];
    }
    if (last) {
      (*node)[step.key] = value;
    } else {
      if (!node->contains(step.key)) {
        (*node)[step.key] = steps[s + 1].key.empty() ? Json::array() : Json::object();
      }
      node = &(*node)[step.key];
    }
  }
  // The edited document no longer matches the file's places, so it is checked without positions
  // and the old positions are cleared.
  checked(doc, impl_->source, {});
  normalise(doc, modelKeys());
  for (Json& stage : doc["stages"]) normalise(stage, stageKeys());
  impl_->doc = std::move(doc);
  impl_->positions.clear();
}

}  // namespace quendo::model
