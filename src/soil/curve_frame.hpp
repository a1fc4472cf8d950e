#pragma once
// The frame every soil model works in. Curve generation places five curve
// depths in every PyLayer and hands each layer to the model of its soil type
// (soil_models.hpp). A model receives the CurveFrame and the layer number L
// and writes, for every curve k = first(L)..last(L), one curve pair: the
// excavation side and the backfill side, each 17 points, into the report and
// the curve file. The frame gives it the problem's values, the profile
// lookups, the shared values (deflection floor, spacing ratio, layer sums and
// equivalent depths), the multipliers and the writers that keep the order of
// the output.
#include <array>
#include <functional>
#include <vector>

#include "core/run_context.hpp"
#include "report/format.hpp"
#include "soil/half_curve.hpp"
#include "soil/multipliers.hpp"

namespace quendo {

constexpr int kCurvesPerLayer = 5;
constexpr int kMaxGeneratedCurves = kMaxPyLayers * kCurvesPerLayer;

// The curve depths (below the excavation level) and which PyLayer holds
// which curves. Arrays are 1-based as the curve and layer numbers are.
struct CurveLayout {
  int layers = 0;  // number of PyLayers
  int curves = 0;  // number of generated curve pairs
  std::array<double, kMaxGeneratedCurves + 1> depth{};
  std::array<int, kMaxPyLayers + 1> first{}, last{};  // first = 0: the layer holds no curve; last[0] = 0
};

// Five depths per layer: just below its top and just above its bottom (0.1 in
// or 0.01 m inside) and at its quarter points; then each curve assigned to
// the first layer whose bottom is not above it.
CurveLayout layoutCurves(const std::vector<PyLayer>& layers, UnitSystem units);

class CurveFrame {
 public:
  // Called after each curve-file point record of writeSide with the point
  // number (1..17) and the written deflection and resistance.
  using PointHook = std::function<void(int point, double y, double p)>;

  CurveFrame(RunContext& ctx, TextFile& curveFile, const CurveLayout& layout);

  // ---- The problem -----------------------------------------------------
  UnitSystem unitSystem() const { return unitSystem_; }
  bool staticLoading() const { return soil_.loading == 1; }  // soil header flag 1; anything else is cyclic
  int loadingFlag() const { return soil_.loading; }
  double& cycles() { return soil_.cycles; }  // number of cycles, shared with later layers
  double xexc() const { return soil_.wall.xexc; }  // excavation depth below the wall top
  double h() const { return h_; }
  double width() const { return soil_.wall.wp; }  // b: width for soil resistance
  double earthPressureWidth() const { return soil_.wall.wa; }
  double referenceWidth() const { return oneFoot(unitSystem_); }  // B0
  double excavationSlope() const;  // radians
  const UnitLabels& units() const { return units_; }
  // A depth below the excavation or the wall top as the report prints it:
  // feet in English units.
  double reportDepth(double depth) const { return quendo::reportDepth(unitSystem_, depth); }

  // ---- Layers and curves ---------------------------------------------------
  int layerCount() const { return layout_.layers; }
  const PyLayer& layer(int L) const { return profiles_.layers[static_cast<std::size_t>(L - 1)]; }
  int first(int L) const { return layout_.first[static_cast<std::size_t>(L)]; }
  int last(int L) const { return layout_.last[static_cast<std::size_t>(L)]; }
  double curveDepth(int k) const { return layout_.depth[static_cast<std::size_t>(k)]; }
  // Curve k of layer L begins: its depth x below the excavation, X below the
  // wall top, and whether it is the layer's first, at which the layer sum
  // S(L) starts again from 0.
  struct CurveStart {
    double x, X;
    bool first;
  };
  CurveStart startCurve(int L, int k);

  // S(L): the ultimate resistance layer L contributes to the layering of the
  // layers below it; each model resets it at its first curve and adds to it.
  double& layerSum(int L) { return layerSum_[static_cast<std::size_t>(L)]; }
  double layerSumAbove(int L) const;  // S(1) + ... + S(L-1)
  // XEQ(L): the depth at which the layer's own soil would have accumulated
  // the sum of the layers above; set by the model at its first curve.
  double& equivalentDepth(int L) { return equivalentDepth_[static_cast<std::size_t>(L)]; }

  // ---- Shared values ---------------------------------------------------------
  // Deflection floor: set to 1.0E-14 before the first layer; models that set
  // their own leave it for the models after them.
  double deflectionFloor = 1.0e-14;
  // R: max(1, WA/WP) before the first layer, then the plain WA/WP from the
  // first evaluation of the group factor on. A model reads it at the start
  // of each side; below 1.1 the wall is continuous.
  double spacingRatio = 1.0;

  // Sets spacingRatio where the group factor applies (CurveMultipliers).
  double pMultiplier(double X) { return multipliers_.pMultiplier(X, spacingRatio); }
  double yMultiplier(double X) const { return multipliers_.yMultiplier(X); }

  // ---- Profile lookups (x below the excavation, X below the wall top) --------
  double strength(double x) const;
  double e50(double x) const;
  double frictionAngle(double x) const;  // radians
  double sixthParameter(double x) const;  // the sixth value of the layer records, looked up as e50
  // Depth below the wall top of the bottom of the last input soil layer.
  double soilBottom() const { return soil_.layers.empty() ? 0.0 : soil_.layers.back().bottom; }
  double averageUnitWeight(double x) const;
  double averageLayerStrength(int L, double x);
  double backfillVerticalStress(double X);
  // The active pressure of the pressure table at X, per station spacing
  // divided by h, shared by the elements: Pa(X) / (h·R). 0 without a table.
  double activePressurePerElement(double X, double spacingRatio) const;

  // ---- Output ---------------------------------------------------------------
  TextFile& report() { return report_; }
  TextFile& curveFile() { return curveFile_; }
  // A warning of the report that the problem's results carry too.
  void note(std::string text) { addProblemNote(ctx_, std::move(text)); }
  // The curve head record (X, 34) and "AT THE EXCAVATION SIDE".
  void beginCurvePair(double X);
  // "AT THE BACKFILL SIDE".
  void beginBackfillSide();
  // The multiplier line after the 17th point row.
  void writeMultiplierLine(double X);
  // The frame's output of one side: each point p <- p·pMultiplier(X) - pa on the
  // excavation side, + pa on the backfill side, y <- y·yMultiplier(X); then for
  // each point its report row (y, p), after row 17 the multiplier line, and
  // its curve-file record (i, p, y); `after` runs after each record.
  // An undefined point (not a finite number) is an input error naming the
  // layer and the depth, raised before anything of the side is written.
  void writeSide(WallSide side, double X, double pa, const HalfCurve& raw, const Format& row, const Format& record,
                 const PointHook& after = {});
  // The same check for models that write their points themselves.
  void requireFinite(const HalfCurve& points, double X) const;
  // A point whose resistance p or deflection y is negative (the soil would
  // push the wall along its deflection) is an input error naming the layer,
  // the depth and the point. writeSide checks the soil's part of its points.
  void requireResisting(const HalfCurve& points, double X) const;

  // Set by the dispatcher before each model call.
  int currentLayer = 0;

 private:
  RunContext& ctx_;
  SoilData& soil_;
  const SoilProfiles& profiles_;
  const UnitLabels& units_;
  TextFile& report_;
  TextFile& curveFile_;
  const CurveLayout& layout_;
  UnitSystem unitSystem_;
  double h_;
  CurveMultipliers multipliers_;
  std::array<double, kMaxPyLayers + 1> layerSum_{};
  std::array<double, kMaxPyLayers + 1> equivalentDepth_{};
};

}  // namespace quendo
