// The stiff clay layer loops: properties from the profiles at each curve
// depth, the layer sums, the report blocks and the curve-file records of both
// sides.
#include <string>

#include "core/errors.hpp"
#include "soil/backfill_side.hpp"
#include "soil/soft_clay.hpp"
#include "soil/soil_models.hpp"
#include "soil/stiff_clay.hpp"

namespace quendo {

namespace {

// One record format serves the curve-file lines of both stiff clay models and both sides; it is
// built once, on first use.
const Format& clayRecord() {
  static const Format kRecord{"(I5,1X,1P,E10.3,1X,1P,E10.3)"};
  return kRecord;
}

// Only the values that stay the same at every curve depth of the problem are filled here: loading
// flag, width, slope and reference width. The callers set the depth and the profile values for
// each curve.
StiffClaySide sideValues(CurveFrame& f) {
  StiffClaySide s;
  s.loading = f.loadingFlag();
  s.width = f.width();
  s.slope = f.excavationSlope();
  s.referenceWidth = f.referenceWidth();
  return s;
}

// Writes the parameter block to the report first. The side passed to writeSide comes from
// s.backfill, so the caller must set that flag before writing each side.
void writeWetSide(CurveFrame& f, const StiffClaySide& s, const StiffClayWetCurve& c, double X, double pa) {
  static const Format kBlock{
      "(//9X,'DEPTH BELOW GS',6X,'DIAM',8X,'C',9X,'CAVG',4X,'GAMMA AVG',6X,'E50'/15X,A2,13X,A2,5X,2(A3,A1,2A2,A1,2X),A3,A1,2A2,A1/9X,F10.2,5X,F10.3,3(1X,1P,E10.2),1P,E12.4)"};
  static const Format kRow{"(21X,2F20.3)"};
  const UnitLabels& u = f.units();
  kBlock(f.report(), u.FEET2, u.LEN2, u.FORCE3, u.SLASH, u.LEN2, u.POWER, u.SQUARE, u.FORCE3, u.SLASH, u.LEN2, u.POWER,
         u.SQUARE, u.FORCE3, u.SLASH, u.LEN2, u.POWER, u.CUBE, f.reportDepth(s.z0), s.width, s.strength,
         s.averageStrength, s.unitWeight, s.e50);
  f.writeSide(s.backfill ? WallSide::Backfill : WallSide::Excavation, X, pa, c.points, kRow, clayRecord());
}

void writeDrySide(CurveFrame& f, const StiffClaySide& s, const StiffClayDryCurve& c, double X, double pa) {
  static const Format kBlock{
      "(//10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X,'CAVG',4X,'GAMMA AVG',5X,'E50'/16X,A2,12X,A2,5X,3(A3,A1,A2,A2,A1,1X)/10X,F10.2,5X,F10.3,1P,3E10.2,1P,E12.4/38X,'Y',19X,'P'/38X,A2,15X,A3,A1,A2)"};
  static const Format kRow{"(1X,20X,2F20.5)"};
  const UnitLabels& u = f.units();
  kBlock(f.report(), u.FEET2, u.LEN2, u.FORCE3, u.SLASH, u.LEN2, u.POWER, u.SQUARE, u.FORCE3, u.SLASH, u.LEN2, u.POWER,
         u.SQUARE, u.FORCE3, u.SLASH, u.LEN2, u.POWER, u.CUBE, f.reportDepth(s.z0), s.width, s.strength,
         s.averageStrength, s.unitWeight, s.e50, u.LEN2, u.FORCE3, u.SLASH, u.LEN2);
  f.writeSide(s.backfill ? WallSide::Backfill : WallSide::Excavation, X, pa, c.points, kRow, clayRecord());
}

}  // namespace

void stiffClayWithWaterModel(CurveFrame& f, int L) {
  const double ztFirst = f.layer(1).top;
  const double k = f.layer(L).k;
  LayerStrengthAverage average;
  double residual = 0.0;  // F: kept from curve to curve for a loading flag other than 0 and 1
  double firstUltimate = 0.0, previousDepth = 0.0;
  for (int curve = f.first(L); curve <= f.last(L); ++curve) {
    const auto [x, X, firstCurve] = f.startCurve(L, curve);

    // Excavation side: the properties at the curve depth serve both sides.
    StiffClaySide s = sideValues(f);
    s.spacingRatio = f.spacingRatio;
    s.strength = f.strength(x);
    s.unitWeight = f.averageUnitWeight(x);
    s.e50 = f.e50(x);
    // The average must advance exactly once per curve depth, and only at the excavation depth x.
    // `start` resets the trapezoid sum on a layer's first curve; the backfill side then reuses the
    // value returned here.
    const double layerAverage = firstCurve ? average.start(x, s.strength) : average.next(x, s.strength);
    // The first layer starts at the excavation level: its average runs from there.
    s.averageStrength = L == 1 ? f.averageLayerStrength(1, x) : layerAverage;
    s.z0 = s.z = x - ztFirst;
    double pa = softClayOffset(f.activePressurePerElement(X, s.spacingRatio), s.strength, s.width);
    const StiffClayWetCurve excavation = stiffClayWetCurve(s, k);
    // The backfill call further down overwrites `residual`. For flags 0 and 1 this does not
    // matter, because each call recomputes the value from that side's own factors.
    residual = residualFactor(s.loading, excavation.staticFactor, excavation.cyclicFactor, residual);
    if (firstCurve) {
      firstUltimate = excavation.ultimate;
    } else {
      // The trapezoid always uses the first curve's ultimate, not the previous curve's. For
      // example, firstUltimate 10, ultimate 14, F 0.5 and a step of 2 add 0.5·24·0.5·2 = 12.
      f.layerSum(L) += 0.5 * (firstUltimate + excavation.ultimate) * residual * (x - previousDepth);
    }
    f.beginCurvePair(X);
    writeWetSide(f, s, excavation, X, pa);

    // Backfill side: depths from the wall top, the same layer average.
    turnToBackfillSide(f, s, L, X);
    // On layer 1 the excavation side used the average from the excavation level. The backfill side
    // always takes the layer's own trapezoid average instead.
    s.averageStrength = layerAverage;
    pa = softClayOffset(f.activePressurePerElement(X, s.spacingRatio), s.strength, s.width);
    const StiffClayWetCurve backfill = stiffClayWetCurve(s, k);
    residual = residualFactor(s.loading, backfill.staticFactor, backfill.cyclicFactor, residual);
    f.beginBackfillSide();
    writeWetSide(f, s, backfill, X, pa);
    previousDepth = x;
  }
}

void stiffClayWithoutWaterModel(CurveFrame& f, int L) {
  const double ztFirst = f.layer(1).top;
  const double zt = f.layer(L).top;
  if (f.loadingFlag() == 0 && f.cycles() < 1.0) {
    // The cyclic stretch 1 + 0.6 log10 N of the deflections turns negative
    // for small N: fewer than one cycle is not a cyclic load.
    throw InputError("SOIL LAYERS: layer " + std::to_string(L) +
                     " below the excavation is stiff clay without free water under cyclic loading with " +
                     messageNumber(f.cycles()) + " cycles; expected at least 1 cycle");
  }
  // Unlike the free-water model, the layer sum here is a trapezoid between each pair of
  // neighbouring curves.
  double previousUltimate = 0.0, previousDepth = 0.0;
  for (int curve = f.first(L); curve <= f.last(L); ++curve) {
    const auto [x, X, firstCurve] = f.startCurve(L, curve);
    // This is written into the frame, so under static loading the stored cycle count stays 1 for
    // all later curves and layers.
    if (f.loadingFlag() == 1) f.cycles() = 1.0;

    StiffClaySide s = sideValues(f);
    s.cycles = f.cycles();
    s.spacingRatio = f.spacingRatio;
    s.strength = f.strength(x);
    s.averageStrength = f.averageLayerStrength(L, x);
    s.unitWeight = f.averageUnitWeight(x);
    s.e50 = f.e50(x);
    // The equivalent depth is set once per layer, on its first curve, and later curves reuse it.
    // Layering is always treated as static here, whatever the loading flag.
    if (L > 1 && firstCurve) {
      f.equivalentDepth(L) =
          softClayEquivalentDepth(f.layerSumAbove(L), s.width, s.strength, s.unitWeight, /*staticLoading=*/true);
    }
    s.z0 = x - ztFirst;
    // For layers below the first, the depth is the depth into the layer plus the equivalent depth.
    // For example, x 12, layer top 10 and equivalent depth 3 give z = 5.
    s.z = L == 1 ? s.z0 : x - zt + f.equivalentDepth(L);
    // Example: an active pressure per element of 50 with c 10 and b 2 leaves an offset of 50 − 40
    // = 10.
    double pa = softClayOffset(f.activePressurePerElement(X, s.spacingRatio), s.strength, s.width);
    const StiffClayDryCurve excavation = stiffClayDryCurve(s);
    // Only the excavation side's ultimate enters the layer sum; the backfill curve adds nothing to
    // it.
    if (!firstCurve) f.layerSum(L) += 0.5 * (previousUltimate + excavation.ultimate) * (x - previousDepth);
    previousUltimate = excavation.ultimate;
    f.beginCurvePair(X);
    writeDrySide(f, s, excavation, X, pa);

    turnToBackfillSide(f, s, L, X);
    pa = softClayOffset(f.activePressurePerElement(X, s.spacingRatio), s.strength, s.width);
    const StiffClayDryCurve backfill = stiffClayDryCurve(s);
    f.beginBackfillSide();
    writeDrySide(f, s, backfill, X, pa);
    previousDepth = x;
  }
}

}  // namespace quendo
