// The pressure table along the wall turned into station loads: the specified
// table of option 1, the pressure section of the plot-data file and the
// transfer of the table onto the transverse loads of the stations.
#include "report/problem_end.hpp"
#include "earth/pressure.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/errors.hpp"
#include "report/format.hpp"

namespace quendo {

namespace {

std::vector<double>& column(WorkArrays& work, PressureColumn c) { return work.arrays[static_cast<std::size_t>(c)]; }

// Rows the twelve table columns can hold.
int tableCapacity(const WorkArrays& work) {
  std::size_t capacity = work.arrays[0].size();
  for (int c = 0; c < kPressureColumns; ++c)
    capacity = std::min(capacity, work.arrays[static_cast<std::size_t>(c)].size());
  return static_cast<int>(std::min<std::size_t>(capacity, kWorkArrayLimit));
}

void writeSpecifiedHeadings(TextFile& report, const UnitLabels& u) {
  static const Format kBanner{
      "(//6X,'**************************************************'/6X,'*        SPECIFIED ACTIVE EARTH PRESSURE         *'/6X,'**************************************************'/)"};
  kBanner(report);
  writePressureTableHeading(report, u, u.LEN3);
}

int readRowCount(RecordReader& input, TextFile& report, int capacity) {
  int rows = 0;
  input.readInto("NUMBER OF SPECIFIED EARTH PRESSURE POINTS", rows);
  // A negative count is a typing error, not a table too large for storage.
  if (rows < 0) {
    throw InputError(inputPosition(input) + ": NUMBER OF SPECIFIED EARTH PRESSURE POINTS is " + std::to_string(rows) +
                     "; expected 0 or more");
  }
  if (rows > capacity) endWithTooMuchData(report, "earth pressure table rows");
  return rows;
}

// The transfer interpolates between neighbouring rows and takes the last row
// as the deepest: a depth that goes back up is a typing error that would
// otherwise load the wall with a silently wrong pressure.
void checkDepthOrder(const RecordReader& input, int row, double depth, double previousDepth) {
  if (row > 0 && depth < previousDepth) {
    throw InputError(inputPosition(input) + ": specified earth pressure row " + std::to_string(row + 1) +
                     " has depth " + messageNumber(depth) + ", above the previous row's " +
                     messageNumber(previousDepth) + "; depths must not decrease");
  }
}

void writePlotRow(TextFile& plot, WorkArrays& work, double h, bool specified, int r) {
  static const Format kRow{"(10(2X,E12.5))"};
  const auto k = static_cast<std::size_t>(r);
  auto value = [&](PressureColumn c) -> double& { return column(work, c)[k]; };
  // A zero active pressure stands for "none" in the curves that read this
  // column; a tiny positive value keeps it distinct from a missing row.
  if (value(ACTW) == 0.0) value(ACTW) = double(1.0E-7f);
  // A specified table holds P(r) = pressure x h already; a generated one is
  // plotted before it is multiplied by h.
  const double perLength = specified ? value(TOT) / h : value(TOT);
  if (specified) value(LOAD) = perLength;
  kRow(plot, value(ZD), perLength, value(LOAD), value(SOIL), value(UNIF), value(APPAR), value(LIST), value(WATER));
}

void writePlotSection(TextFile& plot, WorkArrays& work, double h, const ControlRecord& control, int rows) {
  const int step = pressureRowStep(control.earthPressureOption, rows, control.unitSystem());
  const std::vector<int> shown = shownPressureRows(rows, step);
  writeList(plot, static_cast<int>(shown.size()));
  for (int r : shown) writePlotRow(plot, work, h, control.earthPressureOption == 1, r);
}

// nint(v) + 1 for a station count, clipped to [lo, hi] before it becomes an
// integer, so that a table reaching far beyond the wall cannot overflow it.
int stationCount(double ratio, int lo, int hi) {
  const double n = std::round(ratio) + 1.0;
  if (!(n >= lo)) return lo;  // also NaN
  if (n > hi) return hi;
  return static_cast<int>(n);
}

// Load value of the station at depth x. Above the first row the first row's
// value holds (a specified table need not start at the top); below the last
// row the previous station's value is kept.
double loadValueAt(const std::vector<double>& d, const std::vector<double>& p, int rows, double x,
                   double previous) {
  if (x <= d[0]) return p[0];
  const auto last = static_cast<std::size_t>(rows - 1);
  if (x > d[last]) return previous;
  std::size_t r = 1;
  while (r < last && d[r] < x) ++r;  // the last row's depth is >= x
  if (r > last) return previous;
  return p[r - 1] + (x - d[r - 1]) * (p[r] - p[r - 1]) / (d[r] - d[r - 1]);
}

void addStationLoads(const Geometry& geo, int option, const WorkArrays& work, StationTable& table,
                     std::vector<double>& earthLoad, int rows) {
  const double h = geo.h;
  const int n = geo.N;
  const std::vector<double>& d = work.arrays[ZD];
  const std::vector<double>& p = work.arrays[TOT];
  // Stations 1..NS-1 take loads; nothing goes beyond the station table.
  const int ns = stationCount(d[static_cast<std::size_t>(rows - 1)] / h, 0, n + 3);
  // Option 4: the stations down to the excavation carry springs instead.
  const int ne = option == 4 ? stationCount(geo.xexc / h, 0, n + 3) : ns;
  double b = p[static_cast<std::size_t>(rows - 1)];
  earthLoad.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, 0.0);
  for (int i = 1; i < ns; ++i) {
    b = loadValueAt(d, p, rows, i * h, b);
    const double load = option == 4 && i <= ne ? 0.0 : b;
    table.Q[i] = table.Q[i] + load;
    if (i <= n) earthLoad[static_cast<std::size_t>(i)] = load;
  }
}

}  // namespace

void writePressureTableHeading(TextFile& report, const UnitLabels& u, std::string_view depthLabel) {
  static const Format kTitles{
      "(//8X,' DEPTH         ACTIVE EARTH PRESSURE'/8X,1X,A3,17X,A4,A1,A2/8X,'--------       ------------------------')"};
  kTitles(report, depthLabel, u.FORCE4, u.SLASH, u.LEN2);
}

int pressureRowStep(int option, int rows, UnitSystem units) {
  if (option == 1 || rows <= 50) return 1;
  return units == UnitSystem::SI ? 4 : 6;
}

std::vector<int> shownPressureRows(int rows, int step) {
  std::vector<int> shown;
  if (rows <= 0) return shown;
  step = std::max(step, 1);
  for (int r = 0; r < rows; r += step) shown.push_back(r);
  if (shown.back() != rows - 1) shown.push_back(rows - 1);
  return shown;
}

int readSpecifiedPressureTable(InputChannel io, double h, WorkArrays& work) {
  static const Format kRow{"(5X,1P,E12.5,8X,1P,E12.5)"};
  writeSpecifiedHeadings(io.report, io.units);
  const int rows = readRowCount(io.input, io.report, tableCapacity(work));
  double previousDepth = 0.0;
  for (int r = 0; r < rows; ++r) {
    double depth = 0.0, pressure = 0.0;
    io.input.readInto("SPECIFIED EARTH PRESSURE (DEPTH, PRESSURE)", depth, pressure);
    checkDepthOrder(io.input, r, depth, previousDepth);
    previousDepth = depth;
    const auto k = static_cast<std::size_t>(r);
    // Only depth and pressure are given; the other columns are plotted as 0.
    for (int c = 0; c < kPressureColumns; ++c) work.arrays[static_cast<std::size_t>(c)][k] = 0.0;
    column(work, ZD)[k] = depth;
    column(work, ACTW)[k] = pressure;
    kRow(io.report, depth, pressure);
    column(work, TOT)[k] = pressure * h;
  }
  return rows;
}

void transferPressureToStations(RunContext& ctx) {
  const int rows = ctx.pressureRows;
  if (rows < 0 || rows > tableCapacity(ctx.work)) {
    throw std::logic_error("pressure transfer: " + std::to_string(rows) + " rows do not fit the work arrays");
  }
  if (!(ctx.geo.h > 0.0)) {
    throw InputError(ctx.input.fileName() + ": the increment length must be positive to place the earth pressure");
  }
  if (ctx.table.Q.entries() != ctx.geo.N + 7) {
    throw std::logic_error("pressure transfer: the station table is not sized for N = " + std::to_string(ctx.geo.N));
  }
  writePlotSection(ctx.plot, ctx.work, ctx.geo.h, ctx.control, rows);
  if (ctx.control.earthPressureOption >= 2) {
    for (int r = 0; r < rows; ++r) column(ctx.work, TOT)[static_cast<std::size_t>(r)] *= ctx.geo.h;
  }
  if (rows > 0)
    addStationLoads(ctx.geo, ctx.control.earthPressureOption, ctx.work, ctx.table, ctx.kept.earthLoad, rows);
}

}  // namespace quendo
