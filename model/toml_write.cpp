// The model tree as TOML: the keys in the order of the key table, plain
// values first and then the sub-tables of each table (as TOML requires),
// small value groups inline, numbers in their shortest exact form.
#include <cstdio>

#include "internal.hpp"

namespace quendo::model::detail {
namespace {

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7f) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04X", c);
      out += buffer;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// Integer keys are written as integers, and Number keys through shortest. When that text has none
// of '.', 'e', 'E' or 'n', ".0" is added so TOML reads a float: 3 gives "3.0". The 'n' lets "nan"
// and "inf" through unchanged.
std::string number(const Json& v, bool real) {
  if (v.is_number_integer() && !real) return std::to_string(v.get<long long>());
  std::string text = shortest(v.get<double>());
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

// Groups written inline: small sets of values that belong to one entry.
bool inlineGroup(const KeySpec& key) {
  // "bottom" is inline only when its first child key is unit_weight; any other "bottom" group gets
  // its own [section].
  return key.name == "top" || (key.name == "bottom" && key.children.size() > 0 && key.children[0].name == "unit_weight") ||
         key.name == "single";
}

class Writer {
 public:
  std::string text;

  // A Choice keeps its form, a word quoted or an integer code bare. A GroupList is written here as
  // an empty array; table writes non-empty lists as [[...]] sections instead.
  std::string scalar(const Json& v, const KeySpec& key) {
    switch (key.type) {
      case KeyType::Number: return number(v, true);
      case KeyType::Integer: return number(v, false);
      case KeyType::Boolean: return v.get<bool>() ? "true" : "false";
      case KeyType::Text: return quoted(v.get<std::string>());
      case KeyType::Choice: return v.is_string() ? quoted(v.get<std::string>()) : number(v, false);
      case KeyType::Tuples: return tuples(v);
      case KeyType::Group: return inlineTable(v, key.children);
      case KeyType::GroupList: return "[]";
    }
    return "";
  }

  // One inner array per line, each followed by a comma, which TOML allows after an array's last
  // element.
  std::string tuples(const Json& v) {
    if (v.empty()) return "[]";
    std::string out = "[\n";
    for (const Json& entry : v) {
      out += "  [";
      bool first = true;
      for (const Json& x : entry) {
        if (!first) out += ", ";
        out += number(x, true);
        first = false;
      }
      out += "],\n";
    }
    return out + "]";
  }

  // Keys go in key-table order and absent ones are skipped; an empty value gives "{ }", and one
  // with x gives "{ x = 1 }".
  std::string inlineTable(const Json& v, std::span<const KeySpec> keys) {
    std::string out = "{ ";
    bool first = true;
    for (const KeySpec& key : keys) {
      const auto it = v.find(key.name);
      if (it == v.end()) continue;
      if (!first) out += ", ";
      out += std::string(key.name) + " = " + scalar(*it, key);
      first = false;
    }
    return out + (first ? "}" : " }");
  }

  // The plain values of a table, then its tables and arrays of tables.
  void table(const Json& v, std::span<const KeySpec> keys, const std::string& path) {
    // This first pass must come before any section header: in TOML, a key written after a [header]
    // belongs to that header's table.
    for (const KeySpec& key : keys) {
      const auto it = v.find(key.name);
      if (it == v.end()) continue;
      // Only non-inline groups and non-empty group lists wait for the second pass; an empty group
      // list is written here as "name = []".
      const bool nested = (key.type == KeyType::Group && !inlineGroup(key)) ||
                          (key.type == KeyType::GroupList && !it->empty());
      if (nested) continue;
      text += std::string(key.name) + " = " + scalar(*it, key) + "\n";
    }
    for (const KeySpec& key : keys) {
      const auto it = v.find(key.name);
      if (it == v.end()) continue;
      // Each entry of a group list repeats the same "[[path]]" header. A table nested inside an
      // entry uses the dotted path, which TOML attaches to the most recent entry.
      const std::string child = path.empty() ? std::string(key.name) : path + "." + std::string(key.name);
      if (key.type == KeyType::Group && !inlineGroup(key)) {
        text += "\n[" + child + "]\n";
        table(*it, key.children, child);
      } else if (key.type == KeyType::GroupList && !it->empty()) {
        for (const Json& entry : *it) {
          text += "\n[[" + child + "]]\n";
          table(entry, key.children, child);
        }
      }
    }
  }
};

}  // namespace

// Starts at the model root with an empty path; a key absent from the key table is never written.
std::string writeToml(const Json& model) {
  Writer w;
  w.table(model, modelKeys(), "");
  return w.text;
}

}  // namespace quendo::model::detail
