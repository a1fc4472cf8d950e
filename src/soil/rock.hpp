#pragma once
// The rock and weak rock p-y curves at one curve depth and side. Unlike the
// soil curves they carry their multipliers inside (the rock's residual
// branch is not scaled), so they give the values as written.
#include "soil/stiff_clay.hpp"

namespace quendo {

// ---- Rock ---------------------------------------------------------------------
struct RockSide {
  double width = 0.0;        // b
  double strength = 0.0;     // c: half the compressive strength of the rock
  double unitWeight = 0.0;   // average effective unit weight down to the curve depth
  double depth = 0.0;        // z of the residual resistance (below the ground of the side)
  double pMultiplier = 1.0;
  double yMultiplier = 1.0;
};

struct RockCurve {
  HalfCurve points;     // as written
};

// Steep initial line to 0.8 b c, flatter line to b c, then the residual
// resistance of half the overburden times the width. The deflections are an
// even grid accumulated by repeated addition, so the point at the end of the
// second line takes whichever branch the rounding selects.
RockCurve rockCurve(const RockSide& side);

// ---- Weak rock ------------------------------------------------------------------
struct WeakRockSide {
  double width = 0.0;          // b
  double meanStrength = 0.0;   // mean compressive strength from the layer top to the curve depth
  double rqd = 0.0;            // rock quality designation, percent
  double strainFactor = 0.0;   // krm
  double initialModulus = 0.0;  // Eir
  double rockDepth = 0.0;      // xr: depth below the top of the run of rock layers
  double pMultiplier = 1.0;
  double yMultiplier = 1.0;
};

struct WeakRockCurve {
  double reduction = 0.0;      // alpha_r
  double ultimate = 0.0;       // pur
  double modulus = 0.0;        // kir
  double yrm = 0.0;            // b * krm
  double yA = 0.0;             // end of the initial straight line
  HalfCurve points;       // as written
};

WeakRockCurve weakRockCurve(const WeakRockSide& side);

}  // namespace quendo
