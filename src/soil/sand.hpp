#pragma once
// Sand: an initial straight line k·z·y, a power-law parabola, a straight line
// between b/60 and 3b/80 and a plateau at the ultimate resistance, scaled by
// the empirical factors A and B of the depth-ratio tables.
#include "soil/half_curve.hpp"

namespace quendo {

// Factors A and B at a depth ratio (depth / width), static or cyclic rows.
double sandFactorA(double ratio, bool staticLoading);
double sandFactorB(double ratio, bool staticLoading);

// The parabola p = C·y^(1/n) and the slope m of the straight segment; a
// curve at a depth z <= 0 keeps those of the curve before it.
struct SandShape {
  double m = 0.0, n = 0.0, C = 0.0;
};

struct SandInput {
  WallSide side = WallSide::Excavation;
  bool staticLoading = true;
  double d = 0.0;         // depth of the side: below the excavation (side 1) or the wall top (side 2)
  double z0 = 0.0;        // printed depth
  double z = 0.0;         // depth in the resistance formulas (z0, or the layered depth)
  double b = 0.0;         // width for soil resistance
  double b0 = 0.0;        // reference width of a continuous wall
  double phi = 0.0;       // friction angle, radians
  double gammaAvg = 0.0;
  double k = 0.0;         // modulus of subgrade reaction
  double spacingRatio = 1.0;
  double slope = 0.0;     // excavation slope, radians
  double sigmaV = 0.0;    // backfill vertical stress (side 2 of a continuous wall)
  SandShape previous;
};

struct SandCurve {
  double A = 0.0, B = 0.0;
  double pst = 0.0, psd = 0.0, ps = 0.0;  // wedge, flow-around, governing
  double pu = 0.0, pm = 0.0, yu = 0.0, ym = 0.0, yk = 0.0;
  SandShape shape;
  HalfCurve points;
};

SandCurve sandCurve(const SandInput& in);

// Active-pressure offset: the active pressure on one element, Pa(X) / (h·R),
// with no cohesion term; 0 below 1.0E-5.
double sandOffset(double activePerElement);

// Depth at which a sand layer alone would have accumulated the ultimate
// resistance `sum` of the layers above it; z0First is the depth of the
// layer's first curve and widthRatio the width of the table lookups.
double sandEquivalentDepth(double sum, double b, double tableWidth, double phi, double gammaAvg, double z0First,
                           bool staticLoading);

}  // namespace quendo
