// The sand layer loop: properties from the profiles at each curve depth, the
// layering through the equivalent depth, the report blocks and the
// curve-file records of both sides.
#include "soil/sand.hpp"
#include "soil/soil_models.hpp"

namespace quendo {

namespace {

// Prints one side's parameter block. A separated element (spacing ratio at least 1.1) shows the
// wedge and flow-around resistances pst and psd; a continuous wall shows only the governing ps.
// This is the same threshold sandCurve uses to pick the continuous formula.
void writeParameterBlock(CurveFrame& f, const SandInput& in, const SandCurve& c) {
  static const Format kSeparated{
      "(//11X,'DEPTH BELOW GS',2X,'DIAM',3X,'PHI',2X,'GAMMA AVG',4X,'A',5X,'B',5X,'PCT',7X,'PCD'/17X,A2,9X,A2,9X,A3,A1,A2,A2,A1/10X,F10.2,4X,2F7.2,1P,E9.2,2X,0P,F5.2,1X,F5.2,1P,2E9.2//38X,'Y',19X,'P'/38X,A2,15X,A3,A1,A2)"};
  static const Format kContinuous{
      "(//11X,'DEPTH BELOW GS',2X,'DIAM',3X,'PHI',2X,'GAMMA AVG',4X,'A',5X,'B',5X,'PC '/17X,A2,9X,A2,9X,A3,A1,A2,A2,A1/10X,F10.2,4X,2F7.2,1P,E9.2,2X,0P,F5.2,1X,F5.2,1P,E9.2//38X,'Y',19X,'P'/38X,A2,15X,A3,A1,A2)"};
  const UnitLabels& u = f.units();
  // Degrees use the single-precision pi of the sand curves, so the printed angle matches the angle
  // the coefficients were built from.
  const double degrees = in.phi * 180.0 / double(3.1416f);
  const double depth = f.reportDepth(in.z0);
  if (in.spacingRatio >= double(1.1f)) {
    kSeparated(f.report(), u.FEET2, u.LEN2, u.FORCE3, u.SLASH, u.LEN2, u.POWER, u.CUBE, depth, in.b, degrees,
               in.gammaAvg, c.A, c.B, c.pst, c.psd, u.LEN2, u.FORCE3, u.SLASH, u.LEN2);
  } else {
    kContinuous(f.report(), u.FEET2, u.LEN2, u.FORCE3, u.SLASH, u.LEN2, u.POWER, u.CUBE, depth, in.b, degrees,
                in.gammaAvg, c.A, c.B, c.ps, u.LEN2, u.FORCE3, u.SLASH, u.LEN2);
  }
}

void writeSandSide(CurveFrame& f, const SandInput& in, const SandCurve& c, double X, double pa) {
  static const Format kRow{"(21X,2F20.3)"};
  static const Format kRecord{"(I5,1X,1P,E10.3,1X,1P,E10.3)"};
  writeParameterBlock(f, in, c);
  f.writeSide(in.side, X, pa, c.points, kRow, kRecord);
}

}  // namespace

// Builds each curve of sand layer L as the excavation side, then the backfill side. previousShape
// carries across both sides and across curves, so a curve at depth z <= 0 takes the shape of the
// side computed just before it.
void sandModel(CurveFrame& f, int L) {
  const bool isStatic = f.staticLoading();
  const double ztFirst = f.layer(1).top;
  const double zt = f.layer(L).top;
  SandShape previousShape;
  double previousPu = 0.0, previousDepth = 0.0;
  for (int k = f.first(L); k <= f.last(L); ++k) {
    const auto [x, X, firstCurve] = f.startCurve(L, k);

    SandInput in;
    in.staticLoading = isStatic;
    in.b = f.width();
    in.b0 = f.referenceWidth();
    in.k = f.layer(L).k;
    in.slope = f.excavationSlope();

    // Excavation side: the properties at the curve depth serve both sides.
    in.side = WallSide::Excavation;
    in.spacingRatio = f.spacingRatio;
    in.phi = f.frictionAngle(x);
    in.gammaAvg = f.averageUnitWeight(x);
    double pa = sandOffset(f.activePressurePerElement(X, in.spacingRatio));
    in.d = x;
    in.z0 = x - ztFirst;
    // Only the first curve of a layer below the top one sets the equivalent depth; the later
    // curves of the layer, and both sides, reuse it.
    if (L > 1 && firstCurve) {
      const double tableWidth = in.spacingRatio < double(1.1f) ? in.b0 : in.b;
      f.equivalentDepth(L) =
          sandEquivalentDepth(f.layerSumAbove(L), in.b, tableWidth, in.phi, in.gammaAvg, in.z0, isStatic);
    }
    // Example: x = 12, layer top zt = 10 and an equivalent depth of 3 give z = 2 + 3 = 5.
    in.z = L == 1 ? in.z0 : x - zt + f.equivalentDepth(L);
    in.previous = previousShape;
    const SandCurve excavation = sandCurve(in);
    previousShape = excavation.shape;
    // The layer sum grows with the excavation-side resistance only.
    if (!firstCurve) f.layerSum(L) += 0.5 * (previousPu + excavation.pu) * (x - previousDepth);
    if (k == f.last(L)) f.layerSum(L) += (f.layer(L).bottom - x) * excavation.pu;
    previousPu = excavation.pu;
    f.beginCurvePair(X);
    writeSandSide(f, in, excavation, X, pa);

    // Backfill side: depths from the wall top.
    in.side = WallSide::Backfill;
    in.spacingRatio = f.spacingRatio;
    in.d = X;
    in.z0 = X - ztFirst;
    in.z = L == 1 ? in.z0 : X - zt + f.equivalentDepth(L);
    // sigmaV stays 0 for separated elements because in is built fresh for each curve; only the
    // continuous backfill formula reads it.
    if (in.spacingRatio < double(1.1f)) in.sigmaV = f.backfillVerticalStress(X);
    pa = sandOffset(f.activePressurePerElement(X, in.spacingRatio));
    in.previous = previousShape;
    const SandCurve backfill = sandCurve(in);
    previousShape = backfill.shape;
    f.beginBackfillSide();
    writeSandSide(f, in, backfill, X, pa);
    // The excavation-side x, which is the depth the next trapezoid measures from.
    previousDepth = x;
  }
}

}  // namespace quendo
