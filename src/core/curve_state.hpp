#pragma once
// The curve table: the p-y curves that support the wall.
#include <array>
#include <optional>
#include <vector>

#include "core/station_column.hpp"
#include "quendo/soil_type.hpp"

namespace quendo {

// ---- Soil resistance curves ------------------------------------------------
struct PyCurve {
  int first = 0, last = 0;         // station range
  int contd = 0;                   // continuation flag
  int n = 0;                       // points
  std::array<double, kMaxCurvePoints> y{}, p{};
  // Where the curve comes from, for the results: the soil type of a
  // generated curve's layer, none for a curve given in the input; and whether
  // it is an earth-pressure spring above the excavation.
  std::optional<SoilType> soilType;
  bool spring = false;
};

struct CurveTable {
  int count = 0;                   // kept from problem to problem
  std::vector<PyCurve> curves = std::vector<PyCurve>(kMaxCurves);
};

}  // namespace quendo
