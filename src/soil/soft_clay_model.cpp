// The soft clay layer loop: properties from the profiles at each curve
// depth, the layering through the equivalent depth, the report blocks and
// the curve-file records of both sides.
#include <cmath>

#include "soil/soft_clay.hpp"
#include "soil/soil_models.hpp"

namespace quendo {

namespace {

void writeParameterBlock(CurveFrame& f, const SoftClayInput& in) {
  static const Format kHeading{
      "(/9X,'DEPTH BELOW GS',7X,'DIAM',8X,'C',7X,'GAMMA AVG',6X,'E50'/15X,A2,13X,A2,5X,A3,A1,A2,A2,A1,2X,A3,A1,A2,A2,A1)"};
  static const Format kValues{"(8X,F10.2,6X,F10.3,1X,1P,E11.4,1X,1P,E11.4,1X,1P,E12.4)"};
  static const Format kPointHeading{"(/37X,'Y,',A2,13X,'P,',A3,A1,A2)"};
  const UnitLabels& u = f.units();
  kHeading(f.report(), u.FEET2, u.LEN2, u.FORCE3, u.SLASH, u.LEN2, u.POWER, u.SQUARE, u.FORCE3, u.SLASH, u.LEN2,
           u.POWER, u.CUBE);
  kValues(f.report(), f.reportDepth(in.z0), in.b, in.c, in.gammaAvg, in.e50);
  kPointHeading(f.report(), u.LEN2, u.FORCE3, u.SLASH, u.LEN2);
}

void writeSoftClaySide(CurveFrame& f, const SoftClayInput& in, const SoftClayCurve& curve, double X, double pa) {
  static const Format kRow{"(21X,1P,2E20.5)"};
  static const Format kRecord{"(I5,2(1X,1P,E10.3))"};
  static const Format kFloorWarning{
      "(/29X,'**** WARNING ****'/5X,'DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM'/5X,'USED A SOIL MODULUS OF ',G12.4)"};
  writeParameterBlock(f, in);
  // A tabulated point (other than the origin) below the floor lies on the
  // straight line through the origin with the secant slope k0.
  const double floor = f.deflectionFloor;
  f.writeSide(in.side, X, pa, curve.points, kRow, kRecord, [&](int point, double y, double) {
    if (point > 1 && y < floor) {
      kFloorWarning(f.report(), curve.k0);
      f.note("A soft clay curve has a deflection below 1.0E-14; a straight line with its initial modulus stands for it there.");
    }
  });
}

}  // namespace

void softClayModel(CurveFrame& f, int L) {
  f.deflectionFloor = double(1.0e-14f);
  const bool isStatic = f.staticLoading();
  // The layering takes every flag but the cyclic 0 as static loading, while
  // the curve shape is static for the flag 1 only.
  const bool staticLayering = f.loadingFlag() != 0;
  const double ztFirst = f.layer(1).top;
  const double zt = f.layer(L).top;
  double previousDepth = 0.0;
  for (int k = f.first(L); k <= f.last(L); ++k) {
    const auto [x, X, firstCurve] = f.startCurve(L, k);

    SoftClayInput in;
    in.staticLoading = isStatic;
    in.b = f.width();
    in.b0 = f.referenceWidth();
    in.slope = f.excavationSlope();
    in.floor = f.deflectionFloor;

    // Excavation side: the properties at the curve depth serve both sides.
    in.side = WallSide::Excavation;
    in.spacingRatio = f.spacingRatio;
    in.c = f.strength(x);
    in.gammaAvg = f.averageUnitWeight(x);
    in.e50 = f.e50(x);
    double pa = softClayOffset(f.activePressurePerElement(X, in.spacingRatio), in.c, in.b);
    if (L > 1 && firstCurve) {
      f.equivalentDepth(L) = softClayEquivalentDepth(f.layerSumAbove(L), in.b, in.c, in.gammaAvg, staticLayering);
    }
    in.z0 = x - ztFirst;
    in.z = L == 1 ? in.z0 : x - zt + f.equivalentDepth(L);
    const SoftClayCurve excavation = softClayCurve(in);
    if (!firstCurve) {
      const double dx = x - previousDepth;
      if (staticLayering) {
        f.layerSum(L) += excavation.pu * dx;
      } else {
        f.layerSum(L) += excavation.pc * dx;
        if (in.z < excavation.xr) f.layerSum(L) += excavation.pr * dx;
      }
    }
    f.beginCurvePair(X);
    writeSoftClaySide(f, in, excavation, X, pa);

    // Backfill side: depths from the wall top.
    in.side = WallSide::Backfill;
    in.spacingRatio = f.spacingRatio;
    in.z0 = X - ztFirst;
    in.z = L == 1 ? in.z0 : X - zt + f.equivalentDepth(L);
    if (in.spacingRatio < double(1.1f)) in.sigmaV = f.backfillVerticalStress(X);
    pa = softClayOffset(f.activePressurePerElement(X, in.spacingRatio), in.c, in.b);
    const SoftClayCurve backfill = softClayCurve(in);
    f.beginBackfillSide();
    writeSoftClaySide(f, in, backfill, X, pa);
    previousDepth = x;
  }
}

}  // namespace quendo
