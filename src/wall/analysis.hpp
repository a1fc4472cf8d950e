#pragma once
// The wall analysis of one problem: flexural rigidity at the stations, the
// nonlinear iteration around the difference equations and their solver, and
// the results.
#include "core/run_context.hpp"
#include "wall/monitor.hpp"

namespace quendo {

struct IterationOutcome {
  int iterations = 0;      // number printed in the results
  int overAllowable = 0;
  int notClosed = 0;
  int zeroPivots = 0;      // of the last solve, see SolveMeasures
  int firstZeroPivot = 0;
};

// Sizes the wall working columns and the station table for the problem's N
// (once per problem); a wall the model cannot take is an input error at
// `source` (the position in the input).
void prepareWall(const Geometry& geo, const std::string& source, WallState& wall, StationTable& table);
// Non-zero station-table data beyond the toe of a wall of n increments ends
// the problem.
void checkEndOfTable(TextFile& report, const StationTable& table, int n);
void updateFlexuralRigidity(RunContext& ctx);
// Secant flexural rigidity of a moment-curvature set at a curvature: the
// interpolated moment over the curvature, the second point's secant for an
// unbent station, the last point's beyond the set. `previous` is returned
// when the set has fewer than two points.
double secantEI(const EISet& set, double curvature, double previous);
// One solve of the difference equations of the wall: the station table and
// the working columns in, the deflections and their change out. `source`
// names the input in messages.
SolveMeasures solveWallEquations(const StationTable& table, const std::vector<SpecifiedPoint>& points,
                                 const Geometry& geo, WallState& wall, const std::string& source);
// Adds the springs and forces of the p-y curves at the current deflections
// to the working columns; continued curves are spread over the stations
// between them (a chain's entries are rewritten as it goes on). `source`
// names the input in messages.
void applySoilSprings(CurveTable& curves, const Geometry& geo, WallState& wall, TextFile& report,
                      const std::string& source);
// Iterates the problem's wall to closure, reporting every pass to `monitor`;
// the first form reports to the run's monitor file.
IterationOutcome iterateToClosure(RunContext& ctx);
IterationOutcome iterateToClosure(RunContext& ctx, IterationMonitor& monitor);
void writeResults(RunContext& ctx, const IterationOutcome& outcome);

// Before solving: when no spring, support, tie-back, specified point or p-y
// curve acts at the stations 0..N, writes the warning that nothing holds the
// wall to the report, records it among the run's warnings and returns true;
// the problem then ends without results.
bool endIfNothingHoldsTheWall(RunContext& ctx);
inline constexpr const char* kNothingHoldsTheWall =
    "nothing holds the wall (no p-y curve, spring, support, tie-back or specified point acts at its stations);"
    " the wall is not solved";

// Results section of the plot-data file: the full form after full results
// of this problem (which it marks as written), the short form after a
// failure message or without results.
void writePlotResults(TextFile& plot, ResultsKept& kept, const ControlRecord& control,
                      const std::vector<TieBack>& tieBacks, int failureFlag, int leadValue);

}  // namespace quendo
