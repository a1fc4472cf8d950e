/*
 * Writes the iteration monitor file. start writes a heading before the first pass, or only a short
 * blank line when the limit is 0. Each passSolved call then adds one row with the pass number, the
 * stations not closed, the largest change and four deflections.
 */
#include "wall/monitor.hpp"

#include "report/format.hpp"

namespace quendo {

void MonitorFileLog::start(int maxIterations) {
  static const Format kHeading{
      "(//'     ITERATION MONITORING'/'     --------------------'//'    ITER     NODES      MAX. CHANGE     DEF.  ','      DEF.        DEF.        DEF. '/'            EXC. TOL.    DEFLECTION    NODE 0 ','     NODE 1      NODE 2      NODE 3'/'    ----    ---------   -----------    ------ ','     ------      ------      ------')"};
  static const Format kNoMonitoring{"(/'                    ')"};
  if (maxIterations != 0) {
    kHeading(file_);
  } else {
    kNoMonitoring(file_);
  }
}

void MonitorFileLog::passSolved(int iteration, const SolveMeasures& measures,
                                const StationColumn<double>& deflections) {
  // The five E12.3 fields take the largest change followed by the four deflections.
  static const Format kLine{"(3X,I4,6X,I4,6X,1P,5E12.3)"};
  const StationColumn<double>& w = deflections;
  kLine(file_, iteration, measures.notClosed, measures.largestChange, w[1], w[2], w[3], w[4]);
}

}  // namespace quendo
