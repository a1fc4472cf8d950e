#pragma once
// The structural input groups of a problem: each reads its records from the
// input data file, checks them, echoes them into the report and leaves what
// the analysis needs in the run context. An early end of the problem is thrown
// as ProblemEnded (after its report message), bad data as InputError.
#include "core/run_context.hpp"

namespace quendo {

// Control record: the 12 integers after the title.
void readControlRecord(RunContext& ctx);
// Echo of the control parameters, wall geometry and solution controls,
// specified deflections and slopes with the station codes. Sizes the station
// tables for N.
void readGeometryAndSpecifiedPoints(RunContext& ctx);
// Wall sections and the cross-section catalogue, with their echo.
void readWallAndCrossSections(RunContext& ctx);
// User-defined and per-section moment-curvature sets, with their echo.
void readNonlinearEI(RunContext& ctx);
// Stiffness and load tables A and B and the tie-back records: fills the
// station table; echoes the rows and the tie-back data.
void readStiffnessAndLoadTables(RunContext& ctx);
// p-y modification factors: option record and rows.
void readModificationFactors(RunContext& ctx);

}  // namespace quendo
