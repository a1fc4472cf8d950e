/*
 * Lays out the generated curve depths and implements the frame that the soil models write through.
 * layoutCurves fixes five depths per PyLayer and the first and last curve of each layer. A
 * CurveFrame built on that layout gives the models the profile lookups, multipliers and layer
 * sums. Its writers keep the order of each side's output: the pair head and the side titles, then
 * for each point a report row and a curve-file record, with the multiplier line after row 17.
 */
#include "soil/curve_frame.hpp"

#include <cmath>
#include <string>

#include "core/errors.hpp"
#include "soil/profiles.hpp"

namespace quendo {

CurveLayout layoutCurves(const std::vector<PyLayer>& layers, UnitSystem units) {
  CurveLayout out;
  out.layers = static_cast<int>(layers.size());
  out.curves = kCurvesPerLayer * out.layers;
  // The inset is the single-precision 0.01 or 0.1 widened to double, so it differs slightly from
  // the exact decimal, and the edge depths carry that difference.
  const double delta = units == UnitSystem::SI ? double(0.01f) : double(0.1f);
  int k = 0;
  for (const PyLayer& layer : layers) {
    const double d = layer.bottom - layer.top;
    // Example: a layer from 0 to 10 in English units gives the depths 0.1, 2.5, 5, 7.5 and 9.9.
    for (const double depth : {layer.top + delta, layer.top + d / 4.0, layer.top + d / 2.0,
                               layer.top + 3.0 * d / 4.0, layer.bottom - delta}) {
      // The pre-increment fills index 1 first, which keeps the array 1-based; index 0 stays 0.
      out.depth[static_cast<std::size_t>(++k)] = depth;
    }
  }
  if (out.layers == 0) return out;

  // Curve 1 opens the first layer whose bottom lies below it; every later
  // curve stays in the current layer while the layer reaches down to it, and
  // otherwise opens the next layer that does, closing the layers passed.
  auto bottom = [&](int L) { return layers[static_cast<std::size_t>(L - 1)].bottom; };
  auto first = [&](int L) -> int& { return out.first[static_cast<std::size_t>(L)]; };
  auto last = [&](int L) -> int& { return out.last[static_cast<std::size_t>(L)]; };
  // The last layer closes with the final curve by default; the tail loops below set it again from
  // the layer the walk reached.
  last(out.layers) = out.curves;
  int L = 1;
  while (L < out.layers && !(bottom(L) > out.depth[1])) first(L++) = 0;
  first(L) = 1;
  for (int c = 2; c <= out.curves; ++c) {
    const double depth = out.depth[static_cast<std::size_t>(c)];
    // Example: with layers 0–10 and 10–20, curves 2 to 5 (down to 9.9) stay in layer 1. Curve 6 at
    // 10.1 closes layer 1 with last = 5 and opens layer 2 with first = 6.
    if (bottom(L) >= depth) continue;
    while (L < out.layers) {
      last(L) = c - 1;
      ++L;
      if (bottom(L) >= depth) {
        first(L) = c;
        break;
      }
      // A layer passed over holds no curve. The next turn of the loop sets its last to c - 1, the
      // same as the layer before it.
      first(L) = 0;
    }
  }
  // The layers below the one reached hold no curve. From the reached layer down, last is the final
  // curve.
  for (int j = L + 1; j <= out.layers; ++j) first(j) = 0;
  for (int j = L; j <= out.layers; ++j) last(j) = out.curves;
  return out;
}

CurveFrame::CurveFrame(RunContext& ctx, TextFile& curveFile, const CurveLayout& layout)
    : ctx_(ctx),
      soil_(ctx.soil),
      profiles_(ctx.soil.profiles),
      units_(ctx.units),
      report_(ctx.report),
      curveFile_(curveFile),
      layout_(layout),
      unitSystem_(ctx.control.unitSystem()),
      h_(ctx.geo.h),
      multipliers_{&ctx.reduction, ctx.soil.wall.wa, ctx.soil.wall.wp, ctx.soil.wall.xexc} {}

// The slope is given in degrees; dividing by 57.2958, the degrees per radian as a float, gives
// radians.
double CurveFrame::excavationSlope() const { return soil_.wall.eslope / double(57.2958f); }

double CurveFrame::layerSumAbove(int L) const {
  double sum = 0.0;
  // For L = 1 the loop is empty and the sum is 0.
  for (int j = 1; j < L; ++j) sum += layerSum_[static_cast<std::size_t>(j)];
  return sum;
}

double CurveFrame::strength(double x) const { return strengthAt(profiles_, x); }
double CurveFrame::e50(double x) const { return e50At(profiles_, x); }
double CurveFrame::frictionAngle(double x) const { return frictionAngleAt(profiles_, x); }
double CurveFrame::sixthParameter(double x) const { return sixthParameterAt(profiles_, x); }
double CurveFrame::averageUnitWeight(double x) const { return quendo::averageUnitWeight(profiles_, x); }
double CurveFrame::averageLayerStrength(int L, double x) { return quendo::averageLayerStrength(profiles_, L, x, report_); }
double CurveFrame::backfillVerticalStress(double X) {
  return quendo::backfillVerticalStress(soil_, unitSystem_, X, report_);
}

double CurveFrame::activePressurePerElement(double X, double ratio) const {
  // Dividing by the spacing ratio shares the table pressure among the elements.
  return activePressureAt(ctx_.work, ctx_.pressureRows, X, h_) / ratio;
}

void CurveFrame::beginCurvePair(double X) {
  static const Format kExcavationSide{"(//9X,'AT THE EXCAVATION SIDE')"};
  // The head announces 34 points, both 17-point sides of the pair, which the read-back expects as
  // one block.
  writeList(curveFile_, X, 2 * kHalfCurvePoints);
  kExcavationSide(report_);
}

void CurveFrame::beginBackfillSide() {
  static const Format kBackfillSide{"(//9X,'AT THE BACKFILL SIDE')"};
  kBackfillSide(report_);
}

void CurveFrame::writeMultiplierLine(double X) {
  static const Format kMultipliers{"(/21X,' P-Multiplier = ',1P,E10.3,' Y-Multiplier = ',1P,E10.3)"};
  const double pm = pMultiplier(X);
  kMultipliers(report_, pm, yMultiplier(X));
}

namespace {

// "soil type 4" for the messages of the layer being generated ("soil type 0"
// outside the layers).
std::string frameSoilTypeLabel(const CurveFrame& f) {
  const bool inside = f.currentLayer >= 1 && f.currentLayer <= f.layerCount();
  return "soil type " + std::to_string(inside ? soilTypeCode(f.layer(f.currentLayer).type) : 0);
}

}  // namespace

void CurveFrame::requireFinite(const HalfCurve& points, double X) const {
  for (int i = 0; i < kHalfCurvePoints; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (std::isfinite(points.y[k]) && std::isfinite(points.p[k])) continue;
    throw InputError("p-y curve at depth " + messageNumber(X) + " below the wall top (layer " +
                     std::to_string(currentLayer) + " of the soil below the excavation, " + frameSoilTypeLabel(*this) +
                     "): point " + std::to_string(i + 1) +
                     " is not a finite number; check the layer's strength, friction angle, unit weight, e50 and"
                     " modulus k, and the wall widths");
  }
}

void CurveFrame::requireResisting(const HalfCurve& points, double X) const {
  for (int i = 0; i < kHalfCurvePoints; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Each side's half curve gives the resistance p >= 0 of the soil to a
    // deflection y >= 0 towards it; a point with either sign reversed would
    // let the soil push the wall along its deflection.
    if (points.y[k] >= 0.0 && points.p[k] >= 0.0) continue;
    throw InputError("p-y curve at depth " + messageNumber(X) + " below the wall top (layer " +
                     std::to_string(currentLayer) + " of the soil below the excavation, " + frameSoilTypeLabel(*this) +
                     "): point " + std::to_string(i + 1) + " has p = " +
                     messageNumber(points.p[k]) + " at y = " + messageNumber(points.y[k]) +
                     ", a resistance that does not oppose the deflection; check the signs of the layer's strength,"
                     " e50, modulus k and rock quality, and of the p-y modification factors");
  }
}

void CurveFrame::writeSide(WallSide side, double X, double pa, const HalfCurve& raw, const Format& row,
                           const Format& record, const PointHook& after) {
  // The active pressure pa is subtracted on the excavation side and added on the backfill side, so
  // the written p is the net force on the wall.
  const double offset = side == WallSide::Excavation ? -pa : pa;
  HalfCurve resistance;
  HalfCurve out;
  for (std::size_t i = 0; i < kHalfCurvePoints; ++i) {
    // pMultiplier is called for every point, and it may update spacingRatio as it evaluates the
    // group factor.
    resistance.p[i] = raw.p[i] * pMultiplier(X);
    out.p[i] = resistance.p[i] + offset;
    out.y[i] = resistance.y[i] = raw.y[i] * yMultiplier(X);
  }
  // Both checks run before the first row, so a failing side leaves nothing of itself in the report
  // or the curve file.
  requireFinite(out, X);
  // The active pressure shifts the curve; the soil's own part must resist.
  requireResisting(resistance, X);
  for (int i = 1; i <= kHalfCurvePoints; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    row(report_, out.y[k], out.p[k]);
    // The multiplier line comes between row 17 and record 17, so in the report it sits right under
    // the last row.
    if (i == kHalfCurvePoints) writeMultiplierLine(X);
    record(curveFile_, i, out.p[k], out.y[k]);
    if (after) after(i, out.y[k], out.p[k]);
  }
}

CurveFrame::CurveStart CurveFrame::startCurve(int L, int k) {
  const bool isFirst = k == first(L);
  // The layer's first curve starts its sum S(L) again from 0, before the model adds to it.
  if (isFirst) layerSum(L) = 0.0;
  const double x = curveDepth(k);
  // Adding the excavation depth turns a depth below the excavation into one below the wall top.
  return {x, x + xexc(), isFirst};
}

}  // namespace quendo
