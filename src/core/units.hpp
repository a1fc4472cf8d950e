#pragma once
// Unit texts printed beside the values of the report. Each label keeps its
// full width (blank padded); a narrower A field prints its leftmost characters.
#include <string_view>

#include "quendo/unit_system.hpp"

namespace quendo {

struct UnitLabels {
  // Each label refers to one of the fixed texts of the unit systems.
  std::string_view LEN3;     // 3: lengths along the wall, deflections
  std::string_view FORCE4;   // 4: forces
  std::string_view LEN2;     // 2: lengths inside compound units
  std::string_view FORCE3;   // 3: forces inside compound units
  std::string_view SLASH;    // 1
  std::string_view DASH;     // 1
  std::string_view POWER;    // 2
  std::string_view SQUARE;   // 1
  std::string_view CUBE;     // 3
  std::string_view FOURTH;   // 1
  std::string_view RADIAN;   // 3
  std::string_view FEET3;    // 8: wall depths printed as A3
  std::string_view FEET2;    // 8: wall depths printed as A2
  std::string_view SECT2;    // 2: cross-section dimensions
  std::string_view FORCE3B;  // 3: stresses and moduli of cross sections
};

// Fills the labels of `system`.
void setUnitLabels(UnitLabels& labels, UnitSystem system);

// Wall depths between the analysis and what people read. English inputs
// give lengths along the wall in inches but wall depths (sections, soil
// layers, the excavation) in feet, and the report prints depths in feet; SI
// works in metres throughout.
inline double reportDepth(UnitSystem system, double depth) {
  return system == UnitSystem::English ? depth / 12.0 : depth;
}
inline double analysisDepth(UnitSystem system, double depth) {
  return system == UnitSystem::English ? depth * 12.0 : depth;
}

// Station nearest to a wall depth given in the units people read (feet in
// English units, metres in SI) for the increment length h; halves go away
// from zero. Depths that name no representable station give INT_MIN or
// INT_MAX, which every station check rejects.
int stationOfDepth(double depth, double h, UnitSystem units);

// One foot in the analysis length unit: the reference width of the soil
// models (0.3048 m as the single-precision constant gives it).
inline double oneFoot(UnitSystem system) { return system == UnitSystem::SI ? 0.30479999631643295 : 12.0; }

}  // namespace quendo
