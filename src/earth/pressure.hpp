#pragma once
#include <string_view>
#include <vector>

#include "core/run_context.hpp"

namespace quendo {

// Earth pressure option 1: reads and echoes the specified active earth
// pressure table into the work arrays (already obtained with length 2000),
// the load column for the increment length h; returns the number of rows.
int readSpecifiedPressureTable(InputChannel io, double h, WorkArrays& work);
// Writes the pressure section of the plot-data file and adds the pressure
// table to the transverse loads of the stations. On entry ctx.pressureRows
// rows are in the work arrays, in order of depth. For a specified table
// (option 1) column TOT holds P(r), the load per station spacing (pressure x
// h), and the plot shows TOT / h; for a generated table it holds the
// pressure x width, which is plotted and then multiplied by h.
void transferPressureToStations(RunContext& ctx);

// The heading of the report table of depth and active earth pressure.
void writePressureTableHeading(TextFile& report, const UnitLabels& u, std::string_view depthLabel);

// Row step of the pressure table in the report and the plot-data file: 1 for a
// specified table (option 1) and for generated tables of at most 50 rows,
// else 6 in English and 4 in SI units.
int pressureRowStep(int option, int rows, UnitSystem units);
// Indices (0-based) of the rows shown with that step: 0, g, 2g, ... and the
// last row when the step does not reach it.
std::vector<int> shownPressureRows(int rows, int step);

}  // namespace quendo
