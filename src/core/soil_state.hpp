#pragma once
// The soil, water and surcharge data of a problem and the property profiles
// built from it below the excavation level. Read once per problem; used by the
// earth pressure and by the soil resistance curves.
#include <vector>

#include "quendo/soil_type.hpp"
#include "quendo/unit_system.hpp"

namespace quendo {

// ---- Limits of the soil data -----------------------------------------------
constexpr int kMaxSoilLayers = 20;
constexpr int kMaxSurcharges = 20;
constexpr int kMaxPyLayers = 10;
constexpr int kMaxProfilePoints = 20;

// Unit weight of water in the internal units: kN/m^3 in SI units (code 2),
// lb/in^3 for any other code.
inline double waterUnitWeight(UnitSystem system) { return system == UnitSystem::SI ? double(9.81f) : double(0.036f); }

// The wall record that opens the soil data group. Depths are below the wall
// top in the internal length unit (inches or metres).
struct WallRecord {
  double xexc = 0.0;     // free height: depth of the excavation level
  double wa = 0.0;       // width of the wall for earth pressure
  double wp = 0.0;       // width of the wall for soil resistance
  double wt = 0.0;       // water table at the backfill side
  double wte = 0.0;      // water table at the excavation side
  double epmod = 0.0;    // modification factor of the active earth pressure
  int kwat = 0;          // water flag
  double bslope = 0.0;   // slope of the backfill, degrees
  double eslope = 0.0;   // slope of the excavation ground, degrees
};

// The single surcharge of the surcharge record, which also serves as the
// layer surcharge of the per-layer forces (replaced by the last listed load
// when the list is not empty).
struct LayerSurcharge {
  double x = 0.0;    // horizontal distance from the wall
  double qp = 0.0;   // point load
  double ql = 0.0;   // line load
  double qs = 0.0;   // strip load
  double b = 0.0;    // strip width
};

// One listed load behind the wall. x, b and z are in the internal length
// unit (SI input gives them in millimetres; the reader converts).
struct Surcharge {
  int type = 0;      // 1 point, 2 line, 3 strip; any other is taken as a point load
  double q = 0.0;    // force, force per length or pressure by type
  double x = 0.0;    // wall to load (strip: to the middle of the strip)
  double b = 0.0;    // strip width
  double z = 0.0;    // the load acts z above the wall top
  double f = 0.0;    // factor on the load
};

// The six values given at the top and at the bottom of a soil layer.
struct SoilValues {
  double gamma = 0.0;  // total unit weight
  double c = 0.0;      // undrained shear strength or cohesion
  double phi = 0.0;    // friction angle, degrees
  double e50 = 0.0;    // strain at half the maximum stress
  double k = 0.0;      // modulus of subgrade reaction
  double sixth = 0.0;  // meaning by soil type: SoilTypeTraits::sixth
};

// One input soil layer.
struct SoilLayer {
  SoilType type = SoilType::SoftClay;
  double bottom = 0.0;       // depth of its bottom below the wall top (XBOT)
  double thickness = 0.0;    // bottom minus the previous layer's bottom
  SoilValues top, base;      // values at its top and at its bottom
};

// ---- Profiles below the excavation level ------------------------------------
// Depths x are measured down from the excavation level.
struct PyLayer {
  SoilType type = SoilType::SoftClay;
  double top = 0.0;     // ZT
  double bottom = 0.0;  // ZBOT (the cut depth when the layer was cut)
  double k = 0.0;       // top k of its soil layer
};

struct StrengthPoint {
  double x = 0.0, c = 0.0, phi = 0.0, e50 = 0.0, k = 0.0, sixth = 0.0;  // phi in radians once built
};

struct UnitWeightPoint {
  double x = 0.0;
  double gamma = 0.0;   // effective unit weight
};

struct SoilProfiles {
  double xexc = 0.0;                        // excavation depth the profiles were built for
  std::vector<PyLayer> layers;              // the PyLayers that carry curves (after the cut)
  std::vector<StrengthPoint> strength;      // two per PyLayer: top and bottom
  std::vector<UnitWeightPoint> unitWeight;  // two per PyLayer before the cut, plus two below a water table
};

// ---- The soil, water and surcharge data group -------------------------------
struct SoilData {
  bool read = false;                // the group was read for the current problem
  WallRecord wall;
  double q = 0.0;                   // uniform surface pressure
  LayerSurcharge single;            // the single surcharge of the surcharge record
  std::vector<Surcharge> surcharges;
  int loading = 1;                  // 1 static, 0 cyclic
  double cycles = 0.0;
  std::vector<SoilLayer> layers;
  SoilProfiles profiles;
};

}  // namespace quendo
