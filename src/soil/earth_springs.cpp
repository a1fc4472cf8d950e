// Earth-pressure springs of the stations above the excavation level.
#include "soil/earth_springs.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "report/problem_end.hpp"

namespace quendo {

namespace {

// The row whose pressures act at depth x: the first row from the second on
// at or below x, the first row above the table, and the last row below it
// (the table normally reaches the wall tip; a shorter one must not leave a
// station without pressures).
std::size_t rowAt(std::span<const double> depth, double x) {
  const std::size_t n = depth.size();
  if (x <= depth[0]) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (depth[i] >= x) return i;
  }
  return n - 1;
}

// Modulus of the layer holding x, a boundary counting to the upper layer,
// truncated to a whole number as the spring rule takes it.
double modulusAt(std::span<const SpringLayer> layers, double x) {
  if (layers.empty()) return 0.0;
  for (const SpringLayer& layer : layers) {
    if (x <= layer.bottom) return std::trunc(layer.modulus);
  }
  return std::trunc(layers.back().modulus);
}

}  // namespace

int springStationCount(double excavation, double increment) {
  return static_cast<int>(std::lround(excavation / increment));
}

std::vector<EarthSpring> earthPressureSprings(const PressureRows& rows, std::span<const SpringLayer> layers,
                                              const SpringSettings& s) {
  const int count = springStationCount(s.excavation, s.increment);
  std::vector<EarthSpring> springs;
  if (count <= 0 || rows.depth.empty()) return springs;
  springs.reserve(static_cast<std::size_t>(count));
  const double b0 = s.referenceWidth;
  const bool continuous = s.spacingRatio < double(1.1f);
  const double scale = continuous ? b0 : s.width;  // b'
  const double far = s.unitSystem == UnitSystem::SI ? 1.0 : 40.0;
  for (int j = 1; j <= count; ++j) {
    const double x = j * s.increment;
    const std::size_t i = rowAt(rows.depth, x);
    const double pa = rows.active[i] + rows.surcharge[i];
    const double pp = rows.passive[i];
    const double p0 = rows.atRest[i];
    const double k = modulusAt(layers, x);
    // The force one small movement into the backfill adds to the at-rest
    // pressure, from the subgrade modulus. Separated elements take the same
    // rule as a continuous wall; either way it must lie between the at-rest
    // and the passive force.
    double p3 = p0 + k * x * s.width * (b0 / 10667.0) / b0;
    if (p3 > pp || p3 <= p0) p3 = 1.5 * p0;
    EarthSpring spring;
    spring.station = j;
    spring.y = {-far, -3.0 * scale / 80.0, -scale / 10667.0, 0.0, scale / 357.0, far};
    spring.p = {pp, pp, p3, p0, pa, pa};
    springs.push_back(spring);
  }
  return springs;
}

void placeEarthPressureSprings(RunContext& ctx) {
  const auto rows = static_cast<std::size_t>(ctx.pressureRows);
  const auto column = [&](PressureColumn c) {
    return std::span<const double>(ctx.work.arrays[static_cast<std::size_t>(c)]).first(rows);
  };
  const PressureRows table{column(ZD), column(ACTW), column(SURQ), column(PASS), column(REST)};
  std::vector<SpringLayer> layers;
  for (const SoilLayer& layer : ctx.soil.layers) layers.push_back({layer.bottom, layer.top.k});
  const WallRecord& wall = ctx.soil.wall;
  SpringSettings settings;
  settings.unitSystem = ctx.control.unitSystem();
  settings.increment = ctx.geo.h;
  settings.excavation = ctx.geo.xexc;
  settings.width = ctx.geo.width;
  settings.spacingRatio = wall.wp > 0.0 ? std::max(1.0, wall.wa / wall.wp) : 1.0;
  settings.referenceWidth = oneFoot(settings.unitSystem);

  // One spring per station down to the excavation: more than the curve table
  // holds is refused before anything is built (an excavation given far below
  // the wall would otherwise ask for millions of springs).
  const int count = springStationCount(settings.excavation, settings.increment);
  if (count > kMaxCurves) {
    endWithTooMuchData(ctx.report, std::to_string(count) + " earth-pressure springs; the curve table holds 200");
  }

  std::vector<FileCurve>& store = ctx.generation.userCurves;
  store.clear();
  for (const EarthSpring& spring : earthPressureSprings(table, layers, settings)) {
    FileCurve curve;
    curve.station = spring.station;
    curve.n = kSpringPoints;
    std::copy(spring.y.begin(), spring.y.end(), curve.y.begin());
    std::copy(spring.p.begin(), spring.p.end(), curve.p.begin());
    store.push_back(curve);
  }
  ctx.control.userCurves = static_cast<int>(store.size());
}

}  // namespace quendo
