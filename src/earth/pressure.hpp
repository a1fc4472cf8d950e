#pragma once
#include "engine/context.hpp"

namespace quendo {

// Earth pressure option 1: reads and echoes the specified active earth
// pressure table into the work arrays (already obtained with length 2000).
void readSpecifiedPressureTable(RunContext& ctx);
// Writes the pressure section of the plot-data file and adds the pressure
// table to the transverse loads of the stations.
void transferPressureToStations(RunContext& ctx);

}  // namespace quendo
