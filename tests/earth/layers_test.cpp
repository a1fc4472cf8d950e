// Earth-pressure layers: the cutting, the overburden stress and the coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/errors.hpp"
#include "earth/earth_pressure.hpp"
#include "earth/earth_fixture.hpp"

namespace quendo {
namespace {

using test::Generation;
using test::soilGroup;
using test::uniformLayer;

SoilData layersWithBottoms(const std::vector<double>& bottoms, double xexc, double wt) {
  SoilData soil;
  soil.wall.xexc = xexc;
  soil.wall.wt = wt;
  double previous = 0.0;
  for (double b : bottoms) {
    SoilLayer l;
    l.type = SoilType::Sand;
    l.bottom = b;
    l.thickness = b - previous;
    previous = b;
    soil.layers.push_back(l);
  }
  return soil;
}

TEST(EarthPressureLayers, CutAtTheExcavationAndTheWaterTable) {
  struct Case {
    const char* what;
    std::vector<double> bottoms;
    double xexc, wt;
    std::vector<double> tops;
    int lexc, lwt;
  };
  const Case cases[] = {
      {"one layer, water below it", {20}, 10, 30, {0, 10}, 2, 0},
      {"water above the excavation splits the layer", {20}, 10, 4, {0, 4, 10}, 3, 2},
      {"water at the excavation: one special depth", {20}, 10, 10, {0, 10}, 2, 2},
      {"a boundary within the tolerance is no sliver", {10.000005, 20}, 10, 30, {0, 10.000005}, 2, 0},
      {"water at the wall top cuts nothing", {20}, 10, 0, {0, 10}, 2, 1},
      {"water above the wall top cuts nothing", {20}, 10, -5, {0, 10}, 2, 0},
      {"the layers end above the excavation", {5, 8}, 10, 30, {0, 5}, 0, 0},
      {"a layer without thickness ends the list", {6, 6, 20}, 10, 30, {0}, 0, 0},
  };
  for (const Case& c : cases) {
    EarthPressureState ep;
    cutIntoEarthPressureLayers(layersWithBottoms(c.bottoms, c.xexc, c.wt), UnitSystem::English, ep);
    std::vector<double> tops;
    for (const EPLayer& l : ep.layers) tops.push_back(l.top);
    EXPECT_EQ(tops, c.tops) << c.what;
    EXPECT_EQ(ep.lexc, c.lexc) << c.what;
    EXPECT_EQ(ep.lwt, c.lwt) << c.what;
    EXPECT_FALSE(ep.overflow) << c.what;
    EXPECT_DOUBLE_EQ(ep.bottom, ep.layers.empty() ? 0.0 : ep.layers.back().top + ep.layers.back().thickness);
  }
}

TEST(EarthPressureLayers, MoreThanTwentyLayersOverflow) {
  // Twenty layers with the excavation and the water table inside two of them.
  std::vector<double> bottoms;
  for (int j = 1; j <= 20; ++j) bottoms.push_back(10.0 * j + 5.0);
  EarthPressureState ep;
  cutIntoEarthPressureLayers(layersWithBottoms(bottoms, 180, 50), UnitSystem::English, ep);
  EXPECT_TRUE(ep.overflow);
  EXPECT_EQ(ep.layers.size(), 21u);
  // With the excavation and the water table at layer boundaries twenty fit.
  cutIntoEarthPressureLayers(layersWithBottoms(bottoms, 185, 55), UnitSystem::English, ep);
  EXPECT_FALSE(ep.overflow);
  EXPECT_EQ(ep.layers.size(), 20u);
}

TEST(EarthPressureLayers, WorkLengthIsOneRowPerInchOrPerFiveCentimetres) {
  struct Case {
    double bottom;
    UnitSystem unit;
    int length;
  } cases[] = {{100, UnitSystem::English, 2000},
               {3000, UnitSystem::English, 3010},
               {100, UnitSystem::SI, 2010},
               {50, UnitSystem::SI, 2000}};
  for (const Case& c : cases) {
    EarthPressureState ep;
    cutIntoEarthPressureLayers(layersWithBottoms({c.bottom}, 10, 1.0E6), c.unit, ep);
    EXPECT_EQ(earthPressureWorkLength(ep, c.unit), c.length) << c.bottom;
  }
}

TEST(EarthPressureLayers, OverburdenStressIsEffectiveBelowTheWaterTableExceptForUndrainedLayersWithACoefficient) {
  // SI: q = 10; sand 0..4 (18) with the water table at 2; clay 4..8 (17)
  // with an optional coefficient; excavation at 6.
  Generation g(2, 2, 50, 0.2,
               soilGroup("6 1 1 2 10 1 0 0 0", uniformLayer(4, 4, 18, 0, 30) + uniformLayer(1, 8, 17, 20, 0, 0.5), 2,
                         "10 0 0 0 0 0\n0\n"));
  g.table();
  ASSERT_EQ(g.ctx.earth.layers.size(), 4u);  // 0, 2 (water), 4 (clay), 6 (excavation)
  EXPECT_DOUBLE_EQ(g.layer(1).sv, 10.0);
  EXPECT_DOUBLE_EQ(g.layer(2).sv, 46.0);
  // The clay below the water table has a coefficient: it works with total stress.
  EXPECT_DOUBLE_EQ(g.layer(3).sv, 82.0);
  EXPECT_DOUBLE_EQ(g.layer(4).sv, 116.0);
  // The report shows the effective stress.
  EXPECT_NE(g.ctx.report.contents().find("             4.000E+00                  6.238E+01\n"), std::string::npos);
  EXPECT_NE(g.ctx.report.contents().find("             6.000E+00                  7.676E+01\n"), std::string::npos);

}

TEST(EarthPressureCoefficients, RankineLevelAndSlopingBackfill) {
  const double phi = 30.0, beta = 10.0;
  const double r = 57.2958;
  Generation level(2, 2, 50, 0.2, soilGroup("6 1 1 20 20 1 0 0 0", uniformLayer(4, 12, 18, 0, phi), 1));
  level.table();
  EXPECT_NEAR(level.layer(1).ka, std::pow(std::tan((45 - phi / 2) / r), 2), 1e-7);
  EXPECT_NEAR(level.layer(1).kp, 3.0, 1e-5);
  EXPECT_NEAR(level.layer(1).k0, 0.5, 1e-6);
  EXPECT_EQ(level.ctx.monitor.contents(), "");

  Generation sloped(2, 2, 50, 0.2, soilGroup("6 1 1 20 20 1 0 -10 0", uniformLayer(4, 12, 18, 0, phi), 1));
  sloped.table();
  const double cb = std::cos(beta / r), cp = std::cos(phi / r);
  const double ka = cb * (cb - std::sqrt(cb * cb - cp * cp)) / (cb + std::sqrt(cb * cb - cp * cp));
  EXPECT_NEAR(sloped.layer(1).ka, ka, 1e-7);
  EXPECT_NEAR(sloped.layer(1).sqrtKa, std::sqrt(ka), 1e-7);
}

TEST(EarthPressureCoefficients, SlopeSteeperThanTheFrictionWarnsOnTheMonitorAndTheReport) {
  // A clay above the excavation: level-backfill coefficient and the warning
  // for that layer only; the clay below the excavation gives none.
  Generation g(2, 2, 50, 0.2, soilGroup("6 1 1 20 20 1 0 10 0", uniformLayer(1, 12, 18, 50, 0), 1));
  g.table();
  EXPECT_NEAR(g.layer(1).ka, 1.0, 1e-5);  // tan^2(45 deg) with the angle divided by 57.2958
  const std::string warning = "THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE";
  EXPECT_EQ(test::countOccurrences(g.ctx.monitor.contents(), warning), 1);
  EXPECT_EQ(test::countOccurrences(g.ctx.report.contents(), warning), 1);
}

TEST(EarthPressureCoefficients, OptionalCoefficientReplacesKaAndOptionFiveAlways) {
  const std::string layers = uniformLayer(4, 12, 18, 0, 30, 0.45) + uniformLayer(6, 14, 22, 0, 40, 0.7);
  Generation g(2, 2, 50, 0.2, soilGroup("6 1 1 20 20 1 0 0 0", layers, 2));
  g.table();
  EXPECT_DOUBLE_EQ(g.layer(1).ka, 0.45);
  EXPECT_EQ(g.layer(1).sqrtKa, 0.0);
  EXPECT_EQ(g.layer(3).opt, 0.0);  // rock: the sixth value is a rock parameter
  EXPECT_GT(g.layer(3).ka, 0.2);

  Generation five(2, 5, 50, 0.2, soilGroup("6 1 1 20 20 1 0 0 0", uniformLayer(4, 12, 18, 0, 30), 1));
  five.table();
  EXPECT_EQ(five.layer(1).ka, 0.0);  // no coefficient under option 5: only the cohesion term
  EXPECT_GT(five.layer(1).sqrtKa, 0.5);
}

}  // namespace
}  // namespace quendo
