// The course of the earth-pressure generation of one problem.
#include <string>

#include "earth/earth_pressure.hpp"
#include "report/problem_end.hpp"

namespace quendo {

int prepareEarthPressure(TextFile& report, const UnitLabels& labels, UnitSystem units, const SoilData& soil,
                         EarthPressureState& ep) {
  cutIntoEarthPressureLayers(soil, units, ep);
  writeEarthPressureInput(report, labels, units, soil, ep);
  const int length = earthPressureWorkLength(ep, units);
  if (length > kWorkArrayLimit) {
    endWithTooMuchData(report, "earth pressure work arrays of " + std::to_string(length) + " rows, at most " +
                                   std::to_string(kWorkArrayLimit));
  }
  return length;
}

void generateEarthPressure(RunContext& ctx) {
  EarthPressureState& ep = ctx.earth;
  computeOverburdenStress(ep, ctx);
  computeCoefficients(ep, ctx);
  computeLayerForces(ep, ctx);
  const Supports supports{ctx.upperSupportDepth, ctx.lowerSupportDepth,
                          static_cast<int>(ctx.tieBacks.size() + ctx.tableB.size() + ctx.tList.size())};
  const int rows = generatePressureTable(ctx, supports);
  writePressureFile(ctx.pressurePath, ctx.work, rows);
  // The wall is loaded with the values as the file holds them.
  ctx.pressureRows = readPressureFile(ctx.work, ctx.pressurePath);
  applyGeneratedPressure(ctx);
}

void addSurchargesToSpecifiedTable(const SoilData& soil, const Geometry& geo, int rows, WorkArrays& work) {
  if (!soil.read || soil.surcharges.empty()) return;
  auto& a = work.arrays;
  const double wallLength = geo.N * geo.h;
  // The specified pressure is per unit length of wall; the surcharge pressure
  // is taken over the width for earth pressure down to the excavation and
  // the width for soil resistance below it.
  for (int r = 0; r < rows; ++r) {
    const auto k = static_cast<std::size_t>(r);
    const double width = a[ZD][k] > geo.xexc ? soil.wall.wp : soil.wall.wa;
    const double list = surchargePressure(soil.surcharges, soil.wall.xexc, wallLength, a[ZD][k]) * width;
    a[LIST][k] = list;
    a[TOT][k] += list * geo.h;
  }
}

}  // namespace quendo
