// Deck to model. The records are read by the engine's own reader (through
// the public DeckReader) in the order the engine reads them; this file only
// knows which records come for which control values and what each item
// means. Items the engine reads and never uses are not carried over.
#include <quendo/deck_reader.hpp>

#include <array>
#include <cmath>

#include "internal.hpp"

namespace quendo::model::detail {
namespace {

// Items that keep their value from one problem to the next when a record
// leaves them unread (a slash, a null value), as the engine's do.
struct Carried {
  // The twelve integers of the control record, read in place so that a later stage whose record
  // leaves an item unread keeps the earlier value. By the way read() uses them: 0 is the unit
  // code, 1 to 4 count specified points, wall sections, cross sections and modification rows, 5
  // and 6 are the earth-pressure and p-y options, 7 counts p-y curves, 8 is the stage code, 9 and
  // 10 count user EI sets and tie-backs, and 11 is the hinge flag.
  std::array<int, 12> control{};
  int increments = 0;
  double h = 0, maxDeflection = 0, tolerance = 0, xexc = 0, width = 0, height = 0;
  int maxIterations = 0;
  int loading = 1;  // static until a soil header says otherwise
  double cycles = 0;
};

// Finds the key spec by name and turns the code into its word. A missing key, or a code with no
// word, leaves the bare integer in the model, so an unknown code is still kept.
Json choice(std::span<const KeySpec> keys, std::string_view name, int code) {
  const KeySpec* key = findKey(keys, name);
  const std::string_view word = key != nullptr ? wordOf(*key, code) : std::string_view{};
  return word.empty() ? Json(code) : Json(std::string(word));
}

// Only trailing blanks and tabs are removed; leading ones stay, so indentation inside a title is
// kept.
std::string trimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// A text of the deck as a model value. A deck is bytes, but a model file is
// UTF-8 text: a title in another encoding (a Latin-1 "é") would make a TOML
// file that no reader accepts, so it is refused here, naming the record,
// rather than written out as a file that cannot be read back. The JSON
// library's own check finds the first bad byte.
std::string modelText(std::string text, const std::string& what) {
  // The dump is done only for its check: the JSON library throws type_error on a string with
  // invalid UTF-8. The dumped text itself is thrown away.
  try {
    (void)Json(text).dump();
  } catch (const Json::type_error& e) {
    std::string_view why = e.what();  // "[json.exception.type_error.316] invalid UTF-8 byte at index 10: 0xE9"
    // Keeps the message after the library's bracketed prefix, giving "invalid UTF-8 byte at index
    // 10: 0xE9" for the example above. Without a "] " the whole message is kept.
    if (const auto end = why.find("] "); end != std::string_view::npos) why.remove_prefix(end + 2);
    throw DeckError(what + ": the text is not UTF-8 (" + std::string(why) +
                    "); model files hold UTF-8 text, so write it in UTF-8 or plain ASCII");
  }
  // Trimming comes after the check, so the blanks that pad a fixed-width title never reach the
  // model.
  return trimRight(std::move(text));
}

// Reads one problem of the deck into a stage object. Every DeckReader read consumes the next
// record, so the order of calls is the order of the deck, and the control counts decide which
// records are read at all. It holds references to the reader and to the carried values, which must
// outlive it.
class StageReader {
 public:
  StageReader(DeckReader& in, Carried& carried) : in_(in), c_(carried) {}

  Json read(const std::string& title) {
    Json stage = Json::object();
    stage["title"] = trimRight(title);
    auto& k = c_.control;
    in_.read("CONTROL RECORD", k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8], k[9], k[10], k[11]);
    // The unit code of this stage; readDeck keeps the first nonzero one it sees.
    units_ = k[0];
    // The last two items are read only so that positions line up, and are then dropped; the writer
    // puts 0 in both places.
    int unused9 = 0, unused10 = 0;
    in_.read("WALL GEOMETRY AND SOLUTION CONTROLS", c_.increments, c_.h, c_.maxDeflection, c_.tolerance, c_.xexc,
             c_.width, c_.height, c_.maxIterations, unused9, unused10);
    stage["excavation_depth"] = c_.xexc;
    // A stage code of 0 is left out; readDeck's probe treats an absent code as 0.
    if (k[8] != 0) stage["stage_code"] = k[8];
    const auto options = childrenOf(stageKeys(), "options");
    stage["options"] = {{"earth_pressure", choice(options, "earth_pressure", k[5])},
                        {"soil_resistance", choice(options, "soil_resistance", soilResistance(k[6], k[7]))},
                        {"hinges", k[11] == 1}};
    stage["wall"] = {{"increments", c_.increments}, {"increment_length", c_.h}, {"height", c_.height},
                     {"width", c_.width}};
    stage["solution"] = {{"max_deflection", c_.maxDeflection}, {"tolerance", c_.tolerance},
                         {"max_iterations", c_.maxIterations}};
    stage["specified_points"] = specifiedPoints(k[1]);
    // The count of wall sections gates the whole group that follows, and the order inside it
    // matters. eiSets walks the cross sections already stored in the stage, so crossSections must
    // run first.
    if (k[2] > 0) {
      stage["sections"] = wallSections(k[2]);
      stage["cross_sections"] = crossSections(k[3]);
      eiSets(stage, k[9]);
      tables(stage, k[10]);
      stage["py_modification"] = modificationFactors(k[4]);
      earthPressure(stage, k[5], k[6]);
    } else {
      // With no sections none of these records are in the deck. Setting the lists to empty lets
      // dropInherited see "none" for this stage rather than taking the previous stage's lists.
      for (const char* group : {"sections", "cross_sections", "ei_sets", "loads", "springs", "tie_backs"})
        stage[group] = Json::array();
    }
    // The p-y curves come after the gated group, whatever the section count; userCurves alone
    // decides whether any are read.
    stage["py_curves"] = userCurves(k[5], k[6], k[7]);
    int end = 0;
    in_.read("END-OF-PROBLEM RECORD", end);
    stage["end_record"] = end;
    return stage;
  }

  int units() const { return units_; }

 private:
  // The p-y option as the model names it: 0 user curves, 2 generated, and
  // every other value (which reads no curves when there are none and reads
  // them like 0 when there are) as 1 or 0.
  static int soilResistance(int option, int curves) {
    // Example: option 1 with 3 curves gives 0; option 1 with no curves gives 1; option 5 with 3
    // curves gives 1, because 5 is not below 3.
    if (option == 0 || option == 2) return option;
    return curves > 0 && option < 3 ? 0 : 1;
  }

  // Code 1 keeps only the deflection, 2 only the slope, 3 both. Outside 1 to 3 the code is kept as
  // "case" so the writer can reproduce it: 0 or below keeps only the deflection, and 4 or above
  // keeps both values.
  Json specifiedPoints(int count) {
    Json points = Json::array();
    for (int i = 0; i < count; ++i) {
      int code = 0, station = 0;
      double deflection = 0, slope = 0;
      in_.read("SPECIFIED DEFLECTION AND SLOPE", code, station, deflection, slope);
      Json p = {{"station", station}};
      if (code <= 1 || code >= 3) p["deflection"] = deflection;
      if (code >= 2) p["slope"] = slope;
      if (code < 1 || code > 3) p["case"] = code;
      points.push_back(p);
    }
    return points;
  }

  Json wallSections(int count) {
    Json list = Json::array();
    // Counts from 1 so that the record names in error messages match the section numbers.
    for (int i = 1; i <= count; ++i) {
      double top = 0, bottom = 0;
      int section = 0;
      in_.read("WALL SECTION " + std::to_string(i), top, bottom, section);
      list.push_back({{"top", top}, {"bottom", bottom}, {"cross_section", section}});
    }
    return list;
  }

  std::string name(const std::string& what) {
    std::string text;
    in_.read(what, text);
    // A name is cut to 80 bytes before the UTF-8 check.
    if (text.size() > 80) text.resize(80);
    return modelText(std::move(text), what);
  }

  // For example, record(2, 7) gives "CROSS SECTION 2, RECORD 7". These names appear only in
  // messages from the reader.
  static std::string record(int entry, int n) {
    return "CROSS SECTION " + std::to_string(entry) + ", RECORD " + std::to_string(n);
  }

  // Reads the eight dimensions of one end into e[0] to e[7] of the caller's array and returns them
  // under their model names.
  Json elasticEnd(int i, int first, std::array<double, 18>& e) {
    in_.read(record(i, first), e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7]);
    return {{"diameter", e[0]},         {"inner_diameter", e[1]}, {"width", e[2]},           {"depth", e[3]},
            {"inner_width", e[4]},      {"inner_depth", e[5]},    {"flange_thickness", e[6]}, {"web_thickness", e[7]}};
  }

  // Records 3 and 4 give the top end, and the twelfth item of record 4 is the taper flag. Of the
  // values E9 to E18, only e[11] (the inertia) and e[16] (the modulus) are kept. The top values go
  // straight onto the entry. A positive flag adds records 5 and 6 for the bottom, and records 7
  // and 8 follow in every case.
  void elastic(Json& c, int i) {
    std::array<double, 18> e{};
    double unused = 0;
    int tapered = 0;
    Json top = elasticEnd(i, 3, e);
    in_.read(record(i, 4), e[8], e[9], e[10], e[11], e[12], e[13], e[14], e[15], e[16], e[17], unused, tapered);
    top["inertia"] = e[11];
    top["modulus"] = e[16];
    for (auto& [key, value] : top.items()) c[key] = value;
    if (tapered > 0) {
      // The bottom values start as a copy of the top, as the engine's do.
      std::array<double, 18> b = e;
      Json bottom = elasticEnd(i, 5, b);
      in_.read(record(i, 6), b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15], b[16], b[17], unused);
      bottom["inertia"] = b[11];
      bottom["modulus"] = b[16];
      c["bottom"] = bottom;
    }
    // The flag is kept only where the writer would not derive it, since the writer uses 1 when a
    // bottom is present and 0 when it is not. Example: 2 gives a bottom but 2 is not 1, so
    // "tapered" is kept; -1 gives no bottom and is not 0, so it is kept too.
    if (tapered != (tapered > 0 ? 1 : 0)) c["tapered"] = tapered;
    int family = 0, unusedInt = 0, label = 0;
    double thickness = 0;
    // unusedInt takes the second and the fifth item; both are dropped, and the writer puts 0 in
    // those places.
    in_.read(record(i, 7), family, unusedInt, thickness, label, unusedInt);
    const auto keys = childrenOf(stageKeys(), "cross_sections");
    c["aisc_family"] = choice(keys, "aisc_family", family);
    c["pipe_thickness"] = thickness;
    c["external_diameter"] = label != 0;
    c["shape_name"] = name(record(i, 8));
  }

  // Reads count records of width values each. Width 5 reads five items; any other width reads two.
  // Only the first width values of each record are kept.
  Json tuples(const std::string& what, int count, int width) {
    Json list = Json::array();
    for (int r = 0; r < count; ++r) {
      std::array<double, 5> v{};
      if (width == 5) {
        in_.read(what, v[0], v[1], v[2], v[3], v[4]);
      } else {
        in_.read(what, v[0], v[1]);
      }
      Json entry = Json::array();
      for (int j = 0; j < width; ++j) entry.push_back(v[static_cast<std::size_t>(j)]);
      list.push_back(entry);
    }
    return list;
  }

  // Reads count one-number records and discards them, which keeps the reader in step with the
  // deck.
  void skipSingles(const std::string& what, int count) {
    double unused = 0;
    for (int r = 0; r < count; ++r) in_.read(what, unused);
  }

  // Records 3 to 15 are read in sequence, with record 16 only when two items of record 15 allow
  // it. x and n take items that are read and dropped, and are overwritten again and again. The
  // counts read here decide how long the later groups are: record 7 gives the number of bar rows
  // in record 9, record 10 the number of strand rows in record 11, and record 12 the number of
  // singles in record 13.
  void nonlinear(Json& c, int i) {
    const auto keys = childrenOf(stageKeys(), "cross_sections");
    int n = 0, type = 0, embedded = 0, hShape = 0, family = 0, rebarLayout = 0, rebarCount = 0, confined = 0;
    int transverse = 0, transverseBars = 0, legsY = 0, legsZ = 0, strandLayout = 0, strandCount = 0;
    int inertiaDisplay = 0, eiSet = 0, hideDiameter = 0, hardening = 0, singles = 0, trailing = 0, trailingSwitch = 0;
    double x = 0, equivalentDiameter = 0, inertia = 0, modulus = 0;
    std::array<double, 40> v{};
    in_.read(record(i, 3), equivalentDiameter, x, x, inertia, x, x, x, x, modulus);
    in_.read(record(i, 4), type, v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
    in_.read(record(i, 5), v[11], v[12], v[13], v[14], v[15], v[16], embedded, hShape, family, n);
    const std::string steelName = name(record(i, 6));
    // The fifth item is the bar count; the writer puts bars.size() in this place.
    in_.read(record(i, 7), n, rebarLayout, n, n, rebarCount, v[17], v[18], v[19], v[20], v[21], confined);
    in_.read(record(i, 8), transverse, n, n, transverseBars, legsY, legsZ, v[22], v[23], v[24], v[25]);
    const Json bars = tuples(record(i, 9) + " (REBAR)", rebarCount, 5);
    in_.read(record(i, 10), n, n, strandLayout, n, strandCount, v[26], v[27], v[28], v[29], v[30], x, x);
    const Json strands = tuples(record(i, 11) + " (STRAND)", strandCount, 5);
    in_.read(record(i, 12), singles, n, n, x, x);
    skipSingles(record(i, 13), singles);
    in_.read(record(i, 14), n, n, inertiaDisplay, eiSet, hideDiameter, n, n, x, v[34], v[35], v[36]);
    in_.read(record(i, 15), hardening, n, trailing, trailingSwitch, x, x);
    // Record 16 is read only when both of these values are positive. The writer puts 0 in both
    // places, so a deck it writes never has this record.
    if (trailing > 0 && trailingSwitch > 0) skipSingles(record(i, 16), trailing);

    // The model values are set only after every record has been read, so a failed read leaves no
    // half-filled entry.
    c["type"] = choice(keys, "type", type);
    c["equivalent_diameter"] = equivalentDiameter;
    c["inertia"] = inertia;
    c["modulus"] = modulus;
    c["width"] = v[1];
    c["depth"] = v[2];
    c["diameter"] = v[3];
    c["void_diameter"] = v[4];
    c["corner_chamfer"] = v[5];
    c["web_thickness"] = v[6];
    c["flange_thickness"] = v[7];
    c["casing_diameter"] = v[8];
    c["casing_thickness"] = v[9];
    c["pipe_diameter"] = v[10];
    c["pipe_thickness"] = v[11];
    c["concrete_strength"] = v[12];
    c["casing_modulus"] = v[13];
    c["casing_yield"] = v[14];
    c["steel_modulus"] = v[15];
    c["steel_yield"] = v[16];
    c["embedded_steel"] = choice(keys, "embedded_steel", embedded);
    c["steel_shape"] = choice(keys, "steel_shape", hShape);
    c["aisc_family"] = choice(keys, "aisc_family", family);
    c["steel_name"] = steelName;
    c["hide_equivalent_diameter"] = hideDiameter != 0;
    c["rebar_layout"] = choice(keys, "rebar_layout", rebarLayout);
    c["rebar_area"] = v[17];
    c["rebar_diameter"] = v[18];
    c["rebar_cover"] = v[19];
    c["rebar_modulus"] = v[20];
    c["rebar_yield"] = v[21];
    c["bars"] = bars;
    c["confined"] = confined > 0;
    c["transverse_kind"] = choice(keys, "transverse_kind", transverse);
    c["transverse_bars"] = transverseBars;
    c["legs_y"] = legsY;
    c["legs_z"] = legsZ;
    c["transverse_area"] = v[22];
    c["transverse_diameter"] = v[23];
    c["transverse_spacing"] = v[24];
    c["transverse_yield"] = v[25];
    c["strand_layout"] = choice(keys, "strand_layout", strandLayout);
    c["strand_diameter"] = v[26];
    c["strand_area"] = v[27];
    c["strand_cover"] = v[28];
    c["strand_strength"] = v[29];
    c["prestress_force"] = v[30];
    c["strands"] = strands;
    c["strain_hardening"] = hardening > 0;
    c["hardening_strain"] = v[34];
    c["ultimate_strain"] = v[35];
    c["ultimate_to_yield"] = v[36];
    c["inertia_display"] = inertiaDisplay;
    c["ei_set"] = eiSet;
  }

  Json crossSections(int count) {
    const auto keys = childrenOf(stageKeys(), "cross_sections");
    Json list = Json::array();
    for (int i = 1; i <= count; ++i) {
      int unused = 0, shape = 0, flag = 0;
      // In record 1, the third item is the elastic shape code and the fourth is the kind flag. A
      // flag of 0 means elastic, and any other value means nonlinear.
      in_.read(record(i, 1), unused, unused, shape, flag);
      Json c = Json::object();
      c["name"] = name(record(i, 2));
      c["kind"] = choice(keys, "kind", flag);
      if (flag == 0) {
        c["shape"] = choice(keys, "shape", shape);
        elastic(c, i);
      } else {
        nonlinear(c, i);
      }
      list.push_back(c);
    }
    return list;
  }

  // Reads count (a, b) pairs and names each record by its point number, counting from 1.
  Json points(const std::string& what, int count) {
    Json list = Json::array();
    for (int m = 1; m <= count; ++m) {
      double a = 0, b = 0;
      in_.read(what + ", POINT " + std::to_string(m), a, b);
      list.push_back(Json::array({a, b}));
    }
    return list;
  }

  // User sets come first, after one leading record whose value is dropped; neither is read when
  // the control count is 0. Then each catalogue entry has its own group of sets, all read whatever
  // the entry's kind.
  void eiSets(Json& stage, int userSets) {
    Json sets = Json::array();
    int unused = 0;
    if (userSets != 0) {
      in_.read("USER-DEFINED EI SETS", unused);
      for (int k = 1; k <= userSets; ++k) {
        const std::string what = "USER-DEFINED EI SET " + std::to_string(k);
        double thrust = 0;
        int n = 0;
        in_.read(what + ", AXIAL THRUST", thrust);
        in_.read(what + ", NUMBER OF POINTS", unused, n);
        sets.push_back({{"axial_thrust", thrust}, {"points", points(what, n)}});
      }
    }
    stage["ei_sets"] = sets;
    // Set 1 of each nonlinear section of types 1 to 9 takes part; the others
    // are read to keep the records in step.
    Json& catalogue = stage["cross_sections"];
    for (std::size_t s = 0; s < catalogue.size(); ++s) {
      const std::string what = "EI SETS OF CROSS SECTION " + std::to_string(s + 1);
      int count = 0;
      in_.read(what, unused, count);
      for (int j = 1; j <= count; ++j) {
        const std::string setWhat = what + ", SET " + std::to_string(j);
        double thrust = 0, second = 0;
        int n = 0;
        in_.read(setWhat + ", AXIAL THRUST", thrust, second);
        in_.read(setWhat + ", NUMBER OF POINTS", unused, n);
        Json set = {{"axial_thrust", thrust}, {"points", points(setWhat, n)}};
        Json& entry = catalogue[s];
        // The test uses the words choice produced. An elastic entry stops at the kind test, so its
        // "type" is never looked up, and that lookup would otherwise add the key.
        const bool generated = entry["kind"] == "nonlinear" && entry["type"] != "user_ei";
        if (j == 1 && generated) entry["moment_curvature"] = set;
      }
    }
  }

  // Table A gives the code first, and Table B gives it third. Any code other than 2 is stored as
  // false and written back as 1. The tie-backs have no count record, because their count is the
  // control record's item 10.
  void tables(Json& stage, int tieBacks) {
    int count = 0;
    in_.read("TABLE A COUNT", count);
    Json loads = Json::array();
    for (int i = 0; i < count; ++i) {
      int code = 0, from = 0, to = 0;
      double q = 0, t = 0, p = 0;
      in_.read("TABLE A ROW", code, from, to, q, t, p);
      loads.push_back({{"from", from}, {"to", to}, {"load", q}, {"torque", t}, {"axial", p}, {"linear", code == 2}});
    }
    stage["loads"] = loads;
    in_.read("TABLE B COUNT", count);
    Json springs = Json::array();
    for (int i = 0; i < count; ++i) {
      int code = 0, from = 0, to = 0;
      double s = 0, r = 0;
      in_.read("TABLE B ROW", from, to, code, s, r);
      springs.push_back({{"from", from}, {"to", to}, {"stiffness", s}, {"rotational_stiffness", r}, {"linear", code == 2}});
    }
    stage["springs"] = springs;
    Json anchors = Json::array();
    for (int i = 0; i < tieBacks; ++i) {
      std::array<double, 7> v{};
      in_.read("TIE BACK RECORD", v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
      anchors.push_back({{"depth", v[0]}, {"area", v[1]}, {"modulus", v[2]}, {"unbonded_length", v[3]},
                         {"angle", v[4]}, {"spacing", v[5]}, {"prestress", v[6]}});
    }
    stage["tie_backs"] = anchors;
  }

  Json modificationFactors(int count) {
    Json group = {{"group_factor", false}, {"rows", Json::array()}};
    // With no rows, the option record is not in the deck either, and the group stays at its
    // defaults.
    if (count <= 0) return group;
    int option = 0;
    in_.read("P-Y MODIFICATION FACTOR OPTION", option);
    group["group_factor"] = option == 1;
    for (int i = 0; i < count; ++i) {
      double depth = 0, p = 0, y = 0;
      in_.read("P-Y MODIFICATION FACTOR ROW", depth, p, y);
      group["rows"].push_back({{"depth", depth}, {"p_factor", p}, {"y_factor", y}});
    }
    return group;
  }

  // The sixth item's key depends on the soil type, through sixthValueKey; the writer uses the same
  // function.
  Json soilValues(const std::string& what, int type) {
    double gamma = 0, c = 0, phi = 0, e50 = 0, k = 0, sixth = 0;
    in_.read(what, gamma, c, phi, e50, k, sixth);
    return {{"unit_weight", gamma}, {"strength", c}, {"friction_angle", phi}, {"e50", e50}, {"k", k},
            {sixthValueKey(type), sixth}};
  }

  // Reads the wall record, the single surcharges, the count and rows of the listed surcharges, the
  // soil header, and then the layers. The header reads the loading and the cycles into the carried
  // values, so a header that leaves them unread keeps the previous stage's values. count is reused
  // for the number of layers.
  void soilGroup(Json& stage) {
    double xexc = 0, wa = 0, wp = 0, wt = 0, wte = 0, epmod = 0, bslope = 0, eslope = 0;
    int kwat = 0;
    in_.read("WALL RECORD (XEXC, WA, WP, WT, WTE, EPMOD, KWAT, BSLOPE, ESLOPE)", xexc, wa, wp, wt, wte, epmod, kwat,
             bslope, eslope);
    double q = 0, x = 0, qp = 0, ql = 0, qs = 0, b = 0;
    in_.read("SURCHARGE RECORD (Q, X, QP, QL, QS, B)", q, x, qp, ql, qs, b);
    int count = 0;
    in_.read("NUMBER OF LISTED SURCHARGES", count);
    const auto loadKeys = childrenOf(childrenOf(stageKeys(), "surcharges"), "loads");
    Json loads = Json::array();
    for (int i = 1; i <= count; ++i) {
      int type = 0;
      double mq = 0, mx = 0, mb = 0, mz = 0, mf = 0;
      in_.read("LISTED SURCHARGE " + std::to_string(i) + " (TYPE, Q, X, B, Z, F)", type, mq, mx, mb, mz, mf);
      loads.push_back({{"type", choice(loadKeys, "type", type)}, {"magnitude", mq}, {"distance", mx}, {"width", mb},
                       {"elevation", mz}, {"factor", mf}});
    }
    in_.read("SOIL HEADER (NUMBER OF LAYERS, LOADING, CYCLES)", count, c_.loading, c_.cycles);
    const auto soilKeys = childrenOf(stageKeys(), "soil");
    stage["soil"] = {{"excavation_depth", xexc}, {"width_active", wa}, {"width_passive", wp}, {"water_table", wt},
                     {"water_table_excavation", wte}, {"pressure_factor", epmod}, {"water_flag", kwat == 1},
                     {"backfill_slope", bslope}, {"excavation_slope", eslope},
                     {"loading", choice(soilKeys, "loading", c_.loading)}, {"cycles", c_.cycles}};
    stage["surcharges"] = {{"uniform", q},
                           {"single", {{"distance", x}, {"point", qp}, {"line", ql}, {"strip", qs}, {"strip_width", b}}},
                           {"loads", loads}};
    const auto layerKeys = childrenOf(stageKeys(), "layers");
    Json layers = Json::array();
    for (int j = 1; j <= count; ++j) {
      int type = 0;
      double bottom = 0;
      const std::string layer = "SOIL LAYER " + std::to_string(j);
      in_.read(layer + " (SOIL TYPE, DEPTH OF BOTTOM)", type, bottom);
      Json entry = {{"type", choice(layerKeys, "type", type)}, {"bottom_depth", bottom}};
      entry["top"] = soilValues(layer + " VALUES AT THE TOP (GAMMA, C, PHI, E50, K, SIXTH)", type);
      entry["bottom"] = soilValues(layer + " VALUES AT THE BOTTOM (GAMMA, C, PHI, E50, K, SIXTH)", type);
      layers.push_back(entry);
    }
    stage["layers"] = layers;
  }

  // Example: option 1 with p-y 2 reads both the pressure table and the soil group. Option 0 with
  // p-y 1 reads neither. The writer tests the same conditions.
  void earthPressure(Json& stage, int option, int py) {
    const bool soil = option >= 2 || py == 2;
    if (option == 1) {
      int rows = 0;
      in_.read("NUMBER OF SPECIFIED EARTH PRESSURE POINTS", rows);
      Json table = Json::array();
      for (int r = 0; r < rows; ++r) {
        double depth = 0, pressure = 0;
        in_.read("SPECIFIED EARTH PRESSURE (DEPTH, PRESSURE)", depth, pressure);
        table.push_back(Json::array({depth, pressure}));
      }
      stage["pressure_table"] = table;
    }
    if (soil) soilGroup(stage);
  }

  Json userCurves(int option, int py, int count) {
    Json curves = Json::array();
    // No curves are read for p-y 3 or above, for a count of 0 or less, or for p-y 2 with option 4.
    // The writer skips the records in the same cases.
    if (py >= 3 || count <= 0) return curves;
    if (py == 2 && option == 4) return curves;
    for (int i = 0; i < count; ++i) {
      int station = 0, n = 0;
      double pm = 0, ym = 0;
      in_.read("P-Y CURVE (STATION, POINTS, P-MULTIPLIER, Y-MULTIPLIER)", station, n, pm, ym);
      Json pts = Json::array();
      for (int k = 0; k < n; ++k) {
        double y = 0, p = 0;
        in_.read("P-Y CURVE POINT (Y, P)", y, p);
        pts.push_back(Json::array({y, p}));
      }
      curves.push_back({{"station", station}, {"p_multiplier", pm}, {"y_multiplier", ym}, {"points", pts}});
    }
    return curves;
  }

  DeckReader& in_;
  Carried& c_;
  int units_ = 0;
};

// True only when both are numbers equal as doubles; a string or null never matches.
bool sameNumber(const Json& a, const Json& b) {
  return a.is_number() && b.is_number() && a.get<double>() == b.get<double>();
}

// Drops the values equal to their defaults, so the model says what matters.
void dropDefaults(Json& table, std::span<const KeySpec> keys) {
  if (!table.is_object()) return;
  for (const KeySpec& key : keys) {
    const auto it = table.find(key.name);
    if (it == table.end()) continue;
    if (key.type == KeyType::Group) {
      dropDefaults(*it, key.children);
      if (it->empty() && !key.required && key.name != "bottom") {
        table.erase(it);
        continue;
      }
    }
    if (key.type == KeyType::GroupList && it->is_array()) {
      for (Json& entry : *it) dropDefaults(entry, key.children);
    }
    if (key.defaultValue.empty()) continue;
    // The default is kept as text in the key spec and parsed here before the comparison.
    const Json def = defaultOf(key.defaultValue);
    if (*it == def || sameNumber(*it, def)) table.erase(it);
  }
}

// A stage after the first gives only the groups that change.
void dropInherited(Json& stages) {
  Json previous = stages[0];
  for (std::size_t i = 1; i < stages.size(); ++i) {
    Json full = stages[i];
    Json& stage = stages[i];
    for (const auto& [key, value] : full.items()) {
      // The end record is neither compared nor inherited, because readDeck has already set it for
      // each stage alone.
      if (key == "end_record") continue;
      if (previous.contains(key) && previous[key] == value) stage.erase(key);
    }
    full.erase("end_record");
    for (const auto& [key, value] : previous.items()) {
      if (!full.contains(key) && key != "end_record") full[key] = value;
    }
    previous = full;
  }
}

}  // namespace

// Reads stages until one ends the run. It then checks the unit code, drops the defaults inside
// groups, keeps only the unusual end records, removes what later stages inherit, and last drops
// the first stage's own defaults.
Json readDeck(std::string_view text, const std::string& name) {
  DeckReader in(name, std::string(text));
  Carried carried;
  Json model = Json::object();
  Json stages = Json::array();
  int units = 0;
  try {
    for (;;) {
      // The title is taken as a fixed 70 columns, so quotes and blanks inside it are kept.
      const std::string title = modelText(in.readFixed("TITLE", 70), "TITLE");
      StageReader reader(in, carried);
      Json stage = reader.read(title);
      if (units == 0) units = reader.units();
      const int end = stage["end_record"].get<int>();
      // The stage code is taken from the carried control values, because a stage that leaves it
      // unread keeps the previous code.
      const int code = carried.control[8];
      stages.push_back(stage);
      // Example: stage code 3 with end 3 stops, end 0 stops, and end 2 reads another stage.
      if (end == code || end == 0) break;
    }
  } catch (const DeckError& e) {
    // Every reader error becomes a model diagnostic at the reader's current line.
    throw ModelError({Diagnostic{name, in.lineNumber(), 0, "", e.what()}});
  }
  if (units != 1 && units != 2) {
    throw ModelError({Diagnostic{name, 2, 0, "", "unit system code " + std::to_string(units) +
                                                     ", expected 1 (English units) or 2 (SI units)"}});
  }
  // Each stage's defaults, then the inheritance: the end record of a stage
  // is kept only where it is not the one the writer would choose.
  const std::size_t count = stages.size();
  for (std::size_t i = 0; i < count; ++i) {
    Json& s = stages[i];
    // The soil group's excavation depth is dropped when it equals the stage's; the writer then
    // falls back to the stage value.
    if (s.contains("soil") && sameNumber(s["soil"]["excavation_depth"], s["excavation_depth"]))
      s["soil"].erase("excavation_depth");
    if (s.contains("layers")) {
      // A layer's bottom values are dropped when they equal the top; the writer then writes the
      // top twice.
      for (Json& layer : s["layers"])
        if (layer["bottom"] == layer["top"]) layer.erase("bottom");
    }
    // Defaults inside the groups; those of the stage's own keys below, once
    // the inheritance is known (an empty list given by a later stage says
    // "none any more", not "as before").
    for (const KeySpec& key : stageKeys()) {
      const auto it = s.find(key.name);
      if (it == s.end()) continue;
      if (key.type == KeyType::Group) dropDefaults(*it, key.children);
      if (key.type == KeyType::GroupList)
        for (Json& entry : *it) dropDefaults(entry, key.children);
    }
    // The end record is compared with the value endValueOf would write. The last stage expects 0;
    // otherwise the first v from i+1 upward that is not the stage code, 0 or 9. Example: i = 0
    // with code 1 skips 1 and expects 2; i = 8 with code 0 skips 9 and expects 10.
    const int end = s["end_record"].get<int>();
    s.erase("end_record");
    Json probe = Json::object();
    probe["stage_code"] = s.contains("stage_code") ? s["stage_code"] : Json(0);
    int expected = 0;
    if (i + 1 < count) {
      const int code = probe["stage_code"].get<int>();
      for (int v = static_cast<int>(i) + 1;; ++v) {
        if (v != code && v != 0 && v != 9) {
          expected = v;
          break;
        }
      }
    }
    if (end != expected) s["end_record"] = end;
  }
  // Inheritance runs before the stage-level defaults are dropped, and those are dropped only for
  // the first stage. In a later stage a missing key means "as the stage before", so a value that
  // equals its default must stay.
  dropInherited(stages);
  dropDefaults(stages[0], stageKeys());
  // The unit check above lets only 1 or 2 through, so 1 gives English and anything else here is 2.
  model["units"] = units == 1 ? "English" : "SI";
  model["stages"] = stages;
  return model;
}

}  // namespace quendo::model::detail
