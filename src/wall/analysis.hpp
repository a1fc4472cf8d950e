#pragma once
// The wall analysis of one problem: flexural rigidity at the stations, the
// nonlinear iteration around the difference equations and their solver, and
// the results.
#include "core/run_context.hpp"

namespace quendo {

struct SolveMeasures {
  int overAllowable = 0;   // stations 0..N beyond the allowable deflection
  int notClosed = 0;       // stations 0..N whose change exceeds the tolerance
  double largestChange = 0.0;
  // Stations -1..N+1 whose pivot was zero without a station code that fixes
  // their deflection: the equations leave them at zero, which is no solution
  // but a wall that nothing holds there.
  int zeroPivots = 0;
  int firstZeroPivot = 0;  // the lowest such station
};

struct IterationOutcome {
  int iterations = 0;      // number printed in the results
  int overAllowable = 0;
  int notClosed = 0;
  int zeroPivots = 0;      // of the last solve, see SolveMeasures
  int firstZeroPivot = 0;
};

// Sizes the wall working columns for the problem's N (once per problem).
void prepareWall(RunContext& ctx);
// Non-zero station-table data beyond the toe ends the problem.
void checkEndOfTable(RunContext& ctx);
void updateFlexuralRigidity(RunContext& ctx);
SolveMeasures solveWallEquations(RunContext& ctx);
void applySoilSprings(RunContext& ctx);
IterationOutcome iterateToClosure(RunContext& ctx);
void writeResults(RunContext& ctx, const IterationOutcome& outcome);

// Results section of the plot-data file: the full form after full results,
// the short form after a failure message.
void writePlotResults(RunContext& ctx, int leadValue);

}  // namespace quendo
