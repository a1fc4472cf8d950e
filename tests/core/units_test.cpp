// Wall depths to stations: the rounding of a depth between two stations and
// the depths that name no station at all.
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "core/units.hpp"

namespace quendo {
namespace {

TEST(StationOfDepth, RoundsHalvesAwayFromZero) {
  struct Case {
    double depth, h;
    int unitSystem, station;
  } cases[] = {
      {10.5, 12.0, 1, 11},      {10.4, 12.0, 1, 10},
      {-0.5, 12.0, 1, -1},      {0.0, 12.0, 1, 0},
      {1.25, 0.5, 2, 3},        {-1.25, 0.5, 2, -3},
      {1.2, 0.5, 2, 2},         {10.0, 6.0, 1, 20},
      {1e300, 1.0, 2, INT_MAX}, {std::numeric_limits<double>::quiet_NaN(), 1.0, 2, INT_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stationOfDepth(c.depth, c.h, static_cast<UnitSystem>(c.unitSystem)), c.station)
        << c.depth << " with h = " << c.h;
  }
}

}  // namespace
}  // namespace quendo
