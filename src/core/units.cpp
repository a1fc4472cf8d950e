#include "core/units.hpp"

#include <climits>
#include <cmath>

namespace quendo {

// The texts keep their full widths: an A field narrower than a label prints its
// leftmost characters, which is why the wall-depth label exists aligned for A3
// (FEET3) and for A2 (FEET2).
void setUnitLabels(UnitLabels& labels, UnitSystem system) {
  if (system == UnitSystem::English) {
    labels.LEN3 = " IN";
    labels.FORCE4 = " LBS";
    labels.LEN2 = "IN";
    labels.FORCE3 = "LBS";
    labels.FEET3 = " FT     ";
    labels.FEET2 = "FT      ";
    labels.SECT2 = "IN";
    labels.FORCE3B = "LBS";
  } else {
    labels.LEN3 = "  M";
    labels.FORCE4 = "  KN";
    labels.LEN2 = " M";
    labels.FORCE3 = " KN";
    labels.FEET3 = "  M     ";
    labels.FEET2 = " M      ";
    labels.SECT2 = "MM";
    labels.FORCE3B = " KN";
  }
  labels.SLASH = "/";
  labels.DASH = "-";
  labels.POWER = "**";
  labels.SQUARE = "2";
  labels.CUBE = "3  ";
  labels.FOURTH = "4";
  labels.RADIAN = "RAD";
}

int stationOfDepth(double depth, double h, UnitSystem units) {
  const double s = analysisDepth(units, depth) / h;
  if (std::isnan(s)) return INT_MIN;
  const double rounded = s >= 0.0 ? std::trunc(s + 0.5) : std::trunc(s - 0.5);
  if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(rounded);
}

}  // namespace quendo
