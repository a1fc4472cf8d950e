#pragma once
// The two stiff clay p-y curves, as functions of the soil values at one curve
// depth and one side of the wall. They give the curve before the frame's
// multipliers and active-pressure offset; the drivers that look the values up
// in the profiles and write the curves are in stiff_clay_models.cpp.
#include "soil/half_curve.hpp"

namespace quendo {

// What both stiff clay curves need at one curve depth and side.
struct StiffClaySide {
  int loading = 1;             // 1 static, 0 cyclic (any other value: the cyclic curve)
  bool backfill = false;       // side 2, measured from the wall top
  double z0 = 0.0;             // depth below the ground surface of the side
  double z = 0.0;              // depth of the resistance formula (layered depth; no free water only)
  double width = 0.0;          // b, width for soil resistance
  double strength = 0.0;       // c at the curve depth
  double averageStrength = 0.0;  // CAVG (free water) or ca (no free water)
  double unitWeight = 0.0;     // average effective unit weight down to the curve depth
  double e50 = 0.0;            // strain at half the strength
  double spacingRatio = 1.0;   // R: below 1.1 a continuous wall
  double slope = 0.0;          // excavation ground slope, radians (excavation side only)
  double backfillStress = 0.0;  // vertical stress at the curve depth behind the wall (continuous wall, side 2)
  double referenceWidth = 0.0;  // B0
  double cycles = 1.0;         // number of load cycles (no free water)
};

// ---- Stiff clay with free water ---------------------------------------------
// Average strength CAVG of a layer from its first curve depth down to the
// current one: one trapezoid sum over the curve depths of the layer, shared
// by both sides of the wall (the backfill depth must not enter it).
class LayerStrengthAverage {
 public:
  // Starts the layer at its first curve depth.
  double start(double x, double c);
  // Adds the next curve depth of the layer and returns the average.
  double next(double x, double c);

 private:
  double first_ = 0.0, last_ = 0.0, lastStrength_ = 0.0, sum_ = 0.0;
};

struct StiffClayWetCurve {
  double staticFactor = 0.0;   // As
  double cyclicFactor = 0.0;   // Ac
  double ultimate = 0.0;       // pc
  double y50 = 0.0;
  HalfCurve points;
};

// The empirical factors As and Ac at the depth ratio z0 / b.
double staticClayFactor(double depthRatio);
double cyclicClayFactor(double depthRatio);

// The factor F of the residual resistance that enters the layer sum: static
// and cyclic values; any other loading keeps the value it had.
double residualFactor(int loading, double staticFactor, double cyclicFactor, double previous);

// The curve: square-root parabola with softening and residual (static), or
// the cyclic bell with its degradation; every point capped by k * z0 * y.
StiffClayWetCurve stiffClayWetCurve(const StiffClaySide& side, double subgradeModulus);

// ---- Stiff clay without free water -------------------------------------------
struct StiffClayDryCurve {
  double ultimate = 0.0;       // pu
  double y50 = 0.0;
  HalfCurve points;
};

// The quarter-power parabola up to 16 y50 with its plateau; the cyclic curve
// stretches the deflections by 1 + 0.6 log10 N.
StiffClayDryCurve stiffClayDryCurve(const StiffClaySide& side);

}  // namespace quendo
