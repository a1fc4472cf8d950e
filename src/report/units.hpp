#pragma once
// Unit texts printed beside the values of the report. Each label keeps its
// full width (blank padded); a narrower A field prints its leftmost characters.
#include <string>

namespace quendo {

struct UnitLabels {
  std::string LEN3;     // 3: lengths along the wall, deflections
  std::string FORCE4;   // 4: forces
  std::string LEN2;     // 2: lengths inside compound units
  std::string FORCE3;   // 3: forces inside compound units
  std::string SLASH;    // 1
  std::string DASH;     // 1
  std::string POWER;    // 2
  std::string SQUARE;   // 1
  std::string CUBE;     // 3
  std::string FOURTH;   // 1
  std::string RADIAN;   // 3
  std::string FEET3;    // 8: wall depths printed as A3
  std::string FEET2;    // 8: wall depths printed as A2
  std::string SECT2;    // 2: cross-section dimensions
  std::string FORCE3B;  // 3: stresses and moduli of cross sections
};

// Fills the labels: selector > 0 English units, < 0 SI units. The fixed texts
// are written on every call; a selector of 0 changes only those.
void SETUNITS(UnitLabels& labels, int selector);

}  // namespace quendo
