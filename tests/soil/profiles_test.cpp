/*
 * Checks how a soil deck becomes the depth profiles that the curve code reads. buildSoilProfiles
 * takes the layers, the excavation depth, the increment h and the station count N, and fills
 * layers, a unit-weight profile and a strength profile, with depths measured from the excavation.
 * Lookups then interpolate those profiles. Past a profile's end, a lookup either stops the run
 * with a StopReason (caught by stopOf) or extrapolates and writes a warning to an in-memory
 * report, and each test pins down which.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/units.hpp"
#include "soil/profiles.hpp"

namespace quendo {
namespace {

// The base values double c, e50 and k of the top ones while gamma and phi stay, so a test can tell
// a top, a base and an interpolated value apart. Thickness is left for soilOf to fill.
SoilLayer layer(int code, double bottom, double gamma, double c = 0.0, double phi = 0.0) {
  SoilLayer l;
  l.type = *soilTypeOfCode(code);  // the deck's code
  l.bottom = bottom;
  l.top = {gamma, c, phi, 0.01, 100.0, 0.0};
  l.base = {gamma, 2.0 * c, phi, 0.02, 200.0, 0.0};
  return l;
}

// Each thickness is the bottom minus the previous bottom, the first taken from 0, so bottoms must
// rise; wt is the water table depth from the wall top.
SoilData soilOf(std::vector<SoilLayer> layers, double wt) {
  SoilData soil;
  double previous = 0.0;
  for (SoilLayer& l : layers) {
    l.thickness = l.bottom - previous;
    previous = l.bottom;
  }
  soil.layers = std::move(layers);
  soil.wall.wt = wt;
  return soil;
}

struct WeightPoint {
  double x, gamma;
};

// The size check comes first, so a missing or extra break point fails before any value is
// compared.
void expectWeights(const SoilProfiles& p, const std::vector<WeightPoint>& expected) {
  ASSERT_EQ(p.unitWeight.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_DOUBLE_EQ(p.unitWeight[i].x, expected[i].x) << "point " << i + 1;
    EXPECT_DOUBLE_EQ(p.unitWeight[i].gamma, expected[i].gamma) << "point " << i + 1;
  }
}

// Subtracted from a layer's weight below the water table. It is taken through float so the
// expected buoyant weights agree with the profile within EXPECT_DOUBLE_EQ's tolerance.
const double kGw = double(0.036f);  // English units

TEST(SoilProfiles, WaterTableInsideTheSecondOfThreeLayers) {
  // Excavation at 10, water table at 18: inside the second layer (15 to 20).
  const SoilData soil = soilOf({layer(4, 15, 0.07), layer(1, 20, 0.06), layer(4, 30, 0.065)}, 18.0);
  SoilProfiles p;
  // After the deck come the excavation depth, h and N: the tip at N·h = 40 and the cut 2h lower at
  // 42 lie below every layer, so nothing is cut. An empty message means success.
  ASSERT_EQ(buildSoilProfiles(soil, 10.0, 1.0, 40, UnitSystem::English, p), "");
  ASSERT_EQ(p.layers.size(), 3u);
  // Depths count from the excavation at 10: bottom 15 becomes x = 5 and bottom 30 becomes x = 20.
  EXPECT_DOUBLE_EQ(p.layers[0].top, 0.0);
  EXPECT_DOUBLE_EQ(p.layers[0].bottom, 5.0);
  EXPECT_DOUBLE_EQ(p.layers[2].bottom, 20.0);
  // The second layer ends at the water table with its total weight; the third
  // starts there with its buoyant weight.
  expectWeights(p, {{0, 0.07}, {5, 0.07}, {5, 0.06}, {8, 0.06}, {8, 0.065 - kGw}, {20, 0.065 - kGw}});
}

TEST(SoilProfiles, WaterTableInsideTheLastLayerAddsTwoBuoyantPoints) {
  const SoilData soil = soilOf({layer(1, 20, 0.06)}, 15.0);
  SoilProfiles p;
  ASSERT_EQ(buildSoilProfiles(soil, 10.0, 1.0, 40, UnitSystem::English, p), "");
  // The water at 15 is x = 5, so the single layer splits into a total-weight pair over 0..5 and a
  // buoyant pair over 5..10.
  expectWeights(p, {{0, 0.06}, {5, 0.06}, {5, 0.06 - kGw}, {10, 0.06 - kGw}});
}

TEST(SoilProfiles, WaterTableAtTheExcavationMakesTheFirstPointBuoyant) {
  const SoilData soil = soilOf({layer(4, 20, 0.07)}, 10.0);
  SoilProfiles p;
  ASSERT_EQ(buildSoilProfiles(soil, 10.0, 1.0, 40, UnitSystem::English, p), "");
  // With the table at the excavation no total-weight stretch remains, so only the two buoyant
  // points are made.
  expectWeights(p, {{0, 0.07 - kGw}, {10, 0.07 - kGw}});
}

TEST(SoilProfiles, CutTwoIncrementsBelowTheTipDropsLowerLayersFromTheStrength) {
  // Tip at 20, cut at 22 (x = 12), inside the third of five layers (x 10..15).
  const SoilData soil = soilOf({layer(1, 12, 0.06, 10), layer(1, 15, 0.06, 10), layer(2, 25, 0.06, 10),
                                layer(4, 30, 0.07), layer(4, 40, 0.07)},
                               100.0);
  SoilProfiles p;
  // N = 20 and h = 1 put the cut at 22, so layers 4 and 5 get no strength points. With the water
  // at 100, unit weight still has two points for each of the five layers.
  ASSERT_EQ(buildSoilProfiles(soil, 10.0, 1.0, 20, UnitSystem::English, p), "");
  ASSERT_EQ(p.layers.size(), 3u);
  ASSERT_EQ(p.strength.size(), 6u);
  EXPECT_DOUBLE_EQ(p.layers[2].bottom, 12.0);
  // The last strength point sits at the cut, with c interpolated over x 5..15: 10 + 10·(12 − 5)/10
  // = 17. k does not move toward the base 200.
  EXPECT_DOUBLE_EQ(p.strength[5].x, 12.0);
  EXPECT_DOUBLE_EQ(p.strength[5].c, 17.0);  // 10 at x = 5, 20 at x = 15
  EXPECT_DOUBLE_EQ(p.strength[5].k, 100.0);  // the top k
  // The unit weight still covers every layer below the excavation.
  EXPECT_EQ(p.unitWeight.size(), 10u);
}

TEST(SoilProfiles, MoreLayersThanTheProfilesHoldAreRefused) {
  std::vector<SoilLayer> layers;
  // Eleven layers one unit thick, bottoms 11 to 21. Eleven must be refused with a message and ten
  // accepted with an empty one.
  for (int j = 1; j <= 11; ++j) layers.push_back(layer(4, 10.0 + j, 0.07));
  SoilProfiles p;
  EXPECT_NE(buildSoilProfiles(soilOf(layers, 100.0), 10.0, 1.0, 40, UnitSystem::English, p), "");
  layers.resize(10);
  EXPECT_EQ(buildSoilProfiles(soilOf(layers, 100.0), 10.0, 1.0, 40, UnitSystem::English, p), "");
}

// Points at 0, 2, 2 (a layer boundary) and 5.
SoilProfiles strengthProfile(double lowerTopC, double lowerTopE50) {
  // Strength points carry x, c, phi, e50, k and a last value. The caller sets the lower layer's
  // top c and e50 so the rule at the shared depth 2 can be varied.
  SoilProfiles p;
  p.layers = {{SoilType::SoftClay, 0.0, 2.0, 1.0}, {SoilType::SoftClay, 2.0, 5.0, 1.0}};
  p.strength = {{0.0, 10.0, 0.5, 0.01, 1.0, 0.0},
                {2.0, 20.0, 0.6, 0.02, 1.0, 0.0},
                {2.0, lowerTopC, 0.7, lowerTopE50, 1.0, 0.0},
                {5.0, 60.0, 0.8, 0.05, 1.0, 0.0}};
  return p;
}

TEST(SoilProfileLookups, PointRuleAtBoundariesBetweenAndOutsidePoints) {
  struct Case {
    double lowerC, lowerE50, x, c, e50, phi;
  };
  // At x = 2, e50 is (0.02 + 0.04)/2 = 0.03 and phi (0.6 + 0.7)/2 = 0.65. With the lower c and e50
  // at zero, c and e50 fall back to the upper point while phi still averages.
  const Case cases[] = {
      {30, 0.04, 1.0, 15.0, 0.015, 0.55},   // between points
      {30, 0.04, -1.0, 5.0, 0.005, 0.45},   // above the first point: first segment extended
      {30, 0.04, 2.0, 30.0, 0.03, 0.65},    // boundary: lower top for c, mean for e50 and phi
      {0, 0.0, 2.0, 20.0, 0.02, 0.65},      // lower values below 1e-20: the upper ones
      {30, 0.04, 3.5, 45.0, 0.045, 0.75},   // inside the lower layer
      {30, 0.04, 5.0, 60.0, 0.05, 0.8},     // the last point
  };
  for (const Case& k : cases) {
    const SoilProfiles p = strengthProfile(k.lowerC, k.lowerE50);
    EXPECT_DOUBLE_EQ(strengthAt(p, k.x), k.c) << "x = " << k.x;
    EXPECT_DOUBLE_EQ(e50At(p, k.x), k.e50) << "x = " << k.x;
    EXPECT_DOUBLE_EQ(frictionAngleAt(p, k.x), k.phi) << "x = " << k.x;
  }
}

// Returns the reason of a RunStopped thrown by the lookup, or nullopt when it returns normally;
// other exceptions pass through.
template <class F>
std::optional<StopReason> stopOf(F lookup) {
  try {
    lookup();
  } catch (const RunStopped& stop) {
    return stop.reason;
  }
  return std::nullopt;
}

TEST(SoilProfileLookups, BelowTheLastPointStrengthAndFrictionStopE50TakesTheLast) {
  const SoilProfiles p = strengthProfile(30, 0.04);
  // Past the last point at 5, strength and friction angle stop the run, but e50 keeps its last
  // value even at 7. An empty profile stops strength at once.
  EXPECT_EQ(stopOf([&] { strengthAt(p, 5.1); }), StopReason::StrengthBeyondProfile);
  EXPECT_EQ(stopOf([&] { frictionAngleAt(p, 5.1); }), StopReason::FrictionAngleBeyondProfile);
  EXPECT_DOUBLE_EQ(e50At(p, 7.0), 0.05);
  EXPECT_EQ(stopOf([&] { strengthAt(SoilProfiles{}, 0.0); }), StopReason::StrengthBeyondProfile);
}

TEST(SoilProfileLookups, AverageUnitWeightIntegratesFromTheTop) {
  SoilProfiles p;
  p.layers = {{SoilType::Sand, 0.0, 8.0, 1.0}};
  // Weight rises from 0 to 1 over 0..4 and then steps to 3. At 6 the integral is 0.5·4 + 3·2 = 8,
  // which is divided by 6.
  p.unitWeight = {{0.0, 0.0}, {4.0, 1.0}, {4.0, 3.0}, {8.0, 3.0}};
  EXPECT_DOUBLE_EQ(averageUnitWeight(p, 6.0), (0.5 * 4.0 + 3.0 * 2.0) / 6.0);
  EXPECT_DOUBLE_EQ(averageUnitWeight(p, 4.0), 0.5);
  EXPECT_DOUBLE_EQ(averageUnitWeight(p, 8.0), (2.0 + 12.0) / 8.0);
  // The first point's weight is 0, so the 1 at x = 4 is taken. Above the top the result is 0, and
  // past the last point the run stops.
  EXPECT_DOUBLE_EQ(averageUnitWeight(p, 0.0), 1.0);  // at the top: the first positive weight
  EXPECT_DOUBLE_EQ(averageUnitWeight(p, -1.0), 0.0);
  EXPECT_EQ(stopOf([&] { averageUnitWeight(p, 8.5); }), StopReason::UnitWeightBeyondProfile);
}

TEST(SoilProfileLookups, AverageStrengthOfALayer) {
  const SoilProfiles p = strengthProfile(30, 0.04);
  TextFile report;
  report.openInMemory();
  // The mean runs from the layer top at 2, where c is 30, to X. At 3.5, c is 45, so the mean is
  // (30 + 45)/2 = 37.5.
  EXPECT_DOUBLE_EQ(averageLayerStrength(p, 2, 3.5, report), (2 * 30.0 + 1.5 * 30.0 / 3.0) / 2.0);
  EXPECT_DOUBLE_EQ(averageLayerStrength(p, 2, 2.0, report), 30.0);  // at its top: the point value
  EXPECT_DOUBLE_EQ(averageLayerStrength(p, 1, 3.0, report), 0.0);   // below the layer
  EXPECT_EQ(report.contents(), "");
  // Past the last point the final slope of 10 is extended, giving c = 75 at 6.5 and a mean of (30
  // + 75)/2 = 52.5. A warning goes to the report instead of a stop.
  EXPECT_DOUBLE_EQ(averageLayerStrength(p, 2, 6.5, report), (2 * 30.0 + 4.5 * 10.0) / 2.0);
  EXPECT_EQ(report.contents(),
            "\n                             **** WARNING ****\n"
            "     THE VALUE OF X = 0.65E+01IS BEYOND THE EXTENT OF THE/     INPUT CURVE FOR STRENGTH\n");
}

TEST(SoilProfileLookups, BackfillVerticalStressTakesTheHydrostaticPoreWaterOffInSand) {
  const double gw = double(9.81f);
  struct Case {
    const char* what;
    std::vector<SoilLayer> layers;
    double wt, q, X, expected;
  };
  // Stress is q plus each layer's weight down to X. In sand below the water table the water head
  // is taken off; at X = 15 this gives 100 + 10·10 + 20·5 − 9.81·10. A clay under submerged sand
  // keeps the relief gathered above it but adds none.
  const Case cases[] = {
      // Clay 0..10 (10 kN/m3) over sand 10..20 (20 kN/m3), water table at 5.
      {"clay above the sand keeps its total weight", {layer(1, 10, 10.0), layer(4, 20, 20.0)}, 5, 100, 8, 180},
      {"sand under a submerged clay: water from the table down", {layer(1, 10, 10.0), layer(4, 20, 20.0)}, 5, 100, 15,
       300 - gw * 10},
      {"at the bottom of that sand", {layer(1, 10, 10.0), layer(4, 20, 20.0)}, 5, 100, 20, 400 - gw * 15},
      {"sand holding the water table, above it", {layer(4, 10, 20.0)}, 4, 0, 3, 60},
      {"sand holding the water table, below it", {layer(4, 10, 20.0)}, 4, 0, 8, 160 - gw * 4},
      // Sand 0..10 (18), soft clay 10..18 (16), sand 18..34 (19), water at 10.
      {"second sand below a clay between two sands",
       {layer(4, 10, 18.0), layer(1, 18, 16.0), layer(4, 34, 19.0)}, 10, 0, 20, 180 + 128 + 38 - gw * 10},
      {"that clay: the first sand ends at the table, nothing relieved",
       {layer(4, 10, 18.0), layer(1, 18, 16.0), layer(4, 34, 19.0)}, 10, 0, 14, 180 + 64},
      {"sand above the water table inside a sand lying below a clay",
       {layer(1, 5, 16.0), layer(4, 20, 18.0)}, 12, 0, 10, 80 + 90},
      {"a boundary belongs to the layer above: the sand's bottom",
       {layer(4, 10, 18.0), layer(1, 18, 16.0)}, 4, 0, 10, 180 - gw * 6},
      {"clay below two submerged sands: first from the table, later whole",
       {layer(4, 10, 18.0), layer(4, 15, 19.0), layer(1, 30, 16.0)}, 6, 0, 20, 180 + 95 + 80 - gw * (4 + 5)},
  };
  TextFile report;
  report.openInMemory();
  for (const Case& c : cases) {
    SoilData soil = soilOf(c.layers, c.wt);
    soil.q = c.q;
    EXPECT_NEAR(backfillVerticalStress(soil, UnitSystem::SI, c.X, report), c.expected, 1e-9) << c.what;
  }
  // No depth here lies past the last layer, so the shared report must stay empty.
  EXPECT_EQ(report.contents(), "");
}

TEST(SoilProfileLookups, BackfillVerticalStressBeyondTheLastLayerStops) {
  SoilData soil = soilOf({layer(4, 10, 20.0)}, 4.0);
  TextFile report;
  report.openInMemory();
  // 10.6 lies past the last bottom at 10. The warning is written, with X printed as 0.11E+02,
  // before the run stops with the unit-weight reason.
  EXPECT_EQ(stopOf([&] { backfillVerticalStress(soil, UnitSystem::SI, 10.6, report); }),
            StopReason::UnitWeightBeyondProfile);
  EXPECT_EQ(report.contents(),
            "\n                             **** WARNING ****\n"
            "     THE VALUE OF X = 0.11E+02IS BEYOND THE EXTENT OF/     THE INPUT CURVE FOR UNIT WEIGHT\n");
}

TEST(SoilProfileLookups, BackfillVerticalStressInSandBelowASubmergedClayIsHydrostatic) {
  // English units, depths in inches: sand 0..10 ft (120 pcf), soft clay
  // 10..18 ft (110 pcf), sand 18..34 ft (120 pcf), water table at 10 ft.
  const double pcf = 1.0 / 1728.0, ft = 12.0;
  const SoilData soil =
      soilOf({layer(4, 10 * ft, 120 * pcf), layer(1, 18 * ft, 110 * pcf), layer(4, 34 * ft, 120 * pcf)}, 10 * ft);
  TextFile report;
  report.openInMemory();
  // X lies 0.0083 ft into the lower sand. Water is relieved over the full 8.0083 ft from the
  // table, clay included. 144 turns lb/in² into psf and 1728 turns the water weight into pcf.
  const double X = 18.0083 * ft;
  const double psf = backfillVerticalStress(soil, UnitSystem::English, X, report) * 144.0;
  const double total = 120 * 10 + 110 * 8 + 120 * 0.0083;
  EXPECT_NEAR(psf, total - double(0.036f) * 1728.0 * 8.0083, 1e-9);
  EXPECT_NEAR(psf, 1582.8, 0.05);
}
TEST(SoilProfileLookups, ActivePressureFromTheTable) {
  WorkArrays work;
  for (auto& a : work.arrays) a.assign(10, 0.0);
  // The row pairs are depth ZD and pressure TOT, and the repeated depth 20 makes a step. The
  // result is the interpolated pressure divided by the last argument, so x = 5 gives 5/2 = 2.5.
  work.arrays[ZD] = {0, 10, 20, 20, 0, 0, 0, 0, 0, 0};
  work.arrays[TOT] = {0, 10, 30, 40, 0, 0, 0, 0, 0, 0};
  struct Case {
    double x, p;
  } cases[] = {{-1, 0}, {5, 2.5}, {10, 5}, {15, 10}, {20, 20}, {25, 20}};
  // At the step, the later row's 40 is taken (40/2 = 20), and that value holds past depth 20. With
  // a row count of 0 the result is 0.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(activePressureAt(work, 4, c.x, 2.0), c.p) << "X = " << c.x;
  EXPECT_EQ(activePressureAt(work, 0, 5.0, 2.0), 0.0);
}

TEST(SoilProfiles, EchoOfLayersAndBothProfiles) {
  // English units: depths printed in feet below the wall top; e50 of 0 as dashes.
  SoilData soil = soilOf({layer(4, 180, 0.07, 0, 30), layer(1, 240, 0.06, 5)}, 200.0);
  // The zero e50 prints as dashes, and loading 0 prints as the cyclic model for each layer.
  soil.layers[1].top.e50 = 0.0;
  soil.loading = 0;
  ASSERT_EQ(buildSoilProfiles(soil, 120.0, 12.0, 20, UnitSystem::English, soil.profiles), "");
  UnitLabels units;
  setUnitLabels(units, UnitSystem::English);
  TextFile report;
  report.openInMemory();
  writeSoilProfiles(report, soil, units, UnitSystem::English);
  EXPECT_EQ(report.contents(),
            "\n"
            "\n"
            "      **************************************************\n"
            "      *        SOIL LAYERS AND STRENGTH DATA           *\n"
            "      **************************************************\n"
            "\n"
            "\n"
            "         X AT THE SURFACE OF EXCAVATION SIDE     =      10.00 FT\n"
            "\n"
            "         2 LAYER(S) OF SOIL\n"
            "\n"
            "         LAYER  1\n"
            "         THE SOIL IS A SAND\n"
            "                       CYCLIC MODEL\n"
            "\n"
            "         LAYER  2\n"
            "         THE SOIL IS A SOFT CLAY\n"
            "                       CYCLIC MODEL\n"
            "\n"
            "\n"
            "         DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH\n"
            "                            6 POINTS\n"
            "\n"
            "                X,FT   WEIGHT,LBS/IN**3\n"
            "             10.0000     7.0000E-02\n"
            "             15.0000     7.0000E-02\n"
            "             15.0000     6.0000E-02\n"
            "             16.6667     6.0000E-02\n"
            "             16.6667     2.4000E-02\n"
            "             20.0000     2.4000E-02\n"
            "\n"
            "\n"
            "         DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH\n"
            "                            4 POINTS\n"
            "\n"
            "                X,FT     S,LBS/IN**2      PHI,DEGREE       E50      KPY,LBS/IN**3\n"
            "               10.00     0.0000E+00         30.000     1.0000E-02     1.0000E+02\n"
            "               15.00     0.0000E+00         30.000     2.0000E-02     1.0000E+02\n"
            "               15.00     5.0000E+00          0.000       -----        1.0000E+02\n"
            "               20.00     1.0000E+01          0.000     2.0000E-02     1.0000E+02\n");
}

}  // namespace
}  // namespace quendo
