#pragma once
// Soil property profiles below the excavation level: the PyLayers, the
// strength profile and the effective unit-weight profile, their echo, and the
// lookups with which the soil models read properties at any depth. Depths x
// are below the excavation level; depths X below the wall top.
//
// The lookups that find a depth beyond the profiles stop the run: they throw
// RunStopped (StrengthBeyondProfile, FrictionAngleBeyondProfile, or
// UnitWeightBeyondProfile for the unit weight and the backfill stress); the
// stop carries the warnings they have to say.
#include <string>

#include "core/run_context.hpp"

namespace quendo {

// Builds the PyLayers and both profiles from the soil layers for a wall of n
// increments of length h with its excavation at xexc. Returns an empty string
// when they fit their tables, else which table overflowed (more than 10
// PyLayers or 20 points); `out` is then incomplete.
std::string buildSoilProfiles(const SoilData& soil, double xexc, double h, int n, UnitSystem units, SoilProfiles& out);

// The profile step of curve generation: " READ SOIL DATA...." to the run's sink, the
// unit labels, the excavation depth of the wall record taken for the
// geometry, the profiles built into ctx.soil.profiles (an overflow writes
// "TOO MUCH DATA FOR AVAILABLE STORAGE" and ends the problem) and echoed.
void prepareSoilProfiles(RunContext& ctx);

// The echo of the PyLayers and both profiles.
void writeSoilProfiles(TextFile& report, const SoilData& soil, const UnitLabels& labels, UnitSystem units);

// Point lookups at x. A depth equal to a layer boundary (two points at one
// depth) takes the lower layer's top value for the strength, the mean of the
// two for e50 and the friction angle (ignoring values below 1e-20). Above the
// first point the first segment is extended.
double strengthAt(const SoilProfiles& p, double x);       // stops (code 1) below the last point
double e50At(const SoilProfiles& p, double x);            // below the last point: the last point's value
double frictionAngleAt(const SoilProfiles& p, double x);  // radians; stops (no code) below the last point
double sixthParameterAt(const SoilProfiles& p, double x);  // as e50 (the rock quality of weak rock)

// Average effective unit weight between the top of the first PyLayer and x;
// stops (code 4) below the last point.
double averageUnitWeight(const SoilProfiles& p, double x);

// Average strength of PyLayer `layer` (1-based) between its top and x, x
// inside the layer. Below the last strength point a warning goes to `report`.
double averageLayerStrength(const SoilProfiles& p, int layer, double x, TextFile& report);

// Vertical stress on the backfill side at X below the wall top: the uniform
// surface pressure plus the layer weights; inside a sand the hydrostatic
// pore pressure below the water table is taken off, inside any other soil
// the water of the sand layers above it. Below the last layer: a warning to
// `report`, then a stop (code 4).
double backfillVerticalStress(const SoilData& soil, UnitSystem units, double X, TextFile& report);

// Active pressure at X below the wall top from the scaled pressure table
// (depths in column ZD, station loads in column TOT) divided by h: the first
// or last row's value beyond the table, linear in between. 0 without rows.
double activePressureAt(const WorkArrays& work, int rows, double X, double h);

}  // namespace quendo
