#pragma once
// State of the p-y curve generation that outlives one phase: the curves that
// travel through the curve file ahead of the generated ones.
#include <array>
#include <vector>

#include "core/station_column.hpp"

namespace quendo {

// One curve written to the curve file as it is, ahead of the generated
// curves: a user-specified curve of the generation path (already scaled by
// its multipliers) or an earth-pressure spring. Points are (y, p) with p a
// force per unit length of wall, not yet multiplied by h.
struct FileCurve {
  int station = 0;
  int n = 0;
  std::array<double, kMaxCurvePoints> y{}, p{};
};

struct CurveGenerationState {
  // Cleared when a problem starts reading its curves; filled by the user
  // curves of the generation path (or by the earth-pressure springs).
  std::vector<FileCurve> userCurves;
};

}  // namespace quendo
