#pragma once
// One side of a p-y curve pair as a soil model computes it.
#include <array>

namespace quendo {

constexpr int kHalfCurvePoints = 17;

// The excavation side resists the wall moving toward the excavation; the
// backfill side resists it moving into the retained soil.
enum class WallSide { Excavation = 1, Backfill = 2 };

// Deflections y and soil resistances p (force per unit length of wall) of
// the 17 points of one side, before the multipliers and the active-pressure
// offset are applied.
struct HalfCurve {
  std::array<double, kHalfCurvePoints> y{}, p{};
};

}  // namespace quendo
