#pragma once
// The p-y modification factors of a curve at a depth X below the wall top:
// the reduction table for closely spaced wall elements and the group factor
// of separated elements.
#include "core/structure_state.hpp"

namespace quendo {

// Factor of one column of the reduction table at X: 1 above the first row
// and below the last; the lower row of a step where X hits the step depth;
// linear between rows otherwise.
double reductionFactor(const ReductionTable& table, double X, double ReductionRow::*column);

// Group factor of wall elements at the spacing ratio r = WA / WP: reduced
// for 1.1 <= r < 3.1 at and below the excavation level, 1 otherwise.
double groupFactor(double ratio, double X, double xexc);

// The multipliers a soil model applies to every point of its curves.
struct CurveMultipliers {
  const ReductionTable* table = nullptr;
  double wa = 0.0, wp = 0.0, xexc = 0.0;

  // Where the group factor is evaluated (no reduction table, or its option
  // 1) it also sets `spacingRatio`, the ratio R that the soil models share,
  // to the plain WA / WP: the models read it at the start of each side of a
  // curve, so a multiplier taken for one side changes the next.
  double pMultiplier(double X, double& spacingRatio) const;
  double yMultiplier(double X) const;
};

}  // namespace quendo
