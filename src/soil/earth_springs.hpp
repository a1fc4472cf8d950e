#pragma once
// Earth-pressure springs above the excavation: instead of a fixed active
// load, each station above the excavation level gets a six-point spring from
// the passive pressure (wall pushed into the backfill) through the at-rest
// pressure to the active pressure (wall moved toward the excavation).
#include <array>
#include <span>
#include <vector>

#include "core/run_context.hpp"

namespace quendo {

constexpr int kSpringPoints = 6;

// The rows of the scaled earth-pressure table the springs read (each pressure
// already multiplied by its width: force per unit length of wall).
struct PressureRows {
  std::span<const double> depth;    // below the wall top, increasing
  std::span<const double> active;   // soil and water, ACTW
  std::span<const double> surcharge;  // SURQ
  std::span<const double> passive;  // PASS
  std::span<const double> atRest;   // REST
};

struct SpringLayer {
  double bottom = 0.0;    // depth of the layer bottom below the wall top
  double modulus = 0.0;   // modulus of subgrade reaction at the layer top
};

struct SpringSettings {
  UnitSystem unitSystem = UnitSystem::English;
  double increment = 0.0;     // h
  double excavation = 0.0;    // depth of the excavation level below the wall top
  double width = 0.0;         // analysis width b
  double spacingRatio = 1.0;  // R
  double referenceWidth = 0.0;  // B0
};

struct EarthSpring {
  int station = 0;
  std::array<double, kSpringPoints> y{}, p{};
};

// Number of stations above the excavation level that get a spring:
// nint(excavation / h), halves away from zero.
int springStationCount(double excavation, double increment);

// The springs of stations 1 ... springStationCount. A station below the last
// row of the table takes the last row; a station below the last soil layer
// takes the last layer's modulus. The table must have at least one row.
std::vector<EarthSpring> earthPressureSprings(const PressureRows& rows, std::span<const SpringLayer> layers,
                                              const SpringSettings& settings);

// Earth pressure option 4: builds the springs of the stations above the
// excavation from the scaled pressure table and keeps them as the user curves
// that curve generation writes ahead of the generated ones.
void placeEarthPressureSprings(RunContext& ctx);

}  // namespace quendo
