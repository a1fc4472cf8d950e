#pragma once
// State of the earth-pressure phase.
#include <array>
#include <vector>

#include "core/soil_state.hpp"
#include "core/station_column.hpp"

namespace quendo {

// ---- Earth pressure ------------------------------------------------------
// The seventeen work arrays of the earth-pressure phase; the pressure table
// keeps its twelve columns in the first twelve.
struct WorkArrays {
  std::array<std::vector<double>, kWorkArrayCount> arrays;
  std::array<bool, kWorkArrayCount> held{};
};

enum PressureColumn : int { ZD = 0, TOT, ACTW, SURQ, PASS, REST, SOIL, WATER, UNIF, LIST, APPAR, LOAD };
constexpr int kPressureColumns = LOAD + 1;

constexpr int kMaxEPLayers = 20;

// A slice of an input soil layer between the wall top, the excavation level,
// the backfill water table and the layer boundaries, with its coefficients
// and its resultant forces above the excavation.
struct EPLayer {
  double thickness = 0.0;
  double top = 0.0;            // depth of its top below the wall top (ZTOP)
  double c = 0.0, phi = 0.0, gamma = 0.0;  // top values of its soil layer; phi in degrees
  bool drained = false;        // soil types 4 to 7
  double opt = 0.0;            // optional earth-pressure coefficient (0 for rock)
  bool submerged = false;      // top at or below the backfill water table
  double sv = 0.0;             // vertical stress at its top
  double ka = 0.0, sqrtKa = 0.0, kp = 0.0, sqrtKp = 0.0, k0 = 0.0;
  // Resultant forces per unit width and their depths. A layer without a
  // compressed part keeps PA4 = 0 with its depth just above the wall top
  // (printed -0.00); the depths of the other parts start far above the wall.
  double pa1 = 0.0, z1 = -1000.0, pa2 = 0.0, z2 = -1000.0, pa3 = 0.0, pa4 = 0.0, z3 = double(-1.0E-5f), hc = 0.0;
  double pw1 = 0.0, pw2 = 0.0;
};

// The earth-pressure computation of one problem.
struct EarthPressureState {
  double xexc = 0.0, wt = 0.0, wte = 0.0, q = 0.0, epmod = 0.0;
  double gammaW = 0.0;
  int waterFlag = 0;           // KWAT of the wall record, set to 1 when water acts above the excavation
  LayerSurcharge layerSurcharge;
  std::vector<EPLayer> layers;
  double bottom = 0.0;         // bottom of the last layer
  bool overflow = false;       // the cutting produced more layers than the table holds
  int lexc = 0;                // 1-based layer whose top is the excavation level, 0 for none
  int lwt = 0;                 // 1-based layer whose top is the backfill water table, 0 for none
};

}  // namespace quendo
