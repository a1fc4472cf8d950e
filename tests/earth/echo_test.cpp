// The echo of the wall, surcharge and soil input.
#include <gtest/gtest.h>

#include <string>

#include "core/errors.hpp"
#include "earth/earth_fixture.hpp"

namespace quendo {
namespace {

using test::Generation;
using test::soilGroup;
using test::uniformLayer;

// Unit 1 gives English units: lengths are read in inches and the echo shows depths and heights in
// feet, so the wall record's 120, 240 and 300 appear as 10, 20 and 25 FT.
TEST(EarthPressureEcho, WallSurchargesAndLayersInEnglishUnits) {
  // A point load, a load of an unknown type (not echoed) and a line load:
  // the layer surcharge becomes the line load.
  const std::string surcharges =
      "0.5 30 100 0 0 0\n3\n1 1000 60 0 12 1\n4 500 10 0 0 1\n2 200 90 0 0 0.5\n";
  // The excavation at 120 in lies inside the first clay layer and cuts it into two 10 ft rows. The
  // water table at 240 in falls on the clay's bottom, so it adds no cut. The sand runs from 240 to
  // 600 in, which is 30 ft.
  Generation g(1, 2, 40, 12.0,
               soilGroup("120 12 18 240 300 1 0 0 5", uniformLayer(3, 240, 0.07, 10, 0) + uniformLayer(4, 600, 0.065, 0, 32), 2,
                         surcharges));
  // Only the cutting, the echo and the work arrays are prepared here; no stress or force is
  // computed yet.
  g.prepare();
  // The line load is the third entry, so it replaces the point load from the first entry as the
  // layer surcharge.
  EXPECT_EQ(g.ctx.earth.layerSurcharge.ql, 200.0);
  // The point load does not stay alongside the line load, so its value here is zero.
  EXPECT_EQ(g.ctx.earth.layerSurcharge.qp, 0.0);
  EXPECT_EQ(g.ctx.earth.layerSurcharge.x, 90.0);
  // Each surcharge keeps its position in the list as its number. The type-4 entry is not echoed,
  // so the numbers jump from 1 to 3. The uniform surface pressure of 0.5 is the first value of the
  // surcharge record. In the last column, the second clay row starts at 10 ft, where the
  // excavation cut it.
  EXPECT_EQ(g.ctx.report.contents(),
            "\n"
            "\n"
            "\n"
            "      **************************************************\n"
            "      *                WALL INFORMATION                *\n"
            "      **************************************************\n"
            "\n"
            "\n"
            "      FREE HEIGHT OF WALL                    =  1.000E+01 FT\n"
            "      WIDTH FOR EARTH PRESSURE, WA           =  1.200E+01 IN\n"
            "      WIDTH FOR SOIL RESISTANCE, WP          =  1.800E+01 IN\n"
            "      DEPTH TO THE WATER TABLE AT BACKFILL   =  2.000E+01 FT\n"
            "      DEPTH TO THE WATER TABLE AT EXCAVATION =  2.500E+01 FT\n"
            "      UNIT WEIGHT OF WATER                   =  3.600E-02 LBS/IN**3\n"
            "      SLOPE OF THE BACKFILL (deg.)           =  0.000E+00\n"
            "      SLOPE OF THE EXCAVATION GROUND (deg.)  =  5.000E+00\n"
            "      MODIFICATION FOR ACTIVE EARTH PRESSURE =  1.000E+00\n"
            "\n"
            "\n"
            "\n"
            "      **************************************************\n"
            "      *              SURCHARGE INFORMATION             *\n"
            "      **************************************************\n"
            "\n"
            "\n"
            "      UNIFORM SURFACE PRESSURE     = 5.000E-01 LBS/IN**2\n"
            "\n"
            "      SURCHARGE LOADING NO.        =          1\n"
            "      POINT LOAD                   =  0.100E+04 LBS\n"
            "      HORIZONTAL DISTANCE BETWEEN  =  0.600E+02 IN\n"
            "      THE WALL AND SURCHARGE         \n"
            "      VERTICAL DISTANCE BETWEEN    =  0.120E+02 IN\n"
            "      THE WALL AND SURCHARGE         \n"
            "      FACTOR FOR SURCHARGE LOAD    =  0.100E+01\n"
            "\n"
            "\n"
            "      SURCHARGE LOADING NO.        =          3\n"
            "      LINE LOAD                    =  0.200E+03 LBS/IN\n"
            "      HORIZONTAL DISTANCE BETWEEN  =  0.900E+02 IN\n"
            "      THE WALL AND SURCHARGE         \n"
            "      VERTICAL DISTANCE BETWEEN    =  0.000E+00 IN\n"
            "      THE WALL AND SURCHARGE         \n"
            "      FACTOR FOR SURCHARGE LOAD    =  0.500E+00\n"
            "\n"
            "\n"
            "\n"
            "      **************************************************\n"
            "      *                SOIL INFORMATION                *\n"
            "      **************************************************\n"
            "\n"
            "\n"
            "                TOTAL   COHESION/       TOTAL UNIT\n"
            "       LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP\n"
            "       NO.      FT        PSI       DEG     PCI     T OR F   FT\n"
            "         1     10.0      10.0       0.0    0.070     F      0.00\n"
            "         2     10.0      10.0       0.0    0.070     F     10.00\n"
            "         3     30.0       0.0      32.0    0.065     T     20.00\n");
}

}  // namespace
}  // namespace quendo
