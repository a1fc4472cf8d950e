#pragma once
// What the nonlinear iteration tells whoever watches it. The iteration
// reports each pass to a monitor; the monitor file of the run is one monitor,
// a test or a host can supply another and read the numbers directly.
#include "core/station_column.hpp"
#include "core/textfile.hpp"

namespace quendo {

// Convergence measures of one solve of the wall equations.
struct SolveMeasures {
  int overAllowable = 0;   // stations 0..N beyond the allowable deflection
  int notClosed = 0;       // stations 0..N whose change exceeds the tolerance
  double largestChange = 0.0;
};

class IterationMonitor {
 public:
  virtual ~IterationMonitor() = default;
  // Once per problem, before the first solve. A limit of 0 asks for a single
  // solve that is not monitored.
  virtual void start(int maxIterations) = 0;
  // After the solve of pass `iteration` (from 1), with the deflections it
  // gave (stations -3..N+3). Not called when the limit is 0.
  virtual void passSolved(int iteration, const SolveMeasures& measures,
                          const StationColumn<double>& deflections) = 0;
};

// The monitor file: a heading, then one line per pass with the deflections of
// stations 1 to 4 (headed NODE 0 to NODE 3).
class MonitorFileLog final : public IterationMonitor {
 public:
  explicit MonitorFileLog(TextFile& file) : file_(file) {}
  void start(int maxIterations) override;
  void passSolved(int iteration, const SolveMeasures& measures,
                  const StationColumn<double>& deflections) override;

 private:
  TextFile& file_;
};

}  // namespace quendo
