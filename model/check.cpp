// Checking a model before anything runs: every key known, of its type, in
// its range, every required value given, the lists agreeing with each other.
// All faults are collected; each names its key path and, where the file
// tells, its line and column.
#include <cmath>
#include <sstream>

#include "internal.hpp"

namespace quendo::model::detail {
namespace {

std::string describe(const KeySpec& key) {
  switch (key.type) {
    case KeyType::Number: return "a number";
    case KeyType::Integer: return "an integer";
    case KeyType::Boolean: return "true or false";
    case KeyType::Text: return "a string";
    case KeyType::Group: return "a table";
    case KeyType::GroupList: return "an array of tables";
    case KeyType::Tuples: return "an array of [" + std::string(key.tupleNames) + "] arrays";
    case KeyType::Choice: {
      std::string words;
      for (const Choice& c : key.choices) words += (words.empty() ? "" : ", ") + ("\"" + std::string(c.word) + "\"");
      return "one of " + words;
    }
  }
  return "a value";
}

// Picks the SI unit when units is 2 and the English unit otherwise; the leading space lets the
// result follow a number directly, and a key with no unit adds nothing.
std::string unitText(const KeySpec& key, int units) {
  const std::string_view u = units == 2 ? key.unit.si : key.unit.english;
  return u.empty() ? std::string() : " " + std::string(u);
}

// The integer test comes before the number test because an integer is also a number to the JSON
// library, so 3 is named "an integer" and 3.5 "a number"; null falls through to "nothing".
std::string typeName(const Json& v) {
  if (v.is_number_integer()) return "an integer";
  if (v.is_number()) return "a number";
  if (v.is_boolean()) return "a boolean";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "an array";
  if (v.is_object()) return "a table";
  return "nothing";
}

// Holds references to the file name, the positions and the output list, so all three must outlive
// it; units is public and check() sets it before the first table() call, so every unit in a
// message follows the model's own system.
class Checker {
 public:
  Checker(const std::string& file, const Positions& positions, std::vector<Diagnostic>& out)
      : file_(file), positions_(positions), out_(out) {}

  void fault(const std::string& path, const std::string& message) {
    out_.push_back(placed(positions_, file_, path, message));
  }

  // Checks each key written in an object against its key list, then, when requireAll holds, the
  // required keys it lacks; a value that is not an object returns silently, since its own
  // wrongType fault has already been given by the caller.
  void table(const Json& value, std::span<const KeySpec> keys, const std::string& path, Variant variant,
             bool requireAll) {
    if (!value.is_object()) return;
    for (const auto& [name, v] : value.items()) {
      // Top-level keys carry no leading dot, so a path reads "units" or "wall.width", the form
      // placed() looks up in the positions.
      const std::string child = path.empty() ? name : path + "." + name;
      const KeySpec* key = findKey(keys, name);
      if (key == nullptr) {
        const std::string_view near = nearestKey(keys, name);
        fault(child, "unknown key `" + name + "`" +
                         (near.empty() ? std::string() : "; did you mean `" + std::string(near) + "`?"));
        continue;
      }
      // A variant mismatch is reported only when both the key and the table name a specific kind;
      // Variant::Any on either side accepts the key.
      if (key->variant != Variant::Any && variant != Variant::Any && key->variant != variant) {
        fault(child, "`" + name + "` belongs to " +
                         (key->variant == Variant::Elastic ? "elastic" : "nonlinear") + " cross sections");
        continue;
      }
      // The explicit this-> reaches the member function, which the parameter named value would
      // otherwise hide.
      this->value(v, *key, child);
    }
    // Stages pass false: a later stage may leave a required value to an earlier one, and check()
    // tests required values against the inherited stage instead.
    if (!requireAll) return;
    for (const KeySpec& key : keys) {
      if (key.required && !value.contains(key.name) && (variant == Variant::Any || key.variant == Variant::Any ||
                                                        key.variant == variant)) {
        fault(path.empty() ? std::string(key.name) : path + "." + std::string(key.name),
              "missing required value: " + describe(key) + unitText(key, units));
      }
    }
  }

  void value(const Json& v, const KeySpec& key, const std::string& path) {
    switch (key.type) {
      case KeyType::Number:
        if (!v.is_number()) return wrongType(v, key, path);
        return range(v.get<double>(), key, path);
      case KeyType::Integer:
        if (!v.is_number_integer()) return wrongType(v, key, path);
        // Bounds of plus and minus 2147483647 keep the later get<int>() reads in integerOf and
        // codeOfValue within an int.
        if (v.get<long long>() < -2147483647LL || v.get<long long>() > 2147483647LL) {
          return fault(path, "integer " + v.dump() + " is out of range");
        }
        return range(v.get<double>(), key, path);
      case KeyType::Boolean:
        if (!v.is_boolean()) return wrongType(v, key, path);
        return;
      case KeyType::Text:
        if (!v.is_string()) return wrongType(v, key, path);
        // A negative maxLength means no limit on the length.
        if (key.maxLength >= 0 && v.get<std::string>().size() > static_cast<std::size_t>(key.maxLength)) {
          fault(path, "text of " + std::to_string(v.get<std::string>().size()) + " characters; expected at most " +
                          std::to_string(key.maxLength));
        }
        if (v.get<std::string>().find_first_of("\r\n") != std::string::npos) fault(path, "expected a single line");
        return;
      case KeyType::Choice: {
        int code = 0;
        if (v.is_string() && codeOf(key, v.get<std::string>(), code)) return;
        // Any integer in the 32-bit range passes here whether or not a choice has that code;
        // checkStage tests the codes of earth_pressure and the layer type on their own.
        if (v.is_number_integer() && v.get<long long>() >= -2147483647LL && v.get<long long>() <= 2147483647LL) return;
        return fault(path, (v.is_string() ? "\"" + v.get<std::string>() + "\" is not a choice" : "found " + typeName(v)) +
                               "; expected " + describe(key) + " (or the deck's integer code)");
      }
      case KeyType::Group:
        if (!v.is_object()) return wrongType(v, key, path);
        return table(v, key.children, path, Variant::Any, true);
      case KeyType::GroupList: {
        if (!v.is_array()) return wrongType(v, key, path);
        // The entry count is checked first, and the entries are still checked when the count is
        // out of range, so both kinds of fault appear together.
        count(v, key, path);
        std::size_t i = 0;
        for (const Json& entry : v) {
          const std::string child = path + "[" + std::to_string(i++) + "]";
          if (!entry.is_object()) {
            fault(child, "found " + typeName(entry) + "; expected a table");
            continue;
          }
          // Stage entries are only type-checked as tables here; check() handles their keys with
          // inheritance.
          if (key.name == "stages") continue;  // stages are checked with their inheritance
          table(entry, key.children, child, variantOf(entry, key), true);
        }
        return;
      }
      case KeyType::Tuples: {
        if (!v.is_array()) return wrongType(v, key, path);
        count(v, key, path);
        std::size_t i = 0;
        for (const Json& entry : v) {
          const std::string child = path + "[" + std::to_string(i++) + "]";
          bool numbers = entry.is_array();
          if (numbers)
            for (const Json& x : entry) numbers = numbers && x.is_number();
          // An entry must be an array of exactly key.tuple numbers; with a tuple of 3, [1, 2] and
          // [1, "a", 3] each give this fault.
          if (!numbers || entry.size() != static_cast<std::size_t>(key.tuple)) {
            fault(child, "expected [" + std::string(key.tupleNames) + "]: " + std::to_string(key.tuple) + " numbers");
          }
        }
        return;
      }
    }
  }

  // Cross sections take the keys of their kind.
  static Variant variantOf(const Json& entry, const KeySpec& list) {
    // Only cross-section entries have a kind: a missing kind, "elastic" or 0 counts as elastic,
    // and any other value counts as nonlinear.
    if (list.name != "cross_sections") return Variant::Any;
    const auto it = entry.find("kind");
    if (it == entry.end()) return Variant::Elastic;
    return *it == "elastic" || *it == 0 ? Variant::Elastic : Variant::Nonlinear;
  }

  void count(const Json& v, const KeySpec& key, const std::string& path) {
    const auto n = static_cast<int>(v.size());
    if (n < key.minItems) {
      fault(path, std::to_string(n) + " entries; expected at least " + std::to_string(key.minItems));
    }
    // A negative maxItems means no upper limit; minItems is always compared.
    if (key.maxItems >= 0 && n > key.maxItems) {
      fault(path, std::to_string(n) + " entries; expected at most " + std::to_string(key.maxItems));
    }
  }

  void wrongType(const Json& v, const KeySpec& key, const std::string& path) {
    fault(path, "found " + typeName(v) + "; expected " + describe(key) + unitText(key, units));
  }

  void range(double x, const KeySpec& key, const std::string& path) {
    // The bounds are negated comparisons, so a value that compares false with everything counts as
    // out of range; with min 0 exclusive, x = 0 gives low and the fault "expected above 0".
    const bool low = key.minExclusive ? !(x > key.min) : !(x >= key.min);
    const bool high = key.maxExclusive ? !(x < key.max) : !(x <= key.max);
    if (!low && !high) return;
    std::ostringstream bound;
    // A bound at plus or minus kNoLimit is left out of the message, so min 0 inclusive with no
    // maximum reads "at least 0" without an "and".
    if (key.min > -kNoLimit) bound << (key.minExclusive ? "above " : "at least ") << shortest(key.min);
    if (key.min > -kNoLimit && key.max < kNoLimit) bound << " and ";
    if (key.max < kNoLimit) bound << (key.maxExclusive ? "below " : "at most ") << shortest(key.max);
    fault(path, "value " + shortest(x) + unitText(key, units) + " is out of range; expected " + bound.str());
  }

  // 1 for English and 2 for SI, the UnitSystem codes; only unitText reads it.
  int units = 1;

 private:
  const std::string& file_;
  const Positions& positions_;
  std::vector<Diagnostic>& out_;
};

// Returns a pointer into the table, which stays valid only while the table lives; null when the
// table is not an object or lacks the key.
const Json* find(const Json& table, std::string_view name) {
  if (!table.is_object()) return nullptr;
  const auto it = table.find(name);
  return it == table.end() ? nullptr : &*it;
}

// What the stages need beyond the type of each key: the groups their
// options read, references that resolve, lists that agree.
void checkStage(Checker& c, const Json& stage, std::size_t i) {
  // Receives the inherited stage, so a value written only in an earlier stage is checked here as
  // well.
  const std::string path = stagePath(i);
  const auto keys = stageKeys();
  const Json options = valueOf(stage, keys, "options");
  const auto optionKeys = childrenOf(keys, "options");
  // codeOfValue returns integer codes as written, so an out-of-range code such as 7 reaches the
  // test below, while an unreadable value reads as 0.
  const int ep = codeOfValue(options, optionKeys, "earth_pressure");
  const int py = codeOfValue(options, optionKeys, "soil_resistance");
  if (ep < 0 || ep > 5) {
    c.fault(path + ".options.earth_pressure", "earth pressure option " + std::to_string(ep) + " does not exist");
  }
  if (ep == 4 && py != 2) {
    c.fault(path + ".options.soil_resistance",
            "earth_pressure = \"springs\" needs soil_resistance = \"generated\" (the springs reach the wall with the "
            "generated curves)");
  }
  const Json sections = valueOf(stage, keys, "sections");
  const Json catalogue = valueOf(stage, keys, "cross_sections");
  if (sections.empty() && py == 2) {
    c.fault(path + ".sections", "soil_resistance = \"generated\" needs the soil groups, which a stage without wall "
                                "sections does not have; give sections");
  }
  std::size_t k = 0;
  for (const Json& s : sections) {
    // Only integer references are checked, and they count from 1: with three cross sections, 1 to
    // 3 are accepted and 0 or 4 are refused.
    const Json* cs = find(s, "cross_section");
    if (cs != nullptr && cs->is_number_integer() &&
        (cs->get<long long>() < 1 || cs->get<long long>() > static_cast<long long>(catalogue.size()))) {
      c.fault(path + ".sections[" + std::to_string(k) + "].cross_section",
              "cross section " + cs->dump() + " does not exist; expected 1 to " + std::to_string(catalogue.size()) +
                  " (the entries of cross_sections)");
    }
    ++k;
  }
  const Json eiSets = valueOf(stage, keys, "ei_sets");
  k = 0;
  for (const Json& entry : catalogue) {
    const auto ck = childrenOf(keys, "cross_sections");
    // contains() sees only written keys, so a type given by a default does not satisfy a nonlinear
    // section.
    if (codeOfValue(entry, ck, "kind") != 0 && !entry.contains("type")) {
      c.fault(path + ".cross_sections[" + std::to_string(k) + "].type", "missing required value: the type of a "
                                                                         "nonlinear section");
    }
    if (codeOfValue(entry, ck, "kind") == 1 && codeOfValue(entry, ck, "type") == 10) {
      // integerOf gives 0 for a missing or non-integer ei_set, which fails the range below, so a
      // missing set is reported as set 0.
      const int set = integerOf(entry, ck, "ei_set");
      if (set < 1 || set > static_cast<int>(eiSets.size())) {
        c.fault(path + ".cross_sections[" + std::to_string(k) + "].ei_set",
                "EI set " + std::to_string(set) + " does not exist; expected 1 to " + std::to_string(eiSets.size()) +
                    " (the entries of ei_sets)");
      }
    }
    ++k;
  }
  // The soil groups are needed only when the stage has wall sections and either the earth-pressure
  // code is 2 or above or the curves are generated (code 2).
  const bool soilRead = !sections.empty() && (ep >= 2 || py == 2);
  const Json wall = valueOf(stage, keys, "wall");
  const auto wallKeys = childrenOf(keys, "wall");
  if (soilRead) {
    for (const char* group : {"soil", "layers"}) {
      if (!stage.contains(group)) {
        c.fault(path + "." + group, std::string("missing group `") + group +
                                        "`: the earth pressure or the generated p-y curves of this stage need it");
      }
    }
  }
  if (soilRead) {
    // The pressure and the generated curves act on the wall below the
    // excavation: an excavation at or below the toe leaves no soil in front
    // of the wall and nothing to hold it. Found here, with its key, so that a
    // change through set() (a design search deepening the excavation) is
    // refused before any run.
    const Json soil = valueOf(stage, keys, "soil");
    // The soil group's own excavation_depth replaces the stage's, and the fault names whichever
    // key was used.
    const bool ownDepth = soil.contains("excavation_depth");
    const double xexc = ownDepth ? numberOf(soil, childrenOf(keys, "soil"), "excavation_depth")
                                 : numberOf(stage, keys, "excavation_depth");
    // The toe is the wall length, for example 40 increments of 6 give 240, so an excavation depth
    // of 240 or more is refused.
    const double toe = integerOf(wall, wallKeys, "increments") * numberOf(wall, wallKeys, "increment_length");
    if (xexc >= toe) {
      const std::string unit = unitText(*findKey(wallKeys, "increment_length"), c.units);
      c.fault(path + (ownDepth ? ".soil.excavation_depth" : ".excavation_depth"),
              "excavation depth " + shortest(xexc) + unit +
                  " lies at or below the wall toe (increments * increment_length = " + shortest(toe) + unit +
                  "); the excavation must end above the toe");
    }
  }
  const Json layers = valueOf(stage, keys, "layers");
  // The first bottom is compared with 0, the wall top; equal bottoms pass, but bottoms of 120 then
  // 100 fault on the second layer and name 120.
  double previous = 0.0;
  k = 0;
  for (const Json& layer : layers) {
    const std::string lp = path + ".layers[" + std::to_string(k++) + "]";
    const auto lk = childrenOf(keys, "layers");
    const int type = codeOfValue(layer, lk, "type");
    const bool known = soilTypeOfCode(type).has_value();
    if (!known) c.fault(lp + ".type", "soil type " + std::to_string(type) + " does not exist");
    const double bottom = numberOf(layer, lk, "bottom_depth");
    if (bottom < previous) {
      c.fault(lp + ".bottom_depth", "layer bottom " + shortest(bottom) + " lies above " +
                                        (k == 1 ? std::string("the wall top") : "the bottom of the layer before, " +
                                                                                   shortest(previous)));
    }
    previous = bottom;
    for (const char* end : {"top", "bottom"}) {
      const Json* values = find(layer, end);
      // Layers of an unknown type were reported above and are skipped here.
      if (values == nullptr || !known) continue;
      // A type whose sixth-value key is "rqd" refuses k_active in its top or bottom values, and
      // every other type refuses rqd.
      const bool rockValue = sixthValueKey(type) == "rqd";
      const std::string wrong = rockValue ? "k_active" : "rqd";
      if (values->contains(wrong)) {
        c.fault(lp + "." + end + "." + wrong,
                rockValue ? "k_active applies to soils; rock and weak rock take rqd"
                          : "rqd applies to rock and weak rock; soils take k_active");
      }
    }
  }
  const Json solution = valueOf(stage, keys, "solution");
  const auto sk = childrenOf(keys, "solution");
  // A tolerance is demanded only when iterations are allowed; a missing tolerance reads 0 through
  // numberOf unless its key has a default.
  if (integerOf(solution, sk, "max_iterations") > 0 && !(numberOf(solution, sk, "tolerance") > 0)) {
    c.fault(path + ".solution.tolerance", "expected a positive tolerance: the iteration could never close");
  }
  if (!valueOf(stage, keys, "tie_backs").empty() && !(numberOf(wall, wallKeys, "width") > 0)) {
    c.fault(path + ".wall.width", "expected a positive width: the tie-back springs are spread over it");
  }
}

}  // namespace

// Runs two passes: types, ranges and required values first, then the relations between values,
// which run only when the first pass found nothing.
std::vector<Diagnostic> check(const Json& model, const std::string& file, const Positions& positions) {
  std::vector<Diagnostic> out;
  Checker c(file, positions, out);
  if (!model.is_object()) {
    c.fault("", "expected a table at the top of the model");
    return out;
  }
  // Only the exact string "SI" switches the units; any other value keeps English in the messages.
  if (const Json* u = find(model, "units"); u != nullptr && *u == "SI") c.units = 2;
  c.table(model, modelKeys(), "", Variant::Any, true);
  const Json* stages = find(model, "stages");
  if (stages == nullptr || !stages->is_array()) return out;
  // Accumulates the stages in order, so each stage's required values are tested on everything
  // written up to it.
  Json effective = Json::object();
  for (std::size_t i = 0; i < stages->size(); ++i) {
    const Json& stage = (*stages)[i];
    // A stage that is not a table was already reported by the model-level table() call through its
    // GroupList check.
    if (!stage.is_object()) continue;
    inheritInto(effective, stage);
    // Keys of the stage as written; required values once the inheritance is
    // filled in (a later stage need not repeat them).
    c.table(stage, stageKeys(), stagePath(i), Variant::Any, false);
    for (const KeySpec& key : stageKeys()) {
      if (key.required && !effective.contains(key.name)) {
        c.fault(stagePath(i) + "." + std::string(key.name),
                "missing required value" + std::string(i == 0 ? "" : " (given by no stage up to this one)") + ": " +
                    describe(key));
      }
    }
  }
  if (!out.empty()) return out;  // the relations below read values of the right types
  // Rebuilt from stage 0; every stage is a table by now, because otherwise the first pass would
  // have left a fault and returned.
  effective = Json::object();
  for (std::size_t i = 0; i < stages->size(); ++i) {
    inheritInto(effective, (*stages)[i]);
    checkStage(c, effective, i);
  }
  return out;
}

}  // namespace quendo::model::detail
