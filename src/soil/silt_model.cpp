// The silt layer loop: properties from the profiles at each curve depth, the
// layering through the equivalent depth, the report blocks and the
// curve-file records (three significant digits) of both sides.
#include <string>

#include "core/errors.hpp"
#include "soil/backfill_side.hpp"
#include "soil/silt.hpp"
#include "soil/soil_models.hpp"

namespace quendo {

namespace {

void writeSiltSide(CurveFrame& f, const SiltSide& s, const SiltCurve& c, double X, double pa) {
  // A and B are printed at their true values (no scale factor on their F fields).
  static const Format kBlock{
      "(//5X,'DEPTH',6X,'DIAM',6X,'PHI',2X,'GAMMA AVG',8X,'A',9X,'B',5X,'Puc',7X,'Pu\xED'/7X,A2,8X,A2,12X,A3,A1,A2,A2,A1/2F10.2,F10.1,1P,E10.3,0P,2F10.2,1P,2E10.3//37X,'Y',19X,'P'/37X,A2,16X,A3,A1,A2)"};
  static const Format kRow{"(21X,2E20.3)"};
  static const Format kRecord{"(I5,2(2X,E10.3))"};
  const UnitLabels& u = f.units();
  const double degrees = s.friction * 180.0 / 3.141592653589793;
  kBlock(f.report(), u.FEET2, u.LEN2, u.FORCE3, u.SLASH, u.LEN2, u.POWER, u.CUBE, f.reportDepth(s.z0), s.width, degrees,
         s.unitWeight, c.factorA, c.factorB, c.cohesive, c.frictional, u.LEN2, u.FORCE3, u.SLASH, u.LEN2);
  f.writeSide(s.backfill ? WallSide::Backfill : WallSide::Excavation, X, pa, c.points, kRow, kRecord);
}

}  // namespace

void siltModel(CurveFrame& f, int L) {
  f.deflectionFloor = 1.0e-14;
  const double ztFirst = f.layer(1).top;
  const double zt = f.layer(L).top;
  double previousUltimate = 0.0, previousDepth = 0.0;
  for (int curve = f.first(L); curve <= f.last(L); ++curve) {
    const auto [x, X, firstCurve] = f.startCurve(L, curve);

    SiltSide s;
    s.loading = f.loadingFlag();
    s.width = f.width();
    s.modulus = f.layer(L).k;
    s.slope = f.excavationSlope();
    s.referenceWidth = f.referenceWidth();

    // Excavation side: the properties at the curve depth serve both sides.
    s.spacingRatio = f.spacingRatio;
    s.friction = f.frictionAngle(x);
    s.strength = f.strength(x);
    s.unitWeight = f.averageUnitWeight(x);
    if (!siltSlopeIsValid(s.friction, s.slope)) {
      throw InputError("SOIL LAYERS: layer " + std::to_string(L) +
                       " below the excavation is silt with a friction angle below the slope of the excavation"
                       " ground; the active and passive coefficients of a slope steeper than the friction angle"
                       " do not exist");
    }
    s.z0 = x - ztFirst;
    if (L > 1 && firstCurve) f.equivalentDepth(L) = siltEquivalentDepth(s, f.layerSumAbove(L));
    s.z = L == 1 ? s.z0 : x - zt + f.equivalentDepth(L);
    SiltCurve c = siltCurve(s);
    double pa = siltActiveOffset(f.activePressurePerElement(X, s.spacingRatio), s.strength, c.activeCoefficient,
                                 s.width);
    // The layer sum grows with the excavation-side resistance only; the last
    // curve adds the strip down to the layer bottom.
    if (!firstCurve) f.layerSum(L) += 0.5 * (previousUltimate + c.ultimate) * (x - previousDepth);
    if (curve == f.last(L)) f.layerSum(L) += (f.layer(L).bottom - x) * c.ultimate;
    previousUltimate = c.ultimate;
    f.beginCurvePair(X);
    writeSiltSide(f, s, c, X, pa);

    turnToBackfillSide(f, s, L, X);
    c = siltCurve(s);
    pa = siltActiveOffset(f.activePressurePerElement(X, s.spacingRatio), s.strength, c.activeCoefficient, s.width);
    f.beginBackfillSide();
    writeSiltSide(f, s, c, X, pa);
    previousDepth = x;
  }
}

}  // namespace quendo
