#pragma once
// A problem with generated earth pressure, set up from the text of its soil,
// water and surcharge group, without the structural input.
#include <string>

#include "core/units.hpp"
#include "earth/earth_pressure.hpp"
#include "input/soil_group.hpp"
#include "support/test_support.hpp"

namespace quendo::test {

struct Generation {
  TempDir dir;
  RunContext ctx;

  // unit 1 English, 2 SI; n increments of length h.
  Generation(int unit, int option, int n, double h, const std::string& soilGroup) {
    ctx.input.openText("soil.dat", soilGroup);
    ctx.report.openInMemory();
    ctx.monitor.openInMemory();
    ctx.plot.openInMemory();
    ctx.control.unitCode = unit;
    ctx.control.earthPressureOption = option;
    setUnitLabels(ctx.units, ctx.control.unitSystem());
    ctx.geo.N = n;
    ctx.geo.h = h;
    ctx.table.reset(n);
    ctx.pressurePath = (dir / "wall.prs").string();
    readSoilGroup(ctx);
    ctx.geo.xexc = ctx.soil.wall.xexc;
  }

  // The layers, their echo and the work arrays.
  void prepare() {
    const int length = prepareEarthPressure(ctx.report, ctx.units, ctx.control.unitSystem(), ctx.soil, ctx.earth);
    for (auto& a : ctx.work.arrays) a.assign(static_cast<std::size_t>(length), 0.0);
  }

  // Up to the layer forces and the table in the work arrays, before the file.
  int table(const Supports& supports = {}) {
    prepare();
    computeOverburdenStress(ctx.earth, ctx);
    computeCoefficients(ctx.earth, ctx);
    computeLayerForces(ctx.earth, ctx);
    return generatePressureTable(ctx, supports);
  }

  // The whole generation, through the pressure file onto the stations.
  void run() {
    prepare();
    generateEarthPressure(ctx);
  }

  double at(PressureColumn c, int row) const { return ctx.work.arrays[c][static_cast<std::size_t>(row)]; }
  const EPLayer& layer(int k) const { return ctx.earth.layers[static_cast<std::size_t>(k - 1)]; }
};

// A soil group: the wall record, no surcharges, one static layer per entry.
inline std::string soilGroup(const std::string& wall, const std::string& layers, int count,
                             const std::string& surcharges = "0 0 0 0 0 0\n0\n") {
  return wall + "\n" + surcharges + std::to_string(count) + " 1 0\n" + layers;
}

// Three records of a layer with the same values at its top and bottom.
inline std::string uniformLayer(int type, double bottom, double gamma, double c, double phi, double sixth = 0.0) {
  const std::string values = std::to_string(gamma) + " " + std::to_string(c) + " " + std::to_string(phi) + " 0 0 " +
                             std::to_string(sixth) + "\n";
  return std::to_string(type) + " " + std::to_string(bottom) + "\n" + values + values;
}

}  // namespace quendo::test
