#pragma once
// The turn of a curve pair from the excavation side to the backfill side,
// shared by the models whose side values carry the same names.
#include "soil/curve_frame.hpp"

namespace quendo {

// On the backfill side the depths are measured from the wall top, the
// spacing ratio is read anew (the multipliers of the excavation side may
// have changed it), and a continuous wall is backed by the vertical stress of
// the retained soil. The soil properties found for the excavation side stay.
template <class Side>
void turnToBackfillSide(CurveFrame& f, Side& s, int L, double X) {
  s.backfill = true;
  s.spacingRatio = f.spacingRatio;
  s.z0 = X - f.layer(1).top;
  s.z = L == 1 ? s.z0 : X - f.layer(L).top + f.equivalentDepth(L);
  if (s.spacingRatio < double(1.1f)) s.backfillStress = f.backfillVerticalStress(X);
}

}  // namespace quendo
