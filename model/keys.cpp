// The key table of the model file. Ranges are those the engine itself holds
// to (a value it refuses is refused here first, with the key's name); values
// it accepts are accepted, so every deck the engine runs has a model.
#include "keys.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace quendo::model {
namespace {

using K = KeySpec;
using T = KeyType;

// ---- Units --------------------------------------------------------------------
constexpr Unit kLength{"in", "m"};             // lengths and depths of the analysis
// Each Unit pairs the English label with the SI one, in the order of kUnits (English code 1, SI
// code 2). kWallDepth differs from kLength only on the English side, feet against inches, so a
// tie-back depth or a wall section's top is in feet while a layer's bottom_depth is in inches.
constexpr Unit kWallDepth{"ft", "m"};          // depths along the wall as the host gives them
// Section dimensions are millimetres in SI, while analysis lengths under kLength are metres, so
// the same physical size takes a value 1000 times larger here.
constexpr Unit kSection{"in", "mm"};           // cross-section dimensions
// Goes with kSection: inches to the fourth power in English, millimetres to the fourth in SI.
constexpr Unit kInertia{"in^4", "mm^4"};
// One label pair serves every stress-like key: moduli of elasticity, concrete and steel strengths,
// soil strength, the strip surcharge and the uniform surface pressure.
constexpr Unit kStress{"lb/in^2", "kN/m^2"};   // moduli, strengths, pressures
// Bar and strand areas are labelled in square metres in SI, while the diameters and covers beside
// them use kSection's millimetres.
constexpr Unit kBarArea{"in^2", "m^2"};        // reinforcement areas, as the report labels them
// Same label pair as kBarArea; only the tie-back tendon area uses it.
constexpr Unit kTendonArea{"in^2", "m^2"};
constexpr Unit kForce{"lb", "kN"};
// Used by the line load of the single surcharge; it carries the same labels as kSpring.
constexpr Unit kLineLoad{"lb/in", "kN/m"};
// Used by the transverse spring stiffness per station of the spring rows.
constexpr Unit kSpring{"lb/in", "kN/m"};
// Used by the load rows' couple and by the rotational spring stiffness.
constexpr Unit kMoment{"lb-in", "kN-m"};
// Used by the total unit weight of the soil values.
constexpr Unit kUnitWeight{"lb/in^3", "kN/m^3"};
// Same labels as kUnitWeight; used by the modulus of subgrade reaction k.
constexpr Unit kSubgrade{"lb/in^3", "kN/m^3"};
// Angles carry the same label in both systems: friction angles, backfill and excavation slopes,
// and the tie-back inclination.
constexpr Unit kDegrees{"deg", "deg"};
// Only the slope of a specified point uses radians.
constexpr Unit kRadians{"rad", "rad"};
// Surcharge positions of listed loads follow kSection's inch and millimetre pair, not kLength; the
// single surcharge's distance and strip width use kLength instead.
constexpr Unit kSurchargePosition{"in", "mm"};
// Only rqd uses it.
constexpr Unit kPercent{"%", "%"};

// ---- Choices ------------------------------------------------------------------
constexpr Choice kUnits[] = {{"English", 1}, {"SI", 2}};
// Codes run 0 to 5 in the order the options description lists them; per that description,
// "springs" needs soil_resistance set to "generated".
constexpr Choice kEarthPressure[] = {{"none", 0},     {"table", 1},   {"generated", 2},
                                     {"apparent", 3}, {"springs", 4}, {"apparent_given_ka", 5}};
// "inherit" (code 1) means the stage gives no curves and the wall keeps the previous stage's.
constexpr Choice kSoilResistance[] = {{"user", 0}, {"inherit", 1}, {"generated", 2}};
// Selects which variant-tagged keys of kCrossSection belong to a section: elastic is code 0 and
// the default, nonlinear is code 1.
constexpr Choice kSectionKind[] = {{"elastic", 0}, {"nonlinear", 1}};
// Codes 0 to 6; for "aisc" and "sheet_piling" the section name goes in shape_name, per that key's
// description.
constexpr Choice kShape[] = {{"general", 0},   {"circular_pipe", 1}, {"rectangular_pipe", 2}, {"i_section", 3},
                             {"h_section", 4}, {"aisc", 5},          {"sheet_piling", 6}};
// Codes are not contiguous: 0 to 3, then 11 and 12. Lookups match codes exactly, so 4 to 10 have
// no word here.
constexpr Choice kAiscFamily[] = {{"W", 0}, {"M", 1}, {"S", 2}, {"HP", 3}, {"HSS", 11}, {"PIPE", 12}};
// Codes start at 1, so no nonlinear type has code 0, and type has no default. Per the keys'
// descriptions, types 1 to 9 use moment_curvature, while user_ei (10) names an entry of ei_sets
// through ei_set.
constexpr Choice kNonlinearType[] = {{"rectangular_concrete", 1}, {"round_concrete", 2},  {"cased_shaft", 3},
                                     {"round_prestressed", 4},    {"square_prestressed", 5},
                                     {"octagonal_prestressed", 6}, {"steel_pipe", 7},     {"steel_i_or_h", 8},
                                     {"steel_aisc", 9},           {"user_ei", 10}};
// Code 0 means the cased shaft has no embedded steel section; the default is "none".
constexpr Choice kEmbeddedSteel[] = {{"none", 0}, {"pipe", 1}, {"i_or_h", 2}, {"aisc", 3}};
constexpr Choice kSteelShape[] = {{"I", 0}, {"H", 1}};
// Both layout lists end in "manual" with code 2; the middle choice is "rectangular" here and
// "square" for strands.
constexpr Choice kRebarLayout[] = {{"circular", 0}, {"rectangular", 1}, {"manual", 2}};
constexpr Choice kStrandLayout[] = {{"circular", 0}, {"square", 1}, {"manual", 2}};
constexpr Choice kTransverse[] = {{"spiral", 0}, {"hoop", 1}};
// Static is code 1 and the default; cyclic is code 0.
constexpr Choice kLoading[] = {{"cyclic", 0}, {"static", 1}};
// Codes 1 to 3; type is required, so a listed load always states its kind, and the unit of
// magnitude follows this choice.
constexpr Choice kSurchargeType[] = {{"point", 1}, {"line", 2}, {"strip", 3}};
// The soil types' words are their names in the engine's table.
constexpr auto kSoilType = [] {
  // Built at compile time by an immediately invoked lambda, with one entry per kSoilTypes entry in
  // table order, so a soil type added there extends the layer type choice with no edit here.
  std::array<Choice, kSoilTypes.size()> words{};
  // The word is the table's name and the code comes from soilTypeCode, so a layer's written word
  // and its deck code come from the same table entry.
  for (std::size_t i = 0; i < kSoilTypes.size(); ++i) words[i] = {kSoilTypes[i].name, soilTypeCode(kSoilTypes[i].type)};
  return words;
}();

// ---- Groups, innermost first -------------------------------------------------
constexpr K kOptions[] = {
    {.name = "earth_pressure", .type = T::Choice,
     .description = "How the active earth pressure on the wall is obtained: none; a table given in "
                    "pressure_table; generated from the soil layers, water and surcharges; an apparent "
                    "pressure diagram above the excavation; earth-pressure springs above the excavation "
                    "(needs soil_resistance = \"generated\"); or the apparent diagram with the layers' "
                    "k_active taken as the active coefficient of every layer",
     .choices = kEarthPressure, .required = true},
    {.name = "soil_resistance", .type = T::Choice,
     .description = "Where the p-y curves come from: the user curves of py_curves; generated from the soil "
                    "layers (user curves, if any, are added); or inherit, the stage gives no curves and the "
                    "wall keeps those of the stage before",
     .choices = kSoilResistance, .required = true},
    {.name = "hinges", .type = T::Boolean,
     .description = "Zero moment at every tie-back station except the first tie-back's", .defaultValue = "false"},
};

// increments limits N to 1 to 409, so a wall has 2 to 410 stations; increment_length must be
// strictly above 0. height and width carry no range, and height is not held to N*h here.
constexpr K kWall[] = {
    {.name = "increments", .type = T::Integer, .description = "Number of increments N; the wall has stations 0 to N",
     .min = 1, .max = 409, .required = true},
    {.name = "increment_length", .type = T::Number,
     .description = "Increment length h; station j lies at depth j*h below the wall top", .unit = kLength, .min = 0,
     .minExclusive = true, .required = true},
    {.name = "height", .type = T::Number,
     .description = "Height of the wall, shown in the report (in feet in English units); normally N*h",
     .unit = kLength, .required = true},
    {.name = "width", .type = T::Number,
     .description = "Analysis width: the width of wall that the per-station forces, springs and tie-backs refer to",
     .unit = kLength, .required = true},
};

// max_iterations runs 0 to 999, where 0 gives one solution; the two deflection limits are required
// but have no range here.
constexpr K kSolution[] = {
    {.name = "max_deflection", .type = T::Number, .description = "Largest deflection allowed at any station",
     .unit = kLength, .required = true},
    {.name = "tolerance", .type = T::Number,
     .description = "Deflection closure tolerance: the iteration ends when no deflection changes by more",
     .unit = kLength, .required = true},
    {.name = "max_iterations", .type = T::Integer,
     .description = "Iteration limit; 0 gives a single solution without iteration", .min = 0, .max = 999,
     .required = true},
};

// Only station is required. deflection and slope have no default, so valueOf yields null for an
// absent one; case is normally left out and follows from which of the two is given.
constexpr K kSpecifiedPoint[] = {
    {.name = "station", .type = T::Integer, .description = "Station of the point (0 at the wall top)",
     .required = true},
    {.name = "deflection", .type = T::Number, .description = "Specified deflection", .unit = kLength},
    {.name = "slope", .type = T::Number, .description = "Specified slope", .unit = kRadians},
    {.name = "case", .type = T::Integer,
     .description = "Case code as the report shows it; normally left out: 1 with a deflection, 2 with a slope, "
                    "3 with both"},
};

// top and bottom use kWallDepth, feet in English, not the inch lengths of layers. cross_section is
// 1-based: 1 picks cross_sections[0], and min 1 refuses 0.
constexpr K kWallSection[] = {
    {.name = "top", .type = T::Number, .description = "Depth of the top of the wall section below the wall top",
     .unit = kWallDepth, .required = true},
    {.name = "bottom", .type = T::Number, .description = "Depth of the bottom of the wall section",
     .unit = kWallDepth, .required = true},
    {.name = "cross_section", .type = T::Integer,
     .description = "Number of its cross section: 1 for the first entry of cross_sections", .min = 1,
     .required = true},
};

// The bottom end of a tapered elastic section: the same dimension and stiffness keys as the
// elastic top, each defaulting to 0, with no kind or shape of its own.
constexpr K kElasticEnd[] = {
    {.name = "diameter", .type = T::Number, .description = "Equivalent (or external) diameter", .unit = kSection,
     .defaultValue = "0"},
    {.name = "inner_diameter", .type = T::Number, .description = "Internal diameter of a pipe", .unit = kSection,
     .defaultValue = "0"},
    {.name = "width", .type = T::Number, .description = "External width", .unit = kSection, .defaultValue = "0"},
    {.name = "depth", .type = T::Number, .description = "External depth", .unit = kSection, .defaultValue = "0"},
    {.name = "inner_width", .type = T::Number, .description = "Internal width", .unit = kSection,
     .defaultValue = "0"},
    {.name = "inner_depth", .type = T::Number, .description = "Internal depth", .unit = kSection,
     .defaultValue = "0"},
    {.name = "flange_thickness", .type = T::Number, .description = "Flange thickness", .unit = kSection,
     .defaultValue = "0"},
    {.name = "web_thickness", .type = T::Number, .description = "Web thickness", .unit = kSection,
     .defaultValue = "0"},
    {.name = "inertia", .type = T::Number, .description = "Moment of inertia", .unit = kInertia,
     .defaultValue = "0"},
    {.name = "modulus", .type = T::Number, .description = "Modulus of elasticity", .unit = kStress,
     .defaultValue = "0"},
};

// A nonlinear section's generated set allows up to 199 points and defaults to an empty list,
// whereas a user set in kEISet allows 100 and requires its points.
constexpr K kMomentCurvature[] = {
    {.name = "axial_thrust", .type = T::Number, .description = "Axial thrust of the set", .unit = kForce,
     .defaultValue = "0"},
    {.name = "points", .type = T::Tuples,
     .description = "Moment-curvature points [moment, curvature] in increasing curvature (moment in lb-in or "
                    "kN-m, curvature in rad/in or rad/m)",
     .tuple = 2, .tupleNames = "moment, curvature", .maxItems = 199, .defaultValue = "[]"},
};

// Entries without a variant serve both kinds; entries tagged Elastic or Nonlinear belong to the
// kind that kind selects. Every Number key defaults to 0, so a section gives only what its shape
// or type needs. Text keys stop at 80 characters, although the report shows 32 characters of a
// name.
constexpr K kCrossSection[] = {
    {.name = "name", .type = T::Text, .description = "Section name (the report shows its first 32 characters)",
     .defaultValue = "\"\"", .maxLength = 80},
    {.name = "kind", .type = T::Choice,
     .description = "elastic: E*I from modulus and inertia; nonlinear: EI from a moment-curvature set",
     .choices = kSectionKind, .defaultValue = "\"elastic\""},
    {.name = "shape", .type = T::Choice, .description = "Shape of an elastic section", .choices = kShape,
     .defaultValue = "\"general\"", .variant = Variant::Elastic},
    {.name = "type", .type = T::Choice, .description = "Type of a nonlinear section", .choices = kNonlinearType,
     .variant = Variant::Nonlinear},
    // Both kinds.
    {.name = "diameter", .type = T::Number,
     .description = "Elastic: equivalent (or external) diameter; nonlinear: external or concrete diameter",
     .unit = kSection, .defaultValue = "0"},
    {.name = "width", .type = T::Number, .description = "External width", .unit = kSection, .defaultValue = "0"},
    {.name = "depth", .type = T::Number, .description = "External depth", .unit = kSection, .defaultValue = "0"},
    {.name = "flange_thickness", .type = T::Number, .description = "Flange thickness", .unit = kSection,
     .defaultValue = "0"},
    {.name = "web_thickness", .type = T::Number, .description = "Web thickness", .unit = kSection,
     .defaultValue = "0"},
    {.name = "inertia", .type = T::Number,
     .description = "Moment of inertia (nonlinear: shown in the properties table only)", .unit = kInertia,
     .defaultValue = "0"},
    {.name = "modulus", .type = T::Number,
     .description = "Modulus of elasticity (nonlinear: the equivalent modulus, shown only)", .unit = kStress,
     .defaultValue = "0"},
    {.name = "aisc_family", .type = T::Choice, .description = "AISC shape family", .choices = kAiscFamily,
     .defaultValue = "\"W\""},
    {.name = "pipe_thickness", .type = T::Number,
     .description = "Elastic: wall thickness of an AISC pipe; nonlinear: steel pipe thickness", .unit = kSection,
     .defaultValue = "0"},
    // Elastic entries.
    {.name = "inner_diameter", .type = T::Number, .description = "Internal diameter of a pipe", .unit = kSection,
     .defaultValue = "0", .variant = Variant::Elastic},
    {.name = "inner_width", .type = T::Number, .description = "Internal width", .unit = kSection,
     .defaultValue = "0", .variant = Variant::Elastic},
    {.name = "inner_depth", .type = T::Number, .description = "Internal depth", .unit = kSection,
     .defaultValue = "0", .variant = Variant::Elastic},
    {.name = "bottom", .type = T::Group,
     .description = "Values at the bottom of a tapered section (the keys above are then its top); EI varies "
                    "linearly along each wall section that uses it",
     .children = kElasticEnd, .variant = Variant::Elastic},
    {.name = "tapered", .type = T::Integer,
     .description = "Tapered flag as the deck holds it; normally left out (1 with bottom, else 0)",
     .variant = Variant::Elastic},
    {.name = "external_diameter", .type = T::Boolean,
     .description = "The diameter of an AISC section is its external diameter (else the equivalent one)",
     .defaultValue = "false", .variant = Variant::Elastic},
    {.name = "shape_name", .type = T::Text, .description = "AISC or sheet-pile section name",
     .defaultValue = "\"\"", .variant = Variant::Elastic, .maxLength = 80},
    // Nonlinear entries.
    {.name = "equivalent_diameter", .type = T::Number, .description = "Equivalent diameter", .unit = kSection,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "void_diameter", .type = T::Number, .description = "Void diameter", .unit = kSection,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "corner_chamfer", .type = T::Number, .description = "Corner chamfer", .unit = kSection,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "concrete_strength", .type = T::Number, .description = "Concrete strength f'c", .unit = kStress,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "pipe_diameter", .type = T::Number, .description = "Steel pipe diameter", .unit = kSection,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "steel_modulus", .type = T::Number, .description = "Steel modulus", .unit = kStress,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "steel_yield", .type = T::Number, .description = "Steel yield strength", .unit = kStress,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "embedded_steel", .type = T::Choice, .description = "Steel section embedded in a cased shaft",
     .choices = kEmbeddedSteel, .defaultValue = "\"none\"", .variant = Variant::Nonlinear},
    {.name = "steel_shape", .type = T::Choice, .description = "I or H steel section", .choices = kSteelShape,
     .defaultValue = "\"I\"", .variant = Variant::Nonlinear},
    {.name = "steel_name", .type = T::Text, .description = "AISC name of the steel section", .defaultValue = "\"\"",
     .variant = Variant::Nonlinear, .maxLength = 80},
    {.name = "hide_equivalent_diameter", .type = T::Boolean,
     .description = "The report leaves out the equivalent diameter of an AISC pile", .defaultValue = "false",
     .variant = Variant::Nonlinear},
    {.name = "casing_diameter", .type = T::Number, .description = "Casing diameter", .unit = kSection,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "casing_thickness", .type = T::Number, .description = "Casing thickness", .unit = kSection,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "casing_modulus", .type = T::Number, .description = "Casing modulus", .unit = kStress,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "casing_yield", .type = T::Number, .description = "Casing yield strength", .unit = kStress,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "rebar_layout", .type = T::Choice, .description = "Layout of the longitudinal reinforcement",
     .choices = kRebarLayout, .defaultValue = "\"circular\"", .variant = Variant::Nonlinear},
    {.name = "rebar_area", .type = T::Number, .description = "Area of one bar", .unit = kBarArea,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "rebar_diameter", .type = T::Number, .description = "Bar diameter", .unit = kSection,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "rebar_cover", .type = T::Number, .description = "Cover", .unit = kSection, .defaultValue = "0",
     .variant = Variant::Nonlinear},
    {.name = "rebar_modulus", .type = T::Number, .description = "Modulus of the reinforcement", .unit = kStress,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "rebar_yield", .type = T::Number, .description = "Yield strength of the reinforcement",
     .unit = kStress, .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "bars", .type = T::Tuples,
     .description = "One entry per reinforcing bar: the five values the host writes (the report shows the "
                    "second to fifth: diameter, area and the two coordinates)",
     .tuple = 5, .tupleNames = "b1, b2, b3, b4, b5", .maxItems = 100, .defaultValue = "[]",
     .variant = Variant::Nonlinear},
    {.name = "confined", .type = T::Boolean, .description = "Section confined by transverse reinforcement",
     .defaultValue = "false", .variant = Variant::Nonlinear},
    {.name = "transverse_kind", .type = T::Choice, .description = "Transverse reinforcement kind",
     .choices = kTransverse, .defaultValue = "\"spiral\"", .variant = Variant::Nonlinear},
    {.name = "transverse_bars", .type = T::Integer, .description = "Number of transverse bars",
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "legs_y", .type = T::Integer, .description = "Number of legs in Y", .defaultValue = "0",
     .variant = Variant::Nonlinear},
    {.name = "legs_z", .type = T::Integer, .description = "Number of legs in Z", .defaultValue = "0",
     .variant = Variant::Nonlinear},
    {.name = "transverse_area", .type = T::Number, .description = "Area of a transverse bar", .unit = kBarArea,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "transverse_diameter", .type = T::Number, .description = "Transverse bar diameter", .unit = kSection,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "transverse_spacing", .type = T::Number, .description = "Transverse spacing", .unit = kSection,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "transverse_yield", .type = T::Number, .description = "Yield strength of the transverse bars",
     .unit = kStress, .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "strand_layout", .type = T::Choice, .description = "Layout of the prestressing strands",
     .choices = kStrandLayout, .defaultValue = "\"circular\"", .variant = Variant::Nonlinear},
    {.name = "strand_diameter", .type = T::Number, .description = "Strand diameter", .unit = kSection,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "strand_area", .type = T::Number, .description = "Strand area", .unit = kBarArea,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "strand_cover", .type = T::Number, .description = "Strand cover", .unit = kSection,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "strand_strength", .type = T::Number, .description = "Ultimate strength of the strands",
     .unit = kStress, .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "prestress_force", .type = T::Number, .description = "Initial prestress force", .unit = kForce,
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "strands", .type = T::Tuples,
     .description = "One entry per strand: the five values the host writes", .tuple = 5,
     .tupleNames = "s1, s2, s3, s4, s5", .maxItems = 100, .defaultValue = "[]", .variant = Variant::Nonlinear},
    {.name = "strain_hardening", .type = T::Boolean, .description = "Strain-hardening model of the steel",
     .defaultValue = "false", .variant = Variant::Nonlinear},
    {.name = "hardening_strain", .type = T::Number, .description = "Strain at the start of hardening (ESH)",
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "ultimate_strain", .type = T::Number, .description = "Ultimate strain (ESU)", .defaultValue = "0",
     .variant = Variant::Nonlinear},
    {.name = "ultimate_to_yield", .type = T::Number, .description = "Ratio of ultimate to yield strength (FU/FY)",
     .defaultValue = "0", .variant = Variant::Nonlinear},
    {.name = "inertia_display", .type = T::Integer,
     .description = "0: the properties table of a user-EI section shows inertia", .defaultValue = "0",
     .variant = Variant::Nonlinear},
    {.name = "ei_set", .type = T::Integer,
     .description = "User EI set of a user_ei section: 1 for the first entry of ei_sets", .defaultValue = "0",
     .variant = Variant::Nonlinear},
    {.name = "moment_curvature", .type = T::Group,
     .description = "Moment-curvature set of a nonlinear section of types 1 to 9 (the host's generated set)",
     .children = kMomentCurvature, .variant = Variant::Nonlinear},
};

// User EI sets: points are required, with at most 100 and no minItems. A user_ei section refers to
// a set by its 1-based ei_set, whose default 0 names no set.
constexpr K kEISet[] = {
    {.name = "axial_thrust", .type = T::Number, .description = "Axial thrust of the set", .unit = kForce,
     .defaultValue = "0"},
    {.name = "points", .type = T::Tuples,
     .description = "Moment-curvature points [moment, curvature] in increasing curvature (moment in lb-in or "
                    "kN-m, curvature in rad/in or rad/m)",
     .tuple = 2, .tupleNames = "moment, curvature", .maxItems = 100, .required = true},
};

// A row of stage loads spans stations from..to. load, couple and axial default to 0, and linear
// joins this row's values to the next row's instead of holding them flat. A stage allows up to 52
// rows.
constexpr K kLoadRow[] = {
    {.name = "from", .type = T::Integer, .description = "First station of the row", .required = true},
    {.name = "to", .type = T::Integer, .description = "Last station of the row", .required = true},
    {.name = "load", .type = T::Number, .description = "Transverse load Q per station", .unit = kForce,
     .defaultValue = "0"},
    {.name = "torque", .type = T::Number, .description = "Couple T", .unit = kMoment, .defaultValue = "0"},
    {.name = "axial", .type = T::Number, .description = "Axial load P (compression positive)", .unit = kForce,
     .defaultValue = "0"},
    {.name = "linear", .type = T::Boolean,
     .description = "The values vary linearly from this row to the next (else constant over from..to)",
     .defaultValue = "false"},
};

// Same row pattern as kLoadRow, with transverse and rotational springs in place of loads; a stage
// allows at most 20 rows.
constexpr K kSpringRow[] = {
    {.name = "from", .type = T::Integer, .description = "First station of the row", .required = true},
    {.name = "to", .type = T::Integer, .description = "Last station of the row", .required = true},
    {.name = "stiffness", .type = T::Number, .description = "Transverse spring stiffness S per station",
     .unit = kSpring, .defaultValue = "0"},
    {.name = "rotational_stiffness", .type = T::Number, .description = "Rotational spring stiffness R",
     .unit = kMoment, .defaultValue = "0"},
    {.name = "linear", .type = T::Boolean,
     .description = "The values vary linearly from this row to the next (else constant over from..to)",
     .defaultValue = "false"},
};

// depth, area, modulus, unbonded_length and spacing are required, and the last two must be
// strictly above 0; angle and prestress default to 0. Lengths use kWallDepth, feet in English,
// while the tendon area is in square inches.
constexpr K kTieBack[] = {
    {.name = "depth", .type = T::Number, .description = "Depth of the anchor below the wall top",
     .unit = kWallDepth, .required = true},
    {.name = "area", .type = T::Number, .description = "Area of the tendon", .unit = kTendonArea, .required = true},
    {.name = "modulus", .type = T::Number, .description = "Modulus of the tendon", .unit = kStress,
     .required = true},
    {.name = "unbonded_length", .type = T::Number, .description = "Unbonded length", .unit = kWallDepth, .min = 0,
     .minExclusive = true, .required = true},
    {.name = "angle", .type = T::Number, .description = "Inclination from the horizontal", .unit = kDegrees,
     .defaultValue = "0"},
    {.name = "spacing", .type = T::Number, .description = "Horizontal spacing of the anchors", .unit = kWallDepth,
     .min = 0, .minExclusive = true, .required = true},
    {.name = "prestress", .type = T::Number, .description = "Prestress force of one anchor", .unit = kForce,
     .defaultValue = "0"},
};

// Both factors default to 1, so a row that gives only a depth leaves p and y unscaled at that
// depth.
constexpr K kModificationRow[] = {
    {.name = "depth", .type = T::Number, .description = "Depth below the wall top", .unit = kLength,
     .required = true},
    {.name = "p_factor", .type = T::Number, .description = "Multiplier of p", .defaultValue = "1"},
    {.name = "y_factor", .type = T::Number, .description = "Multiplier of y", .defaultValue = "1"},
};

// group_factor defaults to false and rows to an empty list; neither key is required.
constexpr K kModification[] = {
    {.name = "group_factor", .type = T::Boolean,
     .description = "Also apply the group factor of closely spaced elements (from the two soil widths)",
     .defaultValue = "false"},
    {.name = "rows", .type = T::GroupList,
     .description = "Depths and factors, interpolated linearly; 1 above the first and below the last",
     .children = kModificationRow, .maxItems = -1, .defaultValue = "[]"},
};

// excavation_depth is neither required nor defaulted, so valueOf returns null when it is absent,
// and per its description the stage's excavation_depth stands in. The two widths are required and
// at least 0; cycles 0 means 100.
constexpr K kSoil[] = {
    {.name = "excavation_depth", .type = T::Number,
     .description = "Free height used by the earth pressure and the generated curves; default: the stage's "
                    "excavation_depth",
     .unit = kLength, .min = 0},
    {.name = "width_active", .type = T::Number, .description = "Width of the wall for earth pressure",
     .unit = kLength, .min = 0, .required = true},
    {.name = "width_passive", .type = T::Number, .description = "Width of the wall for soil resistance",
     .unit = kLength, .min = 0, .required = true},
    {.name = "water_table", .type = T::Number, .description = "Depth of the water table behind the wall",
     .unit = kLength, .required = true},
    {.name = "water_table_excavation", .type = T::Number,
     .description = "Depth of the water table on the excavation side", .unit = kLength, .required = true},
    {.name = "pressure_factor", .type = T::Number, .description = "Factor on every active earth-pressure term",
     .defaultValue = "1"},
    {.name = "water_flag", .type = T::Boolean,
     .description = "Water pressure acts on drained layers below the backfill water table", .defaultValue = "false"},
    {.name = "backfill_slope", .type = T::Number, .description = "Slope of the backfill", .unit = kDegrees,
     .defaultValue = "0"},
    {.name = "excavation_slope", .type = T::Number, .description = "Slope of the excavation ground",
     .unit = kDegrees, .defaultValue = "0"},
    {.name = "loading", .type = T::Choice, .description = "Static or cyclic loading of the p-y curves",
     .choices = kLoading, .defaultValue = "\"static\""},
    {.name = "cycles", .type = T::Number,
     .description = "Number of load cycles (cyclic loading; 0 means 100)", .defaultValue = "0"},
};

// Every value defaults to 0, and the group does not name a kind: point, line and strip each have
// their own key.
constexpr K kSingleSurcharge[] = {
    {.name = "distance", .type = T::Number, .description = "Horizontal distance from the wall", .unit = kLength,
     .defaultValue = "0"},
    {.name = "point", .type = T::Number, .description = "Point load", .unit = kForce, .defaultValue = "0"},
    {.name = "line", .type = T::Number, .description = "Line load", .unit = kLineLoad, .defaultValue = "0"},
    {.name = "strip", .type = T::Number, .description = "Strip load", .unit = kStress, .defaultValue = "0"},
    {.name = "strip_width", .type = T::Number, .description = "Width of the strip", .unit = kLength,
     .defaultValue = "0"},
};

// magnitude has no unit entry because its unit depends on type: force, force per length or
// pressure. The position keys use kSurchargePosition, so in SI they are in millimetres.
constexpr K kSurchargeLoad[] = {
    {.name = "type", .type = T::Choice, .description = "Point, line or strip load", .choices = kSurchargeType,
     .required = true},
    {.name = "magnitude", .type = T::Number,
     .description = "Load: force (point), force per length (line: lb/in, kN/m) or pressure (strip: lb/in^2, "
                    "kN/m^2)",
     .required = true},
    {.name = "distance", .type = T::Number,
     .description = "Horizontal distance from the wall (strip: to its middle); millimetres in SI units",
     .unit = kSurchargePosition, .defaultValue = "0"},
    {.name = "width", .type = T::Number, .description = "Width of a strip; millimetres in SI units",
     .unit = kSurchargePosition, .defaultValue = "0"},
    {.name = "elevation", .type = T::Number,
     .description = "Height of the load level above the wall top; millimetres in SI units",
     .unit = kSurchargePosition, .defaultValue = "0"},
    {.name = "factor", .type = T::Number, .description = "Factor on the load", .defaultValue = "1"},
};

// single has no default and is not required; per its description, when loads lists any entry, the
// last one replaces it. A stage allows up to 20 listed loads.
constexpr K kSurcharges[] = {
    {.name = "uniform", .type = T::Number, .description = "Uniform surface pressure behind the wall",
     .unit = kStress, .defaultValue = "0"},
    {.name = "single", .type = T::Group,
     .description = "The single surcharge of the layer forces (replaced by the last listed load when loads are "
                    "given)",
     .children = kSingleSurcharge},
    {.name = "loads", .type = T::GroupList, .description = "Listed point, line and strip loads",
     .children = kSurchargeLoad, .maxItems = 20, .defaultValue = "[]"},
};

// Values at one end of a layer: unit weight, strength and k_active at least 0, and friction angle
// in [0, 90). For a soil type, sixthValueKey names which of k_active and rqd is its sixth value.
constexpr K kSoilValues[] = {
    {.name = "unit_weight", .type = T::Number, .description = "Total unit weight", .unit = kUnitWeight, .min = 0,
     .defaultValue = "0"},
    {.name = "strength", .type = T::Number, .description = "Undrained shear strength or cohesion", .unit = kStress,
     .min = 0, .defaultValue = "0"},
    {.name = "friction_angle", .type = T::Number, .description = "Friction angle", .unit = kDegrees, .min = 0,
     .max = 90, .maxExclusive = true, .defaultValue = "0"},
    {.name = "e50", .type = T::Number, .description = "Strain at half the strength (E50)", .defaultValue = "0"},
    {.name = "k", .type = T::Number, .description = "Modulus of subgrade reaction (the top value is used)",
     .unit = kSubgrade, .defaultValue = "0"},
    {.name = "k_active", .type = T::Number,
     .description = "Soils: optional active earth-pressure coefficient, used instead of the computed one when "
                    "above 0",
     .min = 0, .defaultValue = "0"},
    {.name = "rqd", .type = T::Number, .description = "Rock and weak rock: rock quality designation",
     .unit = kPercent, .defaultValue = "0"},
};

// top is required and bottom is optional, falling back to the top's values per its description;
// the choices of type come from kSoilType.
constexpr K kLayer[] = {
    {.name = "type", .type = T::Choice, .description = "Soil type", .choices = kSoilType, .required = true},
    {.name = "bottom_depth", .type = T::Number, .description = "Depth of the layer bottom below the wall top",
     .unit = kLength, .required = true},
    {.name = "top", .type = T::Group, .description = "Values at the top of the layer", .children = kSoilValues,
     .required = true},
    {.name = "bottom", .type = T::Group, .description = "Values at the bottom of the layer (default: the top's)",
     .children = kSoilValues},
};

// A user curve needs 2 to 34 points and a station of at least 0; its multipliers default to 1. A
// stage allows up to 200 curves.
constexpr K kCurve[] = {
    {.name = "station", .type = T::Integer, .description = "Station the curve belongs to", .min = 0,
     .required = true},
    {.name = "p_multiplier", .type = T::Number, .description = "Multiplier of p", .defaultValue = "1"},
    {.name = "y_multiplier", .type = T::Number, .description = "Multiplier of y", .defaultValue = "1"},
    {.name = "points", .type = T::Tuples,
     .description = "Points [y, p] in increasing y (y in in or m, p in lb/in or kN/m)", .tuple = 2,
     .tupleNames = "y, p", .minItems = 2, .maxItems = 34, .required = true},
};

// Only title, excavation_depth, options, wall and solution are required. A stage may leave out the
// other groups, and per kModel's description a later stage then takes them from the stage before.
// end_record has no default, and title stops at 70 characters.
constexpr K kStage[] = {
    {.name = "title", .type = T::Text, .description = "Title of the problem", .required = true, .maxLength = 70},
    {.name = "excavation_depth", .type = T::Number,
     .description = "Depth of the excavation level below the wall top", .unit = kLength, .required = true},
    {.name = "stage_code", .type = T::Integer,
     .description = "Stage code: above 1 the stages are construction stages of one wall (the report shows "
                    "\"Stage No\"); 0 or 1 a first problem and its long-term cases",
     .defaultValue = "0"},
    {.name = "end_record", .type = T::Integer,
     .description = "Value of the deck's end-of-problem record; normally left out (the stage number between "
                    "stages, 0 after the last; 9 marks the stage record of the plot data with 2)"},
    {.name = "options", .type = T::Group, .description = "Choices of the analysis", .children = kOptions,
     .required = true},
    {.name = "wall", .type = T::Group, .description = "Wall geometry", .children = kWall, .required = true},
    {.name = "solution", .type = T::Group, .description = "Solution controls", .children = kSolution,
     .required = true},
    {.name = "specified_points", .type = T::GroupList, .description = "Specified deflections and slopes",
     .children = kSpecifiedPoint, .maxItems = 20, .defaultValue = "[]"},
    {.name = "sections", .type = T::GroupList,
     .description = "Wall sections: depth ranges with their cross section", .children = kWallSection,
     .maxItems = 20, .defaultValue = "[]"},
    {.name = "cross_sections", .type = T::GroupList, .description = "The cross-section catalogue",
     .children = kCrossSection, .maxItems = 20, .defaultValue = "[]"},
    {.name = "ei_sets", .type = T::GroupList,
     .description = "User-defined moment-curvature sets for sections of type user_ei", .children = kEISet,
     .maxItems = 20, .defaultValue = "[]"},
    {.name = "loads", .type = T::GroupList, .description = "Loads on stations: transverse load, couple, axial load",
     .children = kLoadRow, .maxItems = 52, .defaultValue = "[]"},
    {.name = "springs", .type = T::GroupList, .description = "Springs on stations: transverse and rotational",
     .children = kSpringRow, .maxItems = 20, .defaultValue = "[]"},
    {.name = "tie_backs", .type = T::GroupList, .description = "Tie-backs (anchors)", .children = kTieBack,
     .maxItems = 20, .defaultValue = "[]"},
    {.name = "py_modification", .type = T::Group,
     .description = "Modification factors of the generated p-y curves", .children = kModification},
    {.name = "pressure_table", .type = T::Tuples,
     .description = "Specified active earth pressure (earth_pressure = \"table\"): [depth, pressure] in "
                    "increasing depth (depth in in or m, pressure as force per length of wall, lb/in or kN/m)",
     .tuple = 2, .tupleNames = "depth, pressure", .defaultValue = "[]"},
    {.name = "soil", .type = T::Group, .description = "Wall and water data of the soil group", .children = kSoil},
    {.name = "surcharges", .type = T::Group, .description = "Surcharges behind the wall", .children = kSurcharges},
    {.name = "layers", .type = T::GroupList, .description = "Soil layers from the wall top down",
     .children = kLayer, .maxItems = 20, .defaultValue = "[]"},
    {.name = "py_curves", .type = T::GroupList, .description = "User-specified p-y curves", .children = kCurve,
     .maxItems = 200, .defaultValue = "[]"},
};

// The root table: units and at least one stage, both required.
constexpr K kModel[] = {
    {.name = "units", .type = T::Choice, .description = "Unit system of every value of the model",
     .choices = kUnits, .required = true},
    {.name = "stages", .type = T::GroupList,
     .description = "Problems in order; a stage after the first takes every group it does not give from the "
                    "stage before",
     .children = kStage, .minItems = 1, .required = true},
};

// Levenshtein distance between two names, where each insertion, deletion or substitution costs 1,
// so a swapped pair costs 2: "widht" against "width" gives 2, and "tie_back" against "tie_backs"
// gives 1.
std::size_t editDistance(std::string_view a, std::string_view b) {
  // Only one row of the table is kept, indexed by prefix length of b, so memory is b.size()+1
  // entries. It starts as the cost of building each prefix of b from nothing.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // diagonal takes the previous row's entry at column 0 before row[0] is overwritten; it is the
    // cost before the first character pair.
    std::size_t diagonal = row[0];
    // Turning i characters of a into the empty prefix of b takes i deletions.
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // row[j] still holds the previous row's value here; it is kept as the next column's diagonal
      // because the line below overwrites it.
      const std::size_t above = row[j];
      // From above plus 1 is a deletion, from the left (already in this row) plus 1 an insertion,
      // and the diagonal plus 0 or 1 a match or a substitution.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  // When a is empty the loops are skipped and the result is b's length.
  return row[b.size()];
}

}  // namespace

// A code with no soil type yields "k_active", as does a type whose sixth value is the
// earth-pressure coefficient; every other known type yields "rqd".
std::string_view sixthValueKey(int soilTypeCode) {
  const std::optional<SoilType> type = soilTypeOfCode(soilTypeCode);
  return type && traitsOf(*type).sixth != SixthValue::EarthPressureCoefficient ? "rqd" : "k_active";
}

// Both return views of static tables that stay valid for the whole run; stageKeys gives the keys
// of a single stage.
std::span<const KeySpec> modelKeys() { return kModel; }
std::span<const KeySpec> stageKeys() { return kStage; }

// Linear search by exact, case-sensitive name, where the first match wins. Null means the name is
// not in this table; otherwise the pointer refers into a static table.
const KeySpec* findKey(std::span<const KeySpec> keys, std::string_view name) {
  for (const KeySpec& k : keys)
    if (k.name == name) return &k;
  return nullptr;
}

// Returns the word of the first choice with this code, or an empty view when none has it, as for
// codes 4 to 10 of the AISC families or any key without choices.
std::string_view wordOf(const KeySpec& key, int code) {
  for (const Choice& c : key.choices)
    if (c.code == code) return c.word;
  return {};
}

// On a match, stores the code and returns true; otherwise returns false and leaves the caller's
// code as it was.
bool codeOf(const KeySpec& key, std::string_view word, int& code) {
  for (const Choice& c : key.choices) {
    if (c.word == word) {
      code = c.code;
      return true;
    }
  }
  return false;
}

// Returns the closest key name as a suggestion, or an empty view when nothing is close enough or
// keys is empty.
std::string_view nearestKey(std::span<const KeySpec> keys, std::string_view name) {
  std::string_view best;
  // Its 0 is never compared while best is empty, because the empty check lets the first key set
  // both values.
  std::size_t bestDistance = 0;
  for (const KeySpec& k : keys) {
    const std::size_t d = editDistance(name, k.name);
    // Strict < keeps the earlier key on a tie, so table order decides between equally close names.
    if (best.empty() || d < bestDistance) {
      best = k.name;
      bestDistance = d;
    }
  }
  // A suggestion far from what was typed would mislead more than help.
  const std::size_t limit = std::max<std::size_t>(2, name.size() / 3);
  // The limit is a third of the typed length, but never under 2: "widht" (5 letters, limit 2)
  // suggests "width" at distance 2, while a 15-letter name allows 5 edits.
  return bestDistance <= limit ? best : std::string_view{};
}

}  // namespace quendo::model
