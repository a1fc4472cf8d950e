// The pressure file: the generated table written as text and read back, so
// that the wall is loaded with exactly the values the file holds; then the
// width, the report table and the loads of the stations.
#include <string>

#include "core/errors.hpp"
#include "earth/earth_pressure.hpp"
#include "earth/pressure.hpp"
#include "report/format.hpp"

namespace quendo {

void writePressureFile(const std::string& path, const WorkArrays& work, int rows) {
  static const Format kRow{"(12(1X,E12.5))"};
  TextFile file;
  if (!file.open(path)) throw WriteFailure("cannot open the pressure file '" + path + "' for writing");
  writeList(file, rows);
  for (int r = 0; r < rows; ++r) {
    const auto k = static_cast<std::size_t>(r);
    const auto& a = work.arrays;
    kRow(file, a[ZD][k], a[TOT][k], a[ACTW][k], a[SURQ][k], a[PASS][k], a[REST][k], a[SOIL][k], a[WATER][k],
         a[UNIF][k], a[LIST][k], a[APPAR][k], a[LOAD][k]);
  }
  file.close();
  // A table cut short on the disk must not be read back as a shorter one.
  if (file.failed()) throw WriteFailure("the pressure file '" + path + "' could not be written: " + file.failure());
}

int readPressureFile(WorkArrays& work, const std::string& path) {
  RecordReader in;
  if (!in.open(path)) throw InputError("cannot read back the pressure file '" + path + "'");
  int rows = 0;
  in.readInto("PRESSURE FILE ROW COUNT", rows);
  std::size_t capacity = kWorkArrayLimit;
  for (int c = 0; c < kPressureColumns; ++c)
    capacity = std::min(capacity, work.arrays[static_cast<std::size_t>(c)].size());
  if (rows < 0 || static_cast<std::size_t>(rows) > capacity) {
    throw InputError(path + ", line 1: PRESSURE FILE ROW COUNT " + std::to_string(rows) + " does not fit the " +
                     std::to_string(capacity) + " rows of the work arrays");
  }
  auto& a = work.arrays;
  for (int r = 0; r < rows; ++r) {
    const auto k = static_cast<std::size_t>(r);
    in.readInto("PRESSURE FILE ROW " + std::to_string(r + 1), a[ZD][k], a[TOT][k], a[ACTW][k], a[SURQ][k], a[PASS][k],
                a[REST][k], a[SOIL][k], a[WATER][k], a[UNIF][k], a[LIST][k], a[APPAR][k], a[LOAD][k]);
  }
  in.close();
  return rows;
}

void applyGeneratedPressure(RunContext& ctx) {
  static const Format kRow{"(5X,1P,E12.5,8X,1P,E12.5)"};
  const int rows = ctx.pressureRows;
  auto& a = ctx.work.arrays;
  // The width for earth pressure holds down to the excavation; from the
  // first row below it on, the width for soil resistance.
  double width = ctx.soil.wall.wa;
  bool below = false;
  for (int r = 0; r < rows; ++r) {
    const auto k = static_cast<std::size_t>(r);
    if (!below && a[ZD][k] > ctx.geo.xexc) {
      below = true;
      width = ctx.soil.wall.wp;
    }
    a[TOT][k] = a[LOAD][k] * width;
    for (int c = ACTW; c <= LOAD; ++c) a[static_cast<std::size_t>(c)][k] *= width;
  }
  writePressureTableHeading(ctx.report, ctx.units, ctx.units.FEET2);
  const int step = pressureRowStep(ctx.control.earthPressureOption, rows, ctx.control.unitSystem());
  for (int r : shownPressureRows(rows, step)) {
    const auto k = static_cast<std::size_t>(r);
    kRow(ctx.report, reportDepth(ctx.control.unitSystem(), a[ZD][k]), a[TOT][k]);
  }
  transferPressureToStations(ctx);
}

}  // namespace quendo
