#pragma once
// The silt (cohesive-frictional soil) p-y curve at one curve depth and side:
// a frictional resistance from the sand wedge and flow forms, a cohesive one
// from the clay bearing factor, and one of three curve layouts chosen by
// where the initial line k z y meets the rest of the curve.
#include "soil/stiff_clay.hpp"

namespace quendo {

struct SiltSide {
  int loading = 1;             // 1 static: static A and B rows; anything else the cyclic rows
  bool backfill = false;
  double z0 = 0.0;             // depth below the ground surface of the side
  double z = 0.0;              // layered depth of the resistance formulas
  double width = 0.0;          // b
  double friction = 0.0;       // phi, radians
  double strength = 0.0;       // c
  double unitWeight = 0.0;     // average effective unit weight
  double modulus = 0.0;        // k
  double spacingRatio = 1.0;   // R
  double slope = 0.0;          // excavation ground slope, radians, sign kept
  double backfillStress = 0.0;  // vertical stress behind the wall (continuous wall, side 2)
  double referenceWidth = 0.0;  // B0
};

struct SiltCurve {
  double factorA = 0.0, factorB = 0.0;
  double activeCoefficient = 0.0;  // Ka0, tan^2(pi/4 - phi/2)
  double cohesive = 0.0;           // puc
  double frictional = 0.0;         // ps
  double ultimate = 0.0;           // pu_phi = A ps, enters the layer sum
  int layout = 0;                  // 1, 2 or 3
  HalfCurve points;           // before the multipliers and the offset
};

// False when the excavation slope is steeper than the friction angle: the
// sloping-ground active and passive coefficients have no value then.
bool siltSlopeIsValid(double friction, double slope);

SiltCurve siltCurve(const SiltSide& side);

// Active-pressure offset of a silt curve from the active pressure per unit
// length of wall at the curve depth, Pa / (h R), less the cohesion term.
double siltActiveOffset(double activePerLength, double strength, double activeCoefficient, double width);

// Equivalent depth of a silt layer below other layers whose ultimate
// resistances sum to `layersAbove`, from the values at its first curve depth.
double siltEquivalentDepth(const SiltSide& first, double layersAbove);

}  // namespace quendo
