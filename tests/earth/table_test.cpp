// Layer forces, surcharges and the generated pressure table.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/errors.hpp"
#include "earth/earth_fixture.hpp"

namespace quendo {
namespace {

using test::Generation;
using test::soilGroup;
using test::uniformLayer;

const double kPiSingle = 3.1416;  // the system's pi

// Dry sand 0..15 m, excavation at 6 m, wall 10 m (50 increments of 0.2 m).
std::string drySand(const std::string& surcharges = "0 0 0 0 0 0\n0\n") {
  return soilGroup("6 1 1 20 20 1 0 0 0", uniformLayer(4, 15, 18, 0, 30), 1, surcharges);
}

TEST(PressureTable, RankinePressureGrowsToTheExcavationAndStaysBelow) {
  Generation g(2, 2, 50, 0.2, drySand());
  const int rows = g.table();
  ASSERT_EQ(rows, 201);  // the surface row and one every 0.05 m to the 10 m tip
  const double ka = g.layer(1).ka;
  for (int r : {0, 20, 60, 119, 120}) {
    const double z = g.at(ZD, r);
    EXPECT_NEAR(g.at(TOT, r), ka * 18.0 * z, 1e-9) << "z = " << z;
    EXPECT_NEAR(g.at(LOAD, r), ka * 18.0 * z, 1e-9) << "z = " << z;
  }
  EXPECT_NEAR(g.at(ZD, 120), 6.0, 1e-12);
  for (int r : {121, 160, 200}) EXPECT_NEAR(g.at(TOT, r), ka * 18.0 * 6.0, 1e-9) << "row " << r + 1;
  EXPECT_NEAR(g.at(ZD, 200), 10.0, 1e-12);
}

TEST(PressureTable, ClayInTensionCarriesOnlyItsCompressedPart) {
  // Clay (phi 0, c 30) from the top to the excavation at 5 m: 2c exceeds the
  // vertical stress at the top but not at the bottom.
  Generation g(2, 2, 50, 0.2, soilGroup("5 1 1 20 20 1 0 0 0", uniformLayer(1, 15, 18, 30, 0), 1));
  g.table();
  const EPLayer& clay = g.layer(1);
  const double ka = clay.ka, pBottom = ka * 90.0 - 60.0 * clay.sqrtKa;
  EXPECT_NEAR(pBottom, 30.0, 1e-3);
  EXPECT_EQ(clay.pa1, 0.0);
  EXPECT_EQ(clay.pa2, 0.0);
  EXPECT_EQ(clay.pa3, 0.0);
  EXPECT_DOUBLE_EQ(clay.hc, 5.0 * pBottom / (ka * 90.0));
  EXPECT_DOUBLE_EQ(clay.pa4, 0.5 * clay.hc * pBottom);
  EXPECT_DOUBLE_EQ(clay.z3, 5.0 - clay.hc / 3.0);
  EXPECT_NEAR(clay.hc, 5.0 / 3.0, 1e-4);
  // In the table the tension is cut off: tiny positive values stand for zero.
  for (int r = 1; r <= 65; ++r) {
    const double tiny = double(static_cast<float>(r + 1) * 1.0E-12f);
    EXPECT_EQ(g.at(TOT, r), tiny) << "row " << r + 1;
    EXPECT_EQ(g.at(SOIL, r), tiny) << "row " << r + 1;
  }
  EXPECT_NEAR(g.at(TOT, 100), pBottom, 1e-9);
}

TEST(PressureTable, WeightlessClayInTensionHasNoCompressedPart) {
  Generation g(2, 2, 50, 0.2, soilGroup("5 1 1 20 20 1 0 0 0", uniformLayer(1, 15, 0, 30, 0), 1));
  const int rows = g.table();
  EXPECT_EQ(g.layer(1).hc, 0.0);
  EXPECT_EQ(g.layer(1).pa4, 0.0);
  EXPECT_EQ(g.layer(1).z3, 5.0);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kPressureColumns; ++c) EXPECT_TRUE(std::isfinite(g.at(PressureColumn(c), r)));
  }
  EXPECT_NE(g.ctx.report.contents().find("Net active pressure is negative."), std::string::npos);
}

TEST(PressureTable, WaterAboveTheExcavationGivesWaterForcesAndPressure) {
  // Sand, water table at 2 m, excavation at 6 m, no water on the excavation side above 20 m.
  Generation g(2, 2, 50, 0.2, soilGroup("6 1 1 2 20 1 0 0 0", uniformLayer(4, 15, 20, 0, 30), 1));
  g.table();
  const double gw = double(9.81f);
  EXPECT_EQ(g.ctx.earth.waterFlag, 1);
  EXPECT_DOUBLE_EQ(g.layer(2).pw2, -0.5 * gw * 16.0);
  EXPECT_EQ(g.layer(2).pw1, 0.0);
  // At the excavation: the buoyant soil and the water over 4 m.
  const double ka = g.layer(1).ka;
  EXPECT_NEAR(g.at(WATER, 120), 4.0 * gw, 1e-9);
  EXPECT_NEAR(g.at(TOT, 120), ka * (40.0 + 4.0 * (20.0 - gw)) + 4.0 * gw, 1e-9);
}

TEST(LayerForces, ALayerWithoutTensionKeepsTheClearedDepthOfItsCompressedPart) {
  Generation g(2, 2, 50, 0.2, drySand());
  g.table();
  const EPLayer& sand = g.layer(1);
  EXPECT_EQ(sand.pa4, 0.0);
  EXPECT_EQ(sand.z3, double(-1.0E-5f));
  // (6X,I4,3(1X,F10.2,1X,F6.2),1X,F10.2): Z3 is the third F6.2, columns 59 to 64.
  const std::string& report = g.ctx.report.contents();
  const std::size_t heading = report.find("ACTIVE EARTH PRESSURE OF EACH LAYER");
  const std::size_t row = report.find("\n         1 ", heading);
  ASSERT_NE(row, std::string::npos);
  EXPECT_EQ(report.substr(row + 1 + 58, 6), " -0.00");
}

TEST(LayerForces, TriangularPartsTakeTheSquareOfTheThicknessAsOneFactor) {
  // Sand, water at 2.2 m, excavation at 6.3 m, factor 1.1: layer 2 is 4.1 m
  // thick, a thickness whose square rounds differently from two products.
  Generation g(2, 2, 50, 0.2, soilGroup("6.3 1 1 2.2 20 1.1 0 0 0", uniformLayer(4, 15, 20, 0, 30), 1));
  g.table();
  const EPLayer& l = g.layer(2);
  const double t = l.thickness, m = 1.1, gw = double(9.81f);
  EXPECT_EQ(l.pa2, 0.5 * l.ka * m * (t * t) * (20.0 - gw));
  EXPECT_EQ(l.pw2, -0.5 * gw * (t * t) * m);
}

TEST(LayerForces, EachLoadOfTheLayerSurchargeIsAddedToTheRectangularForceInTurn) {
  // Point, line and strip load in the surcharge record; data for which the
  // sum of the three forces added at once rounds differently.
  Generation g(2, 2, 50, 0.2, drySand("1 1.5 13.3 7.3 3.1 1.5\n0\n"));
  g.table();
  const EPLayer& l = g.layer(1);
  const LayerSurcharge& s = g.ctx.earth.layerSurcharge;
  double expected = l.thickness * (l.sv * l.ka) * 1.0;
  expected += addLayerSurchargeForces({s.x, s.qp, 0, 0, s.b}, 6.0, 0.0, l.thickness, 0.0);
  expected += addLayerSurchargeForces({s.x, 0, s.ql, 0, s.b}, 6.0, 0.0, l.thickness, 0.0);
  expected += addLayerSurchargeForces({s.x, 0, 0, s.qs, s.b}, 6.0, 0.0, l.thickness, 0.0);
  EXPECT_GT(expected, 0.0);
  EXPECT_EQ(l.pa1, expected);
}

// Data at the ends of the number range must not print infinite forces.
TEST(LayerForces, ANonFiniteForceIsRefused) {
  const std::string weightlessClay = "1 15\n1E-308 10 0 0 0 0\n1E-308 10 0 0 0 0\n";
  const struct {
    const char* what;
    std::string group;
  } cases[] = {
      {"strip load of 1E308 over 1E308", drySand("0 1.5 0 0 1E308 1E308\n0\n")},
      {"clay of unit weight 1E-308 in tension", soilGroup("6 1 1 20 20 1 0 0 0", weightlessClay, 1)},
  };
  for (const auto& c : cases) {
    Generation g(2, 2, 50, 0.2, c.group);
    try {
      g.table();
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find("no finite force"), std::string::npos) << c.what << ": " << error.what();
    }
    EXPECT_EQ(g.ctx.report.contents().find("Inf"), std::string::npos) << c.what;
    EXPECT_EQ(g.ctx.report.contents().find("NaN"), std::string::npos) << c.what;
  }
}

TEST(PressureTable, ApparentDiagramOfOptionThreeCarriesThirteenTenthsOfTheForce) {
  // One tie-back at 1.5 m above a 6 m excavation: the diagram rises over 1 m,
  // holds to 3 m and falls to 0 at the excavation.
  Generation g(2, 3, 50, 0.2, drySand());
  Supports supports{1.5, 1.5, 1};
  g.table(supports);
  const double ka = g.layer(1).ka;
  const double ft = ka * 18.0 * 36.0 / 2.0;  // the triangle of the active pressure over 6 m
  double area = 0.0;
  for (int r = 1; r <= 120; ++r) area += (g.at(TOT, r - 1) + g.at(TOT, r)) / 2.0 * (g.at(ZD, r) - g.at(ZD, r - 1));
  EXPECT_NEAR(area, 1.3 * ft, 1e-6 * ft);
  EXPECT_NEAR(g.at(TOT, 40), 3.9 * ft / 12.0, 1e-4);  // the peak at 2 m
  EXPECT_NEAR(g.at(APPAR, 40), g.at(TOT, 40), 1e-4);
  // Below the excavation the computed pressures remain.
  EXPECT_NEAR(g.at(TOT, 160), ka * 18.0 * 6.0, 1e-9);
}

TEST(PressureTable, SupportsThatLeaveTheDiagramNoHeightAreRefused) {
  // Two supports with the upper one 2H below the lower: the peak divides by 0.
  Generation g(2, 3, 50, 0.2, drySand());
  EXPECT_THROW(g.table(Supports{13.0, 1.0, 2}), InputError);
}

TEST(PressureTable, OptionFiveTakesThePeakFromTheActivePressureAtTheExcavation) {
  Generation g(2, 5, 50, 0.2, soilGroup("6 1 1 20 20 1 0 0 0", uniformLayer(4, 15, 18, 0, 30, 0.3), 1));
  g.table(Supports{1.5, 1.5, 1});
  const double peak = 0.3 * 18.0 * 6.0;
  EXPECT_NEAR(g.at(APPAR, 60), peak, 1e-9);
  EXPECT_EQ(g.at(WATER, 60), 0.0);
  EXPECT_NEAR(g.at(LOAD, 60), peak, 1e-9);
  EXPECT_EQ(g.at(APPAR, 160), 0.0);
}

struct SurchargeCase {
  const char* what;
  Surcharge load;
  double expected;
};

TEST(Surcharges, EachTypeAgainstItsClosedFormAtOneDepth) {
  // H = 10, wall 20 long: grid of 0.1; at z = 5.05 the grid depth 5.0 (n = 0.5) is taken.
  const double n = 0.5, h = 10.0, q = 100.0;
  auto point = [&](double m) {
    return m <= 0.4 ? 0.28 * q * n * n / (h * h * std::pow(0.16 + n * n, 3))
                    : 1.77 * q * m * m * n * n / (h * h * std::pow(m * m + n * n, 3));
  };
  auto line = [&](double m) {
    return m <= 0.4 ? 0.203 * q * n / (h * std::pow(0.16 + n * n, 2)) : 4.0 * q * m * m * n / (kPiSingle * h * std::pow(m * m + n * n, 2));
  };
  const double t1 = std::atan(4.0 / 5.0), t2 = std::atan(2.0 / 5.0);
  const double strip = 2.0 * q * ((t1 - t2) - std::sin(t1 - t2) * std::cos(t1 + t2)) / kPiSingle;
  const SurchargeCase cases[] = {
      {"point load near the wall", {1, q, 4.0, 0, 0, 1}, point(0.4)},
      {"point load further away", {1, q, 6.0, 0, 0, 1}, point(0.6)},
      {"line load near the wall", {2, q, 2.0, 0, 0, 1}, line(0.2)},
      {"line load further away", {2, q, 8.0, 0, 0, 1}, line(0.8)},
      {"strip load", {3, q, 3.0, 2.0, 0, 1}, strip},
      {"any other type is a point load", {7, q, 6.0, 0, 0, 1}, point(0.6)},
      {"a load above the wall top", {1, q, 6.0, 0, 2.0, 1}, 0.0},
      {"factor 0", {1, q, 6.0, 0, 0, 0}, 0.0},
  };
  for (const SurchargeCase& c : cases) {
    const double z = c.load.z > 0.0 ? 3.05 : 5.05;  // 2 above the top: still 5.0 below the load
    const double expected = c.load.z > 0.0 ? point(0.6) : c.expected;
    EXPECT_NEAR(surchargePressure({c.load}, h, 20.0, z), expected, 1e-6 * std::abs(expected) + 1e-12) << c.what;
  }
  // Two loads add up; a point on the grid takes the grid depth above it.
  const Surcharge a{1, q, 6.0, 0, 0, 1};
  EXPECT_NEAR(surchargePressure({a, a}, h, 20.0, 5.05), 2.0 * point(0.6), 1e-6);
  EXPECT_EQ(surchargePressure({a}, h, 20.0, 5.0), surchargePressure({a}, h, 20.0, 4.95));
  EXPECT_EQ(surchargePressure({a}, h, 20.0, 0.1), 0.0);
  EXPECT_EQ(surchargePressure({}, h, 20.0, 5.0), 0.0);
}

TEST(Surcharges, AWallWithoutFreeHeightStillGetsFinitePressures) {
  for (int type : {1, 2, 3}) {
    const double p = surchargePressure({{type, 100.0, 2.0, 1.0, 0.0, 1.0}}, 0.0, 20.0, 3.0);
    EXPECT_TRUE(std::isfinite(p)) << type;
    EXPECT_GT(p, 0.0) << type;
  }
  EXPECT_EQ(surchargePressure({{1, 100.0, 0.0, 0.0, 0.0, 1.0}}, 0.0, 20.0, 3.0), 0.0);
}

TEST(Surcharges, AWallWithoutFreeHeightTakesTheFormsInDepthAndDistance) {
  // Without a free height there is no m = x/H or n = z/H: the far forms of the
  // point and line loads, written in x and z, and the strip load in its angles.
  // Wall 20 long (grid 0.1); at 3.05 below the top the grid depth 3.0 is taken.
  const double q = 100.0, z = 30 * (20.0 / 200);
  auto point = [&](double x, double d) { return 1.77 * q * x * x * d * d / std::pow(x * x + d * d, 3); };
  auto line = [&](double x, double d) { return 4.0 * q * x * x * d / (kPiSingle * std::pow(x * x + d * d, 2)); };
  auto strip = [&](double x, double b) {
    const double t1 = std::atan((x + b / 2) / z), t2 = std::atan((x - b / 2) / z);
    return 2.0 * q * ((t1 - t2) - std::sin(t1 - t2) * std::cos(t1 + t2)) / kPiSingle;
  };
  const SurchargeCase cases[] = {
      {"point load", {1, q, 2.0, 0, 0, 1}, point(2.0, z)},
      {"point load close to the wall: no near form", {1, q, 0.5, 0, 0, 1}, point(0.5, z)},
      {"line load", {2, q, 2.0, 0, 0, 1}, line(2.0, z)},
      {"line load close to the wall: no near form", {2, q, 0.5, 0, 0, 1}, line(0.5, z)},
      {"strip load", {3, q, 3.0, 2.0, 0, 1}, strip(3.0, 2.0)},
      {"strip load across the wall line", {3, q, 0.5, 2.0, 0, 1}, strip(0.5, 2.0)},
      {"a factor scales the load", {2, q, 2.0, 0, 0, 0.5}, 0.5 * line(2.0, z)},
      {"a load 2 above the wall top acts 5.0 deeper down", {1, q, 2.0, 0, 2.0, 1}, point(2.0, 5.0)},
      {"a point load at the wall presses nothing", {1, q, 0.0, 0, 0, 1}, 0.0},
      {"a line load at the wall presses nothing", {2, q, 0.0, 0, 0, 1}, 0.0},
  };
  for (const SurchargeCase& c : cases) {
    EXPECT_NEAR(surchargePressure({c.load}, 0.0, 20.0, 3.05), c.expected, 1e-6 * std::abs(c.expected) + 1e-12)
        << c.what;
  }
  // The forms without height are the limit of those with it: the far forms do
  // not depend on H (a load at the wall takes the near form, which does), and
  // the strip load never does.
  for (const SurchargeCase& c : cases) {
    if (c.load.x == 0.0) continue;
    const double without = surchargePressure({c.load}, 0.0, 20.0, 3.05);
    const double h = c.load.type == 3 ? 10.0 : 1.0E-3;
    EXPECT_NEAR(surchargePressure({c.load}, h, 20.0, 3.05), without, 1e-9 * std::abs(without) + 1e-12) << c.what;
  }
}

TEST(Surcharges, ListedLoadsEnterTheTable) {
  Generation g(2, 2, 50, 0.2, drySand("0 0 0 0 0 0\n1\n3 20 2000 2000 0 1\n"));
  g.table();
  const Surcharge& strip = g.ctx.soil.surcharges[0];
  EXPECT_DOUBLE_EQ(strip.x, 2.0);  // given in millimetres
  const double z = g.at(ZD, 60);
  const double list = surchargePressure(g.ctx.soil.surcharges, 6.0, 10.0, z);
  EXPECT_GT(list, 0.0);
  EXPECT_DOUBLE_EQ(g.at(LIST, 60), list);
  EXPECT_NEAR(g.at(TOT, 60), g.layer(1).ka * 18.0 * z + list, 1e-9);
  // The echo set the layer surcharge to the strip.
  EXPECT_DOUBLE_EQ(g.ctx.earth.layerSurcharge.qs, 20.0);
  EXPECT_GT(g.layer(1).pa1, 0.0);
}

// The values of a pressure file as text: its rows of twelve numbers.
std::vector<std::vector<double>> parsedRows(const std::string& path) {
  std::ifstream in(path);
  int rows = 0;
  in >> rows;
  std::vector<std::vector<double>> table(static_cast<std::size_t>(rows), std::vector<double>(12));
  for (auto& row : table) {
    for (double& v : row) in >> v;
  }
  return table;
}

TEST(PressureFile, TheStationsAreLoadedWithTheValuesParsedBackFromTheText) {
  // Widths 1.3 above and 0.7 below the excavation.
  Generation g(2, 2, 50, 0.2, soilGroup("6 1.3 0.7 20 20 1 0 0 0", uniformLayer(4, 15, 18.3, 0, 31), 1));
  g.table();
  const double unrounded = g.at(LOAD, 7);
  g.ctx.table.reset(50);
  for (auto& a : g.ctx.work.arrays) std::fill(a.begin(), a.end(), 0.0);
  g.prepare();
  g.ctx.report.openInMemory();
  generateEarthPressure(g.ctx);
  const auto rows = parsedRows(g.ctx.pressurePath);
  ASSERT_EQ(static_cast<int>(rows.size()), g.ctx.pressureRows);
  EXPECT_NE(rows[7][LOAD], unrounded);  // the text holds five digits
  EXPECT_NEAR(rows[7][LOAD], unrounded, 5e-5 * unrounded);
  const double h = 0.2;
  for (int station = 1; station <= 50; ++station) {
    const auto r = static_cast<std::size_t>(4 * station);  // rows every 0.05, stations every 0.2
    const double width = rows[r][ZD] > 6.0 ? 0.7 : 1.3;
    EXPECT_NEAR(g.ctx.table.Q[station], rows[r][LOAD] * width * h, 1e-12 * std::abs(rows[r][LOAD]) + 1e-15)
        << "station " << station;
  }
  EXPECT_EQ(g.ctx.table.Q[0], 0.0);
  EXPECT_EQ(g.ctx.table.Q[51], 0.0);  // the tip station 50 is the last to take a load
  // The plot rows are the pressure per unit length before the multiplication by h.
  std::istringstream plot(g.ctx.plot.contents());
  int plotted = 0;
  plot >> plotted;
  EXPECT_EQ(plotted, 51);
  std::vector<double> first(16);
  for (double& v : first) plot >> v;
  EXPECT_DOUBLE_EQ(first[8], rows[4][ZD]);
  EXPECT_NEAR(first[9], rows[4][LOAD] * 1.3, 5e-5 * first[9]);  // printed with five digits
  EXPECT_NEAR(first[10], first[9], 1e-12);
  // The report table shows every fourth row in SI units, and the last.
  EXPECT_NE(g.ctx.report.contents().find("      2.00000E-01         "), std::string::npos);
  EXPECT_EQ(g.ctx.report.contents().find("      5.00000E-02         "), std::string::npos);
}

TEST(PressureFile, OptionFourLeavesTheWallDownToTheExcavationWithoutLoad) {
  Generation g(2, 4, 50, 0.2, drySand());
  g.run();
  for (int station = 1; station <= 30; ++station) EXPECT_EQ(g.ctx.table.Q[station], 0.0) << station;
  const double ka = g.layer(1).ka;
  // (Station 31, the first below the excavation, is the station NE = nint(H/h) + 1
  // of the transfer rule, which also leaves it without load.)
  for (int station = 32; station <= 50; ++station) {
    EXPECT_NEAR(g.ctx.table.Q[station], ka * 18.0 * 6.0 * 0.2, 5e-5) << station;
  }
}

TEST(SpecifiedTableWithSurcharges, ListedLoadsAddTheirPressureOverTheWidth) {
  Generation g(2, 1, 50, 0.2, drySand("0 0 0 0 0 0\n1\n1 50 8000 0 0 1\n"));
  for (auto& a : g.ctx.work.arrays) a.assign(kWorkArrayLimit, 0.0);
  g.ctx.pressureRows = 2;
  g.ctx.work.arrays[ZD][0] = 4.0;
  g.ctx.work.arrays[ZD][1] = 8.0;
  g.ctx.work.arrays[TOT][1] = 3.0;
  addSurchargesToSpecifiedTable(g.ctx.soil, g.ctx.geo, g.ctx.pressureRows, g.ctx.work);
  // Width 1 above and below the excavation at 6 m.
  const double list = surchargePressure(g.ctx.soil.surcharges, 6.0, 10.0, 8.0);
  EXPECT_GT(list, 0.0);
  EXPECT_DOUBLE_EQ(g.at(LIST, 1), list);
  EXPECT_DOUBLE_EQ(g.at(TOT, 1), 3.0 + list * 0.2);
}

}  // namespace
}  // namespace quendo
