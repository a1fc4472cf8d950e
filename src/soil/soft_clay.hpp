#pragma once
// Soft clay: the cubic-root parabola of undrained clay, with a plateau at the
// ultimate resistance under static loading and the degradation near the
// surface under cyclic loading.
#include "soil/half_curve.hpp"

namespace quendo {

struct SoftClayInput {
  WallSide side = WallSide::Excavation;
  bool staticLoading = true;
  double z0 = 0.0;        // depth below the excavation (side 1) or the wall top (side 2)
  double z = 0.0;         // depth in the resistance formula (z0, or the layered depth)
  double b = 0.0;         // width for soil resistance
  double b0 = 0.0;        // reference width of a continuous wall
  double c = 0.0;         // undrained shear strength
  double gammaAvg = 0.0;  // average effective unit weight above the depth
  double e50 = 0.0;
  double spacingRatio = 1.0;
  double slope = 0.0;     // excavation slope, radians
  double sigmaV = 0.0;    // backfill vertical stress (side 2 of a continuous wall)
  double floor = 1.0e-14; // deflection below which the curve is a straight line
};

struct SoftClayCurve {
  double pu = 0.0, y50 = 0.0;
  double k0 = 0.0;           // secant slope at the deflection floor
  double xr = 0.0;           // depth of full flow resistance under cyclic loading
  double pc = 0.0, pr = 0.0; // cyclic plateau and reduced resistance near the surface
  HalfCurve points;
};

SoftClayCurve softClayCurve(const SoftClayInput& in);

// Active-pressure offset: the active pressure on one element, Pa(X) / (h·R),
// less the cohesion term 2·c·b; 0 unless above 1.0E-10.
double softClayOffset(double activePerElement, double c, double b);

// Depth at which a soft clay layer alone would have accumulated the ultimate
// resistance `sum` of the layers above it.
double softClayEquivalentDepth(double sum, double b, double c, double gammaAvg, bool staticLoading);

}  // namespace quendo
