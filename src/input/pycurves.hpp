#pragma once
#include "core/run_context.hpp"

namespace quendo {

// User-specified p-y curves on the direct path (p-y option below 2): echo,
// plot-data records and the curve table. Also the p-y option 0 record with no
// curves.
void readUserCurves(RunContext& ctx);

}  // namespace quendo
