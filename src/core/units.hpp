#pragma once
// Unit texts printed beside the values of the report. Each label keeps its
// full width (blank padded); a narrower A field prints its leftmost characters.
#include <string_view>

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

// Fills the labels: selector > 0 English units, < 0 SI units. The fixed texts
// are written on every call; a selector of 0 changes only those.
void setUnitLabels(UnitLabels& labels, int selector);

}  // namespace quendo
