#pragma once
#include "core/run_context.hpp"

namespace quendo {

// User-specified p-y curves of the control record's count. On the direct
// path (p-y option below 2): echo, plot-data records and the curve table,
// also the p-y option 0 record with no curves. On the generation path (p-y
// option 2): echo, and the curves kept in `userCurves` for the curve file.
void readUserCurves(InputChannel io, TextFile& plot, const ControlRecord& control, const Geometry& geo,
                    CurveTable& curves, std::vector<FileCurve>& userCurves);

}  // namespace quendo
