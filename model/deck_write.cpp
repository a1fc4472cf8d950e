// Model to deck: every stage written in full (the engine reads each problem
// whole), the records in the order the engine reads them, the counts of the
// control record taken from the lists, numbers in their shortest exact form.
#include <string>

#include "internal.hpp"

namespace quendo::model::detail {
namespace {

// Builds the deck text, one line per record, with values separated by single blanks. take moves
// the text out, so it is called once, at the end.
class DeckText {
 public:
  // One record: the values separated by blanks, one line.
  template <class... V>
  void record(const V&... values) {
    // One flag is shared by every put in the fold, which runs left to right, so only the first
    // value has no blank before it.
    bool first = true;
    ((put(values, first)), ...);
    text_ += '\n';
  }
  void line(const std::string& s) { text_ += s + '\n'; }
  std::string take() { return std::move(text_); }

 private:
  void separator(bool& first) {
    if (!first) text_ += ' ';
    first = false;
  }
  // Integers are written in decimal, and doubles through shortest, which gives the shortest exact
  // form.
  void put(int v, bool& first) {
    separator(first);
    text_ += std::to_string(v);
  }
  void put(double v, bool& first) {
    separator(first);
    text_ += shortest(v);
  }
  // A character value, quoted; a quote inside is doubled.
  void put(const std::string& v, bool& first) {
    separator(first);
    text_ += '\'';
    for (char c : v) {
      text_ += c;
      // Example: O'NEIL is written as 'O''NEIL'.
      if (c == '\'') text_ += '\'';
    }
    text_ += '\'';
  }
  std::string text_;
};

// Gives 0 for a missing key or a value that is not an array, so control writes 0 for an absent
// list.
int countOf(const Json& stage, std::string_view name) {
  const auto it = stage.find(name);
  return it != stage.end() && it->is_array() ? static_cast<int>(it->size()) : 0;
}

// Returns a static empty array when the list is missing, so callers can loop without a check. The
// reference stays valid for the life of the program.
const Json& listOf(const Json& stage, std::string_view name) {
  static const Json empty = Json::array();
  const auto it = stage.find(name);
  return it != stage.end() && it->is_array() ? *it : empty;
}

const Json& groupOf(const Json& stage, std::string_view name) {
  static const Json empty = Json::object();
  const auto it = stage.find(name);
  return it != stage.end() && it->is_object() ? *it : empty;
}

// Writes one stage's records in the order StageReader reads them. stage must be the full effective
// stage: each missing key is written through the accessors.
struct StageWriter {
  DeckText& out;
  const Json& stage;
  int units;
  std::span<const KeySpec> keys = stageKeys();

  std::span<const KeySpec> sub(std::string_view group) const { return childrenOf(keys, group); }

  int earthPressure() const { return codeOfValue(groupOf(stage, "options"), sub("options"), "earth_pressure"); }
  int soilResistance() const { return codeOfValue(groupOf(stage, "options"), sub("options"), "soil_resistance"); }

  // Every count comes from the size of the list that is written later, so the counts always match
  // the records. The row count gates modificationFactors the same way the reader's count does.
  void control() {
    const Json& options = groupOf(stage, "options");
    const auto optionKeys = sub("options");
    const Json& modification = groupOf(stage, "py_modification");
    const int modificationRows = countOf(modification, "rows");
    out.record(units, countOf(stage, "specified_points"), countOf(stage, "sections"), countOf(stage, "cross_sections"),
               modificationRows, earthPressure(), soilResistance(), countOf(stage, "py_curves"),
               integerOf(stage, keys, "stage_code"), countOf(stage, "ei_sets"), countOf(stage, "tie_backs"),
               booleanOf(options, optionKeys, "hinges") ? 1 : 0);
  }

  // The last two items are the places the reader reads and drops, and both are written as 0.
  void geometry() {
    const Json& wall = groupOf(stage, "wall");
    const Json& solution = groupOf(stage, "solution");
    const auto w = sub("wall");
    const auto s = sub("solution");
    out.record(integerOf(wall, w, "increments"), numberOf(wall, w, "increment_length"),
               numberOf(solution, s, "max_deflection"), numberOf(solution, s, "tolerance"),
               numberOf(stage, keys, "excavation_depth"), numberOf(wall, w, "width"), numberOf(wall, w, "height"),
               integerOf(solution, s, "max_iterations"), 0, 0);
  }

  void specifiedPoints() {
    const auto k = sub("specified_points");
    for (const Json& p : listOf(stage, "specified_points")) {
      const bool deflection = p.contains("deflection");
      const bool slope = p.contains("slope");
      // Example: a point with only a slope gets code 2; a point with both values gets 3. A stored
      // "case" overrides the derived code.
      int code = deflection && slope ? 3 : slope ? 2 : 1;
      if (p.contains("case")) code = p.at("case").get<int>();
      out.record(code, integerOf(p, k, "station"), numberOf(p, k, "deflection"), numberOf(p, k, "slope"));
    }
  }

  void wallSections() {
    const auto k = sub("sections");
    for (const Json& s : listOf(stage, "sections")) {
      out.record(numberOf(s, k, "top"), numberOf(s, k, "bottom"), integerOf(s, k, "cross_section"));
    }
  }

  // E1..E18 of one end of an elastic entry: the dimensions, the inertia (E12)
  // and the modulus (E17); the values the engine does not use are 0.
  static void elasticEnd(DeckText& o, const Json& t, std::span<const KeySpec> k, bool first, int tapered) {
    o.record(numberOf(t, k, "diameter"), numberOf(t, k, "inner_diameter"), numberOf(t, k, "width"),
             numberOf(t, k, "depth"), numberOf(t, k, "inner_width"), numberOf(t, k, "inner_depth"),
             numberOf(t, k, "flange_thickness"), numberOf(t, k, "web_thickness"));
    if (first) {
      // Only the first end has the twelfth item, the taper flag; the bottom's record 6 has eleven
      // items, as the reader reads it.
      o.record(0.0, 0.0, 0.0, numberOf(t, k, "inertia"), 0.0, 0.0, 0.0, 0.0, numberOf(t, k, "modulus"), 0.0, 0.0,
               tapered);
    } else {
      o.record(0.0, 0.0, 0.0, numberOf(t, k, "inertia"), 0.0, 0.0, 0.0, 0.0, numberOf(t, k, "modulus"), 0.0, 0.0);
    }
  }

  void elasticEntry(const Json& c, std::span<const KeySpec> k) {
    const bool hasBottom = c.contains("bottom");
    // An explicit "tapered" wins; otherwise a present bottom gives 1 and no bottom gives 0, which
    // is the rule the reader uses when it leaves the flag out.
    const int tapered = c.contains("tapered") ? c.at("tapered").get<int>() : hasBottom ? 1 : 0;
    elasticEnd(out, c, k, true, tapered);
    if (tapered > 0) {
      // A tapered entry without its bottom values has a constant section.
      const Json& bottom = hasBottom ? c.at("bottom") : c;
      // The bottom's own key specs are used when it exists, so its defaults resolve against the
      // "bottom" group.
      elasticEnd(out, bottom, hasBottom ? childrenOf(k, "bottom") : k, false, 0);
    }
    // Record 7, with 0 in the two places the reader drops, and then record 8 with the shape name.
    out.record(codeOfValue(c, k, "aisc_family"), 0, numberOf(c, k, "pipe_thickness"),
               booleanOf(c, k, "external_diameter") ? 1 : 0, 0);
    out.record(textOf(c, k, "shape_name"));
  }

  // Writes each entry as one line of its values, whatever its width; the reader's width for bars
  // and strands is 5.
  static void tuples(DeckText& o, const Json& list) {
    for (const Json& entry : list) {
      std::string line;
      for (const Json& v : entry) {
        if (!line.empty()) line += ' ';
        line += shortest(v.get<double>());
      }
      o.line(line);
    }
  }

  // Mirrors the reader's records 3 to 15, with 0 in every place the reader drops. Record 12 gets a
  // count of 0, so no record-13 singles follow, and record 15's third and fourth items are 0, so
  // there is no record 16. The bars follow record 8, and the strands follow record 10.
  void nonlinearEntry(const Json& c, std::span<const KeySpec> k) {
    const auto n = [&](std::string_view name) { return numberOf(c, k, name); };
    const auto i = [&](std::string_view name) { return integerOf(c, k, name); };
    const auto code = [&](std::string_view name) { return codeOfValue(c, k, name); };
    const auto flag = [&](std::string_view name) { return booleanOf(c, k, name) ? 1 : 0; };
    const Json bars = valueOf(c, k, "bars");
    const Json strands = valueOf(c, k, "strands");
    out.record(n("equivalent_diameter"), 0.0, 0.0, n("inertia"), 0.0, 0.0, 0.0, 0.0, n("modulus"));
    out.record(code("type"), n("width"), n("depth"), n("diameter"), n("void_diameter"), n("corner_chamfer"),
               n("web_thickness"), n("flange_thickness"), n("casing_diameter"), n("casing_thickness"),
               n("pipe_diameter"));
    out.record(n("pipe_thickness"), n("concrete_strength"), n("casing_modulus"), n("casing_yield"),
               n("steel_modulus"), n("steel_yield"), code("embedded_steel"), code("steel_shape"), code("aisc_family"),
               0);
    out.record(textOf(c, k, "steel_name"));
    out.record(0, code("rebar_layout"), 0, 0, static_cast<int>(bars.size()), n("rebar_area"), n("rebar_diameter"),
               n("rebar_cover"), n("rebar_modulus"), n("rebar_yield"), flag("confined"));
    out.record(code("transverse_kind"), 0, 0, i("transverse_bars"), i("legs_y"), i("legs_z"), n("transverse_area"),
               n("transverse_diameter"), n("transverse_spacing"), n("transverse_yield"));
    tuples(out, bars);
    out.record(0, 0, code("strand_layout"), 0, static_cast<int>(strands.size()), n("strand_diameter"),
               n("strand_area"), n("strand_cover"), n("strand_strength"), n("prestress_force"), 0.0, 0.0);
    tuples(out, strands);
    out.record(0, 0, 0, 0.0, 0.0);
    out.record(0, 0, i("inertia_display"), i("ei_set"), flag("hide_equivalent_diameter"), 0, 0, 0.0,
               n("hardening_strain"), n("ultimate_strain"), n("ultimate_to_yield"));
    out.record(flag("strain_hardening"), 0, 0, 0, 0.0, 0.0);
  }

  void crossSections() {
    const auto k = sub("cross_sections");
    for (const Json& c : listOf(stage, "cross_sections")) {
      const int kind = codeOfValue(c, k, "kind");
      // The shape code is written only for elastic entries; a nonlinear entry gets 0 there.
      out.record(0, 0, kind == 0 ? codeOfValue(c, k, "shape") : 0, kind);
      out.record(textOf(c, k, "name"));
      if (kind == 0) {
        elasticEntry(c, k);
      } else {
        nonlinearEntry(c, k);
      }
    }
  }

  // Writes (first, second) pairs, one per record. It is also used for the pressure table and the
  // p-y curve points.
  static void momentCurvature(DeckText& o, const Json& points) {
    for (const Json& p : points) o.record(p.at(0).get<double>(), p.at(1).get<double>());
  }

  void eiSets() {
    const Json& sets = listOf(stage, "ei_sets");
    const auto k = sub("ei_sets");
    // The leading record is written only when there are user sets, which matches the reader's test
    // on the control record's count.
    if (!sets.empty()) {
      out.record(0);
      for (const Json& set : sets) {
        out.record(numberOf(set, k, "axial_thrust"));
        const Json points = valueOf(set, k, "points");
        out.record(0, static_cast<int>(points.size()));
        momentCurvature(out, points);
      }
    }
    // One group per catalogue entry: the moment-curvature set of a nonlinear
    // section of types 1 to 9, no set for the others.
    const auto c = sub("cross_sections");
    for (const Json& entry : listOf(stage, "cross_sections")) {
      const auto it = entry.find("moment_curvature");
      // An elastic entry, or a nonlinear one with no stored set, gets an empty group (0, 0). The
      // reader then reads no sets for it.
      if (codeOfValue(entry, c, "kind") == 0 || it == entry.end()) {
        out.record(0, 0);
        continue;
      }
      const auto m = childrenOf(c, "moment_curvature");
      const Json points = valueOf(*it, m, "points");
      out.record(0, 1);
      // The second number of the thrust record is written as 0; the reader drops it.
      out.record(numberOf(*it, m, "axial_thrust"), 0.0);
      out.record(0, static_cast<int>(points.size()));
      momentCurvature(out, points);
    }
  }

  void tables() {
    const auto a = sub("loads");
    // Tables A and B each start with a count record. The tie-backs have none, because their count
    // is in the control record.
    out.record(countOf(stage, "loads"));
    for (const Json& r : listOf(stage, "loads")) {
      out.record(booleanOf(r, a, "linear") ? 2 : 1, integerOf(r, a, "from"), integerOf(r, a, "to"),
                 numberOf(r, a, "load"), numberOf(r, a, "torque"), numberOf(r, a, "axial"));
    }
    const auto b = sub("springs");
    out.record(countOf(stage, "springs"));
    for (const Json& r : listOf(stage, "springs")) {
      out.record(integerOf(r, b, "from"), integerOf(r, b, "to"), booleanOf(r, b, "linear") ? 2 : 1,
                 numberOf(r, b, "stiffness"), numberOf(r, b, "rotational_stiffness"));
    }
    const auto t = sub("tie_backs");
    for (const Json& r : listOf(stage, "tie_backs")) {
      out.record(numberOf(r, t, "depth"), numberOf(r, t, "area"), numberOf(r, t, "modulus"),
                 numberOf(r, t, "unbonded_length"), numberOf(r, t, "angle"), numberOf(r, t, "spacing"),
                 numberOf(r, t, "prestress"));
    }
  }

  void modificationFactors() {
    const Json& group = groupOf(stage, "py_modification");
    const auto k = sub("py_modification");
    const Json& rows = listOf(group, "rows");
    // No rows means no records, not even the option; control has written 0, so the reader expects
    // none.
    if (rows.empty()) return;
    out.record(booleanOf(group, k, "group_factor") ? 1 : 0);
    const auto r = childrenOf(k, "rows");
    for (const Json& row : rows) out.record(numberOf(row, r, "depth"), numberOf(row, r, "p_factor"), numberOf(row, r, "y_factor"));
  }

  // A count record, and then one (depth, pressure) record per row.
  void pressureTable() {
    const Json& rows = listOf(stage, "pressure_table");
    out.record(static_cast<int>(rows.size()));
    momentCurvature(out, rows);
  }

  static void soilValues(DeckText& o, const Json& v, std::span<const KeySpec> k, int type) {
    o.record(numberOf(v, k, "unit_weight"), numberOf(v, k, "strength"), numberOf(v, k, "friction_angle"),
             numberOf(v, k, "e50"), numberOf(v, k, "k"), numberOf(v, k, sixthValueKey(type)));
  }

  void soilGroup() {
    const Json& soil = groupOf(stage, "soil");
    const auto s = sub("soil");
    // The soil group's excavation depth falls back to the stage's, because readDeck drops it when
    // the two are equal.
    const double xexc = soil.contains("excavation_depth") ? numberOf(soil, s, "excavation_depth")
                                                          : numberOf(stage, keys, "excavation_depth");
    out.record(xexc, numberOf(soil, s, "width_active"), numberOf(soil, s, "width_passive"),
               numberOf(soil, s, "water_table"), numberOf(soil, s, "water_table_excavation"),
               numberOf(soil, s, "pressure_factor"), booleanOf(soil, s, "water_flag") ? 1 : 0,
               numberOf(soil, s, "backfill_slope"), numberOf(soil, s, "excavation_slope"));
    const Json& surcharges = groupOf(stage, "surcharges");
    const auto q = sub("surcharges");
    const Json& single = groupOf(surcharges, "single");
    const auto one = childrenOf(q, "single");
    out.record(numberOf(surcharges, q, "uniform"), numberOf(single, one, "distance"), numberOf(single, one, "point"),
               numberOf(single, one, "line"), numberOf(single, one, "strip"), numberOf(single, one, "strip_width"));
    const Json& loads = listOf(surcharges, "loads");
    const auto l = childrenOf(q, "loads");
    out.record(static_cast<int>(loads.size()));
    for (const Json& load : loads) {
      out.record(codeOfValue(load, l, "type"), numberOf(load, l, "magnitude"), numberOf(load, l, "distance"),
                 numberOf(load, l, "width"), numberOf(load, l, "elevation"), numberOf(load, l, "factor"));
    }
    const Json& layers = listOf(stage, "layers");
    out.record(static_cast<int>(layers.size()), codeOfValue(soil, s, "loading"), numberOf(soil, s, "cycles"));
    const auto k = sub("layers");
    const auto values = childrenOf(k, "top");
    for (const Json& layer : layers) {
      const int type = codeOfValue(layer, k, "type");
      out.record(type, numberOf(layer, k, "bottom_depth"));
      const Json& top = groupOf(layer, "top");
      soilValues(out, top, values, type);
      // With no bottom values, the top values are written twice, which reverses the reader's
      // removal of equal bottoms.
      soilValues(out, layer.contains("bottom") ? groupOf(layer, "bottom") : top, values, type);
    }
  }

  void earthPressure(int option, int py) {
    // Same condition as the reader's: a pressure table for option 1, and the soil group for option
    // 2 or above or p-y 2.
    const bool soil = option >= 2 || py == 2;
    if (option == 1) pressureTable();
    if (soil) soilGroup();
  }

  void userCurves(int option, int py) {
    const Json& curves = listOf(stage, "py_curves");
    // Skips the records in the cases where the reader reads none; a negative p-y code is skipped
    // too.
    if (curves.empty() || py >= 3 || py < 0) return;
    if (py == 2 && option == 4) return;
    const auto k = sub("py_curves");
    for (const Json& c : curves) {
      const Json points = valueOf(c, k, "points");
      out.record(integerOf(c, k, "station"), static_cast<int>(points.size()), numberOf(c, k, "p_multiplier"),
                 numberOf(c, k, "y_multiplier"));
      momentCurvature(out, points);
    }
  }

  // The title, control, geometry and specified points are always written. The group of wall
  // sections to earth pressure is written only when sections exist, matching the reader's test on
  // the control record's count, which comes from the same list. The p-y curves and the end record
  // close the stage.
  void write(int endValue) {
    out.line(textOf(stage, keys, "title"));
    control();
    geometry();
    specifiedPoints();
    const int option = earthPressure();
    const int py = soilResistance();
    if (!listOf(stage, "sections").empty()) {
      wallSections();
      crossSections();
      eiSets();
      tables();
      modificationFactors();
      earthPressure(option, py);
    }
    userCurves(option, py);
    out.record(endValue);
  }
};

// The end-of-problem record: between stages a value that continues the run
// (the next stage's number unless that would end it or mark the plot record),
// after the last one 0.
int endValueOf(const Json& stage, std::size_t i, std::size_t count) {
  // An end value kept in the model wins. Otherwise example: i = 0 with stage code 1 skips 1 and
  // returns 2; i = 8 with code 0 skips 9 and returns 10.
  if (stage.contains("end_record")) return stage.at("end_record").get<int>();
  if (i + 1 == count) return 0;
  const int code = stage.contains("stage_code") ? stage.at("stage_code").get<int>() : 0;
  for (int v = static_cast<int>(i) + 1;; ++v) {
    if (v != code && v != 0 && v != 9) return v;
  }
}

}  // namespace

std::string writeDeck(const Json& model) {
  DeckText out;
  int units = 0;
  // The units word becomes its code through the first model key, and that code is the first item
  // of every control record.
  codeOf(modelKeys()[0], model.at("units").get<std::string>(), units);
  const std::size_t count = model.at("stages").size();
  // stage lives across the whole loop, and each model stage is applied to it through inheritInto,
  // so the writer gets the stages before it as its base.
  Json stage = Json::object();
  for (std::size_t i = 0; i < count; ++i) {
    inheritInto(stage, model.at("stages")[i]);
    StageWriter writer{out, stage, units};
    writer.write(endValueOf(stage, i, count));
  }
  // The deck is taken once, after the last stage's end record.
  return out.take();
}

}  // namespace quendo::model::detail
