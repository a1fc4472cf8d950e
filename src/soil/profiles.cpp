// Soil property profiles below the excavation level and their lookups.
#include "soil/profiles.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/diagnostics.hpp"
#include "core/errors.hpp"
#include "report/problem_end.hpp"
#include "report/format.hpp"
#include "report/message_text.hpp"

namespace quendo {
namespace {

// A soil layer that reaches below the excavation level, with its depths below
// that level before any cut.
struct LayerBelow {
  const SoilLayer* layer = nullptr;
  double top = 0.0, bottom = 0.0;
};

std::vector<LayerBelow> layersBelowExcavation(const SoilData& soil, double xexc) {
  std::vector<LayerBelow> below;
  double top = 0.0;
  for (const SoilLayer& layer : soil.layers) {
    if (below.empty() && !(layer.bottom > xexc)) continue;
    const double thickness = below.empty() ? layer.bottom - xexc : layer.thickness;
    below.push_back({&layer, top, top + thickness});
    top += thickness;
  }
  return below;
}

double interpolate(double x, double x0, double v0, double x1, double v1) {
  if (x1 == x0) return v0;
  return v0 + (x - x0) * (v1 - v0) / (x1 - x0);
}

// Strength points of the layers down to the cut two increments below the
// wall tip; layers below the cut carry no curves.
void buildStrength(const std::vector<LayerBelow>& below, double zmax, SoilProfiles& out) {
  for (const LayerBelow& b : below) {
    const SoilLayer& s = *b.layer;
    const SoilValues& t = s.top;
    const SoilValues& u = s.base;
    StrengthPoint top{b.top, t.c, t.phi, t.e50, t.k, t.sixth};
    StrengthPoint bottom{b.bottom, u.c, u.phi, u.e50, t.k, u.sixth};
    const bool cut = zmax < b.bottom + 1.0E-8;
    if (cut) {
      auto at = [&](double vt, double vb) { return interpolate(zmax, b.top, vt, b.bottom, vb); };
      bottom = {zmax, at(t.c, u.c), at(t.phi, u.phi), at(t.e50, u.e50), t.k, at(t.sixth, u.sixth)};
    }
    out.layers.push_back({s.type, b.top, bottom.x, t.k});
    out.strength.push_back(top);
    out.strength.push_back(bottom);
    if (cut) return;
  }
}

// Effective unit weight points of every layer below the excavation. A layer
// holding the backfill water table ends at the water table with its total
// weight; the next layer starts there with its own buoyant weight.
void buildUnitWeight(const std::vector<LayerBelow>& below, double xexc, double wt, double gw, SoilProfiles& out) {
  double previousBottom = 0.0;
  for (std::size_t i = 0; i < below.size(); ++i) {
    const double gamma = below[i].layer->top.gamma;
    const double xt = i == 0 ? below[i].top : std::min(below[i].top, previousBottom);
    double xb = below[i].bottom;
    const double gt = xexc + xt >= wt ? gamma - gw : gamma;
    double gb = xexc + xb > wt ? gamma - gw : gamma;
    if (xexc + xt < wt && xexc + xb > wt) {
      xb = wt - xexc;
      gb = gamma;
    }
    out.unitWeight.push_back({xt, gt});
    out.unitWeight.push_back({xb, gb});
    previousBottom = xb;
  }
  if (out.unitWeight.empty() || out.strength.empty()) return;
  const UnitWeightPoint last = out.unitWeight.back();
  const double deepest = out.strength.back().x;
  if (last.x < deepest) {
    out.unitWeight.push_back({last.x, last.gamma - gw});
    out.unitWeight.push_back({deepest, last.gamma - gw});
  }
}

[[noreturn]] void stopBeyondProfile(StopReason reason, const std::string& what, double x) {
  throw RunStopped{reason, "depth " + messageNumber(x) + " lies beyond the " + what};
}

// The strength and friction lookups say their warning twice before they
// stop; the stop carries it to the run's sink.
[[noreturn]] void warnTwiceAndStop(const Format& warning, StopReason reason, const std::string& what, double x) {
  const std::string text = messageText(warning, x);
  throw RunStopped{reason, "depth " + messageNumber(x) + " lies beyond the " + what, {text, text}};
}

// The point lookup shared by strength, e50 and friction angle. `atBoundary`
// chooses between the two points that meet at a layer boundary.
template <class Value, class Boundary>
double lookUp(const std::vector<StrengthPoint>& points, double x, Value value, Boundary atBoundary) {
  const std::size_t ns = points.size();
  std::size_t i = 1;
  while (i + 1 < ns && x > points[i].x) ++i;
  if (x == points[ns - 1].x) return value(points[i]);
  if (x == points[i].x) {
    if (i + 1 < ns && points[i + 1].x == points[i].x) return atBoundary(value(points[i]), value(points[i + 1]));
    return value(points[i]);
  }
  return interpolate(x, points[i - 1].x, value(points[i - 1]), points[i].x, value(points[i]));
}

bool beyondPoints(const std::vector<StrengthPoint>& points, double x) {
  return points.size() < 2 || x > points.back().x;
}

constexpr double kSignificant = 1.0E-20;

double meanOfSignificant(double a, double b) {
  const bool useA = a >= kSignificant, useB = b >= kSignificant;
  if (useA && useB) return (a + b) / 2.0;
  if (useB) return b;
  return a;
}

}  // namespace

std::string buildSoilProfiles(const SoilData& soil, double xexc, double h, int n, UnitSystem units, SoilProfiles& out) {
  out = SoilProfiles{};
  out.xexc = xexc;
  const std::vector<LayerBelow> below = layersBelowExcavation(soil, xexc);
  const double zmax = n * h - xexc + 2.0 * h;
  buildStrength(below, zmax, out);
  if (out.layers.size() > static_cast<std::size_t>(kMaxPyLayers)) {
    return std::to_string(out.layers.size()) + " soil layers below the excavation, at most " +
           std::to_string(kMaxPyLayers);
  }
  buildUnitWeight(below, xexc, soil.wall.wt, waterUnitWeight(units), out);
  if (out.unitWeight.size() > static_cast<std::size_t>(kMaxProfilePoints)) {
    return "unit-weight profile of " + std::to_string(out.unitWeight.size()) + " points, at most " +
           std::to_string(kMaxProfilePoints);
  }
  for (StrengthPoint& p : out.strength) p.phi = p.phi * double(3.1416f) / 180.0;
  return {};
}

void prepareSoilProfiles(RunContext& ctx) {
  say(ctx.sink, MessageKind::Progress, " READ SOIL DATA....");
  setUnitLabels(ctx.units, ctx.control.unitSystem());
  ctx.geo.xexc = ctx.soil.wall.xexc;
  const std::string overflow = buildSoilProfiles(ctx.soil, ctx.soil.wall.xexc, ctx.geo.h, ctx.geo.N,
                                                 ctx.control.unitSystem(), ctx.soil.profiles);
  if (!overflow.empty()) endWithTooMuchData(ctx.report, overflow);
  writeSoilProfiles(ctx.report, ctx.soil, ctx.units, ctx.control.unitSystem());
}

double strengthAt(const SoilProfiles& p, double x) {
  static const Format kWarning{
      "(/29X,'**** WARNING ****'/5X,'THE VALUE OF X =',G9.1,'IS BEYOND THE EXTENT OF'/5X,'THE INPUT STRENGTH CURVE')"};
  if (beyondPoints(p.strength, x)) warnTwiceAndStop(kWarning, StopReason::StrengthBeyondProfile, "strength profile", x);
  return lookUp(
      p.strength, x, [](const StrengthPoint& s) { return s.c; },
      [](double upper, double lower) { return lower >= kSignificant ? lower : upper; });
}

double e50At(const SoilProfiles& p, double x) {
  if (p.strength.empty()) return 0.0;
  if (beyondPoints(p.strength, x)) return p.strength.back().e50;
  return lookUp(p.strength, x, [](const StrengthPoint& s) { return s.e50; }, meanOfSignificant);
}

double sixthParameterAt(const SoilProfiles& p, double x) {
  if (p.strength.empty()) return 0.0;
  if (beyondPoints(p.strength, x)) return p.strength.back().sixth;
  return lookUp(p.strength, x, [](const StrengthPoint& s) { return s.sixth; }, meanOfSignificant);
}

double frictionAngleAt(const SoilProfiles& p, double x) {
  static const Format kWarning{
      "(/29X,'**** WARNING ****'/5X,'THE VALUE OF X =',G9.1,' IS BEYOND THE EXTENT OF'/5X,'THE INPUT PHI CURVE')"};
  if (beyondPoints(p.strength, x)) warnTwiceAndStop(kWarning, StopReason::FrictionAngleBeyondProfile, "friction angle profile", x);
  return lookUp(p.strength, x, [](const StrengthPoint& s) { return s.phi; }, meanOfSignificant);
}

double averageUnitWeight(const SoilProfiles& p, double x) {
  const double top = p.layers.empty() ? 0.0 : p.layers.front().top;
  if (x < top) return 0.0;
  const std::vector<UnitWeightPoint>& g = p.unitWeight;
  if (g.empty() || x > g.back().x) stopBeyondProfile(StopReason::UnitWeightBeyondProfile, "unit-weight profile", x);
  const double z = x - top;
  if (g.size() < 2) return 0.0;
  if (z < 1.0E-6) {
    for (const UnitWeightPoint& point : g) {
      if (point.gamma > 0.0) return point.gamma;
    }
    return g.back().gamma;
  }
  double area = 0.0;
  for (std::size_t i = 1; i < g.size(); ++i) {
    const double length = g[i].x - g[i - 1].x;
    if (g[i].x <= x) {
      area += (g[i].gamma + g[i - 1].gamma) / 2.0 * length;
      continue;
    }
    if (length >= 1.0E-6) {
      const double at = interpolate(x, g[i - 1].x, g[i - 1].gamma, g[i].x, g[i].gamma);
      area += (g[i - 1].gamma + at) / 2.0 * (x - g[i - 1].x);
    }
    break;
  }
  return area / z;
}

double averageLayerStrength(const SoilProfiles& p, int layer, double x, TextFile& report) {
  static const Format kWarning{
      "(/29X,'**** WARNING ****'/5X,'THE VALUE OF X =',E9.2,'IS BEYOND THE EXTENT OF THE/',5X,'INPUT CURVE FOR STRENGTH')"};
  if (layer < 1 || static_cast<std::size_t>(2 * layer) > p.strength.size()) {
    throw std::logic_error("average strength asked of PyLayer " + std::to_string(layer) + ", which does not exist");
  }
  if (x < p.layers.front().top) return 0.0;
  const StrengthPoint& t = p.strength[static_cast<std::size_t>(2 * layer - 2)];
  const StrengthPoint& b = p.strength[static_cast<std::size_t>(2 * layer - 1)];
  const double d = x - t.x;
  if (d < 1.0E-5) return strengthAt(p, x);
  auto mean = [&] { return b.x - t.x < 1.0E-6 ? 0.0 : (2.0 * t.c + d * (b.c - t.c) / (b.x - t.x)) / 2.0; };
  if (x < b.x) return mean();
  if (x > p.strength.back().x) {
    kWarning(report, x);
    return mean();
  }
  return 0.0;
}

// Vertical stress behind the wall at X below the wall top.
//
// A sand drains: the water in it stands at its hydrostatic pressure,
// gw·(X − WT), whatever lies between the water table and the sand, so the
// effective stress at a depth inside a sand layer is the total stress less
// that pore pressure. A clay loaded quickly carries its total weight, and
// for a depth inside any other soil the stress is the total weight with only
// the sand above it relieved: the first sand layer reaching below the water
// table from WT to its bottom, every later sand layer over its whole
// thickness. A water table inside a clay that separates two sands is thereby
// counted in the sand below it, where the pore pressure acts.
double backfillVerticalStress(const SoilData& soil, UnitSystem units, double X, TextFile& report) {
  static const Format kWarning{
      "(/29X,'**** WARNING ****'/5X,'THE VALUE OF X =',E9.2,'IS BEYOND THE EXTENT OF/',5X,'THE INPUT CURVE FOR UNIT WEIGHT')"};
  if (soil.layers.empty() || X > soil.layers.back().bottom) {
    kWarning(report, X);
    stopBeyondProfile(StopReason::UnitWeightBeyondProfile, "soil layers", X);
  }
  const double gw = waterUnitWeight(units);
  const double wt = soil.wall.wt;
  double total = soil.q;
  double relief = 0.0;        // the water taken off the sand above X
  bool firstSubmerged = true;  // no sand reaching below the water table met yet
  double top = 0.0;
  for (const SoilLayer& layer : soil.layers) {
    // X belongs to the layer with top < X <= bottom; at a boundary, to the
    // layer above it.
    const bool contains = X <= layer.bottom;
    if (contains && X > top && traitsOf(layer.type).waterRelieved) return total + layer.top.gamma * (X - top) - gw * std::max(0.0, X - wt);
    const double bottom = contains ? X : layer.bottom;
    total += layer.top.gamma * (bottom - top);
    if (contains) break;
    if (traitsOf(layer.type).waterRelieved && layer.bottom > wt) {
      relief += gw * (firstSubmerged ? layer.bottom - wt : layer.bottom - top);
      firstSubmerged = false;
    }
    top = layer.bottom;
  }
  return total - relief;
}

double activePressureAt(const WorkArrays& work, int rows, double X, double h) {
  if (rows <= 0) return 0.0;
  const std::vector<double>& d = work.arrays[ZD];
  const std::vector<double>& p = work.arrays[TOT];
  const auto last = static_cast<std::size_t>(rows - 1);
  double value = 0.0;
  if (X <= d[0]) {
    value = p[0];
  } else if (X >= d[last]) {
    value = p[last];
  } else {
    std::size_t i = 1;
    while (d[i] < X) ++i;
    value = X == d[i] ? p[i] : interpolate(X, d[i - 1], p[i - 1], d[i], p[i]);
  }
  return value / h;
}

}  // namespace quendo

namespace quendo {

void writeSoilProfiles(TextFile& report, const SoilData& soil, const UnitLabels& u, UnitSystem units) {
  static const Format kBanner{
      "(//6X,'**************************************************'/6X,'*        SOIL LAYERS AND STRENGTH DATA           *'/6X,'**************************************************'/)"};
  static const Format kExcavation{"(/9X,'X AT THE SURFACE OF EXCAVATION SIDE     = ',F10.2,A3)"};
  static const Format kLayerCount{"(/9X,I1,' LAYER(S) OF SOIL')"};
  static const Format kLayer{"(/9X,'LAYER',I3)"};
  static const Format kType{"(9X,A)"};
  static const Format kCyclic{"(9X,'              CYCLIC MODEL')"};
  static const Format kWeightHeading{
      "(//9X,'DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH'/27X,I2,' POINTS'//16X,'X,',A2,3X,'WEIGHT,',A3,A1,A2,A2,A1)"};
  static const Format kWeightRow{"(5X,F15.4,1P,E15.4)"};
  static const Format kStrengthHeading{
      "(//9X,'DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH'/27X,I2,' POINTS'//16X,'X,',A2,5X,'S,',A3,A1,A2,A2,A1,6X,'PHI,DEGREE ',:,6X,'E50',3X,3X,'KPY,',A3,A1,A2,A2,A1,2X)"};
  static const Format kStrengthRow{"(5X,F15.2,2X,1P,E13.4,2X,0P,F13.3,1P,E15.4,2X,1P,E13.4)"};
  static const Format kStrengthRowNoE50{"(5X,F15.2,2X,1P,E13.4,2X,0P,F13.3,7X,'-----',3X,2X,1P,E13.4)"};
  const SoilProfiles& p = soil.profiles;
  // Depths are printed below the wall top, in feet in English units.
  auto wallDepth = [&](double x) { return reportDepth(units, p.xexc + x); };
  kBanner(report);
  kExcavation(report, reportDepth(units, p.xexc), u.FEET3);
  kLayerCount(report, static_cast<int>(p.layers.size()));
  for (std::size_t l = 0; l < p.layers.size(); ++l) {
    const SoilTypeTraits& traits = traitsOf(p.layers[l].type);
    kLayer(report, static_cast<int>(l + 1));
    kType(report, traits.echo);
    if (!traits.rock && soil.loading == 0) kCyclic(report);
  }
  kWeightHeading(report, static_cast<int>(p.unitWeight.size()), u.FEET2, u.FORCE3, u.SLASH, u.LEN2, u.POWER, u.CUBE);
  for (const UnitWeightPoint& g : p.unitWeight) kWeightRow(report, wallDepth(g.x), g.gamma);
  kStrengthHeading(report, static_cast<int>(p.strength.size()), u.FEET2, u.FORCE3, u.SLASH, u.LEN2, u.POWER, u.SQUARE,
                   u.FORCE3, u.SLASH, u.LEN2, u.POWER, u.CUBE);
  for (const StrengthPoint& s : p.strength) {
    const double degrees = s.phi * 180.0 / double(3.1416f);
    if (s.e50 > double(1.0E-6f)) {
      kStrengthRow(report, wallDepth(s.x), s.c, degrees, s.e50, s.k);
    } else {
      kStrengthRowNoE50(report, wallDepth(s.x), s.c, degrees, s.k);
    }
  }
}

}  // namespace quendo
