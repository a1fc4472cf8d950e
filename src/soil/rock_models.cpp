// The rock and weak rock layer loops. Both write their own blocks and points:
// no active-pressure offset, no multiplier line; the rock has no side
// headings either.
#include <string>

#include "core/errors.hpp"
#include "report/message_text.hpp"
#include "soil/rock.hpp"
#include "soil/soil_models.hpp"

namespace quendo {

namespace {

// A rock without strength has no curve (its second line would divide zero by
// zero); refuse it before any curve of the layer is written.
void requireRockStrength(CurveFrame& f, int L) {
  // Checks every curve depth of the layer before any curve is written, so a bad strength leaves no
  // partial output. The message gives the depth below the wall top, x plus the excavation depth.
  for (int curve = f.first(L); curve <= f.last(L); ++curve) {
    const double x = f.curveDepth(curve);
    const double c = f.strength(x);
    if (c > 0.0) continue;
    throw InputError("SOIL LAYERS: layer " + std::to_string(L) + " below the excavation is rock with strength " +
                     messageNumber(c) + " at depth " + messageNumber(x + f.xexc()) +
                     " below the wall top; a rock layer needs a positive compressive strength");
  }
}

// The report gets y then p for each of the 17 points, while the curve file gets the point number,
// then p before y.
void writeRockSide(CurveFrame& f, bool backfill, const RockSide& s, const RockCurve& c, double depth) {
  static const Format kExcavationBlock{
      "(//17X,'DEPTH-EXCAVATION SIDE',5X,'DIAM',8X,'C',7X/30X,A2,12X,A2,5X,A3,A1,A2,A2,A1,1X/24X,F10.2,5X,F10.3,1P,E10.1/38X,'Y',19X,'P'/38X,A2,15X,A3,A1,A2)"};
  static const Format kBackfillBlock{
      "(//17X,'DEPTH-BACKFILL SIDE  ',5X,'DIAM',8X,'C',7X/30X,A2,12X,A2,5X,A3,A1,A2,A2,A1,1X/24X,F10.2,5X,F10.3,1P,E10.1/38X,'Y',19X,'P'/38X,A2,15X,A3,A1,A2)"};
  static const Format kRow{"(1X,20X,2G20.3)"};
  static const Format kRecord{"(I5,1X,1P,2E10.3)"};
  const UnitLabels& u = f.units();
  const Format& block = backfill ? kBackfillBlock : kExcavationBlock;
  block(f.report(), u.LEN2, u.LEN2, u.FORCE3, u.SLASH, u.LEN2, u.POWER, u.SQUARE, depth, s.width, s.strength, u.LEN2,
        u.FORCE3, u.SLASH, u.LEN2);
  for (int i = 1; i <= kHalfCurvePoints; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    kRow(f.report(), c.points.y[k], c.points.p[k]);
    kRecord(f.curveFile(), i, c.points.p[k], c.points.y[k]);
  }
}

// xr: the depth of the side below the top of the run of rock layers (rock or
// weak rock) that ends with layer L.
double rockDepth(const CurveFrame& f, int L, double depth) {
  // Starts from the depth inside layer L, nudged by 1e-8, and adds the full thickness of each rock
  // or weak rock layer directly above, stopping at the first layer that is neither. With L = 3
  // topped at 10, depth 12, and a 5-thick rock layer 2 over a soil layer 1, xr is about 7.
  double xr = depth + 1.0e-8 - f.layer(L).top;
  for (int j = L - 1; j >= 1; --j) {
    const PyLayer& above = f.layer(j);
    if (!traitsOf(above.type).rock) break;
    xr += above.bottom - above.top;
  }
  return xr;
}

void writeWeakRockSide(CurveFrame& f, const WeakRockSide& s, const WeakRockCurve& c, double depth, double qu,
                       double unitWeight) {
  static const Format kBlock{
      "(//14X,'DEPTH',5X,'DIAM',7X,'Qu',7X,' Eu ',3X,'GAMMA AVG',6X,'E50',7X,'RQD'/16X,A2,7X,A2,4X,3(A3,A1,A2,A2,A1,1X),16X,'%'/10X,F10.2,F10.3,1P,3E10.2,1P,E12.3,0P,F9.3/37X,'Y',19X,'P'/37X,A2,16X,A3,A1,A2)"};
  static const Format kRow{"(21X,2E20.3)"};
  static const Format kRecord{"(I5,2(2X,E10.3))"};
  const UnitLabels& u = f.units();
  kBlock(f.report(), u.FEET2, u.LEN2, u.FORCE3, u.SLASH, u.LEN2, u.POWER, u.SQUARE, u.FORCE3, u.SLASH, u.LEN2, u.POWER,
         u.SQUARE, u.FORCE3, u.SLASH, u.LEN2, u.POWER, u.CUBE, f.reportDepth(depth), s.width, qu,
         s.initialModulus, unitWeight, s.strainFactor, s.rqd, u.LEN2, u.FORCE3, u.SLASH, u.LEN2);
  for (int i = 1; i <= kHalfCurvePoints; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    kRow(f.report(), c.points.y[k], c.points.p[k]);
    kRecord(f.curveFile(), i, c.points.p[k], c.points.y[k]);
  }
}

[[noreturn]] void stopForZeroStrength() {
  static const Format kMessage{
      "(/7X,'--------------------WARNING----------------------'/7X,'THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT'/7X,'DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')"};
  throw RunStopped{StopReason::WeakRockWithoutStrength, "the strength of a weak rock layer is 0 at a curve depth",
                   {messageText(kMessage)}};
}

// The continuous-wall check of the backfill side: the unit weight of the
// soil behind the wall ends at the last input layer.
void checkBackfillExtent(CurveFrame& f, double X) {
  static const Format kWarning{
      "(/29X,'**** WARNING ****'/5X,'THE VALUE OF X =',E9.2,'IS BEYOND THE EXTENT OF/',5X,'THE INPUT CURVE FOR UNIT WEIGHT')"};
  // Returns unless two conditions both hold: the spacing ratio, as the earlier multiplier calls
  // left it, marks a continuous wall (below 1.1), and X lies below the last soil layer. In that
  // case the warning goes to the report before the stop.
  if (!(f.spacingRatio < double(1.1f)) || !(X > f.soilBottom())) return;
  kWarning(f.report(), X);
  throw RunStopped{StopReason::UnitWeightBeyondProfile,
                   "depth " + messageNumber(X) + " lies below the last soil layer"};
}

}  // namespace

void rockModel(CurveFrame& f, int L) {
  // Rock uses one fixed floor for every curve, whereas weak rock sets its floor from the width
  // before each side.
  f.deflectionFloor = double(1.0e-14f);
  requireRockStrength(f, L);
  const double ztFirst = f.layer(1).top;
  for (int curve = f.first(L); curve <= f.last(L); ++curve) {
    const auto [x, X, firstCurve] = f.startCurve(L, curve);
    RockSide s;
    s.width = f.width();
    // Halved, because the rock curve takes c as half the compressive strength.
    s.strength = f.strength(x) / 2.0;
    s.unitWeight = f.averageUnitWeight(x);
    s.pMultiplier = f.pMultiplier(X);
    s.yMultiplier = f.yMultiplier(X);
    // Both sides share the unit weight and the multipliers. Only the residual's overburden depth
    // differs: the backfill side is deeper by the excavation depth.
    const double z0 = x - ztFirst;
    s.depth = z0;
    const RockCurve excavation = rockCurve(s);
    s.depth = z0 + f.xexc();
    const RockCurve backfill = rockCurve(s);
    // All four checks run before the header, so a rejected curve writes nothing.
    f.requireFinite(excavation.points, X);
    f.requireResisting(excavation.points, X);
    f.requireFinite(backfill.points, X);
    f.requireResisting(backfill.points, X);
    // One header record per depth announces the 34 points of both sides as a single list.
    writeList(f.curveFile(), z0 + f.xexc(), 2 * kHalfCurvePoints);
    writeRockSide(f, false, s, excavation, z0);
    writeRockSide(f, true, s, backfill, z0 + f.xexc());
  }
}

void weakRockModel(CurveFrame& f, int L) {
  const PyLayer& layer = f.layer(L);
  for (int curve = f.first(L); curve <= f.last(L); ++curve) {
    const auto [x, X, firstCurve] = f.startCurve(L, curve);

    // Excavation side.
    WeakRockSide s;
    s.width = f.width();
    f.deflectionFloor = 2.0e-5 * s.width;
    // Unlike rock, weak rock takes the full strength as qu; the e50 profile supplies krm and the
    // sixth parameter supplies RQD.
    const double qu = f.strength(x);
    s.rqd = f.sixthParameter(x);
    s.strainFactor = f.e50(x);
    const double unitWeight = f.averageUnitWeight(x);
    // The first PyLayer averages its strength from its top down to x. A deeper layer takes the
    // mean of qu and the strength just inside its top.
    s.meanStrength = L == 1 ? f.averageLayerStrength(1, x) : (f.strength(layer.top + double(1.0e-8f)) + qu) / 2.0;
    // The zero-strength stop is skipped for the first curve of a layer.
    if (!firstCurve && qu < 1.0e-10) stopForZeroStrength();
    s.initialModulus = layer.k;
    s.rockDepth = rockDepth(f, L, x);
    s.pMultiplier = f.pMultiplier(X);
    s.yMultiplier = f.yMultiplier(X);
    const WeakRockCurve excavation = weakRockCurve(s);
    f.requireFinite(excavation.points, X);
    f.requireResisting(excavation.points, X);
    // The pair is opened before the excavation side is written, and the backfill side is opened
    // after it, so these calls must keep that order.
    f.beginCurvePair(X);
    writeWeakRockSide(f, s, excavation, x, qu, unitWeight);

    // Backfill side: the rock depth measured from the wall top.
    f.deflectionFloor = 2.0e-5 * s.width;
    // Checked before the backfill curve is built, so a stop leaves only the excavation side
    // written.
    checkBackfillExtent(f, X);
    s.rockDepth = rockDepth(f, L, X);
    s.pMultiplier = f.pMultiplier(X);
    s.yMultiplier = f.yMultiplier(X);
    // Only the rock depth and the multipliers are recomputed. Strength, RQD, krm, mean strength
    // and the initial modulus carry over from the excavation side.
    const WeakRockCurve backfill = weakRockCurve(s);
    f.requireFinite(backfill.points, X);
    f.requireResisting(backfill.points, X);
    f.beginBackfillSide();
    writeWeakRockSide(f, s, backfill, X, qu, unitWeight);
  }
}

}  // namespace quendo
