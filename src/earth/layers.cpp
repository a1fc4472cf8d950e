// The earth-pressure layers: the soil layers cut at the excavation level and
// at the backfill water table, their vertical stress and coefficients.
#include <algorithm>
#include <cmath>

#include "earth/earth_pressure.hpp"
#include "report/format.hpp"

namespace quendo {
namespace {

// These are float literals widened to double, so each carries single-precision rounding. kDegree
// is degrees per radian.
const double kTol = double(1.0E-5f);
const double kDegree = double(57.2958f);
const double kOptThreshold = double(1.0E-7f);

// The depths that cut a soil layer: the excavation level and the water
// table, once when they coincide. Depths at or above the wall top cut
// nothing: a water table above the wall top would otherwise open a layer of
// negative thickness.
std::vector<double> specialDepths(double xexc, double wt) {
  // Example: xexc = 20, wt = 8 gives {8, 20}; xexc = 10, wt = 10.000001 gives {10}. A depth below
  // kTol, such as a water table at 0, is then erased.
  const double first = std::min(xexc, wt), second = std::max(xexc, wt);
  std::vector<double> depths{first};
  if (second - first >= kTol) depths.push_back(second);
  std::erase_if(depths, [](double d) { return d < kTol; });
  return depths;
}

// Every piece cut from one soil layer takes the values at that layer's top.
EPLayer layerFrom(const SoilLayer& s) {
  EPLayer l;
  l.c = s.top.c;
  l.phi = s.top.phi;
  l.gamma = s.top.gamma;
  const SoilTypeTraits& traits = traitsOf(s.type);
  l.drained = traits.drained;
  // Only a soil's sixth value is an earth-pressure coefficient.
  l.opt = traits.sixth == SixthValue::EarthPressureCoefficient ? s.top.sixth : 0.0;
  return l;
}

// Returns the 1-based number of the last layer whose top lies within kTol of depth, or 0 when none
// does.
int lastLayerAt(const std::vector<EPLayer>& layers, double depth) {
  int found = 0;
  for (std::size_t k = 0; k < layers.size(); ++k) {
    if (std::abs(layers[k].top - depth) <= kTol) found = static_cast<int>(k) + 1;
  }
  return found;
}

}  // namespace

void cutIntoEarthPressureLayers(const SoilData& soil, UnitSystem units, EarthPressureState& ep) {
  // The reset keeps nothing from the previous problem's layers or flags.
  ep = EarthPressureState{};
  const WallRecord& w = soil.wall;
  ep.xexc = w.xexc;
  ep.wt = w.wt;
  ep.wte = w.wte;
  ep.q = soil.q;
  ep.epmod = w.epmod;
  ep.waterFlag = w.kwat;
  ep.gammaW = waterUnitWeight(units);
  ep.layerSurcharge = soil.single;

  std::vector<double> depths = specialDepths(w.xexc, w.wt);
  // next is shared across the soil layers because the special depths ascend, so each depth is cut
  // at most once.
  std::size_t next = 0;
  double top = 0.0;  // top of the layer being built
  for (const SoilLayer& s : soil.layers) {
    if (!(s.thickness > 0.0)) break;  // the list ends at the first layer without thickness
    const double bottom = top + s.thickness;
    EPLayer piece = layerFrom(s);
    auto close = [&](double at) {
      piece.top = top;
      piece.thickness = at - top;
      ep.layers.push_back(piece);
      top = at;
      ep.overflow = ep.layers.size() > static_cast<std::size_t>(kMaxEPLayers);
      return !ep.overflow;
    };
    // Example: soil thicknesses 10 and 15 with depths {8, 20} give pieces 0–8, 8–10, 10–20 and
    // 20–25. Then lwt = 2 and lexc = 4.
    for (; next < depths.size(); ++next) {
      const double d = depths[next];
      // A soil boundary within kTol of a special depth is not cut again, which avoids a sliver
      // piece. The piece below then starts at that boundary, which lastLayerAt still matches
      // within kTol.
      if (std::abs(bottom - d) < kTol) {
        depths[next] = bottom;  // a boundary within the tolerance is the special depth
        continue;
      }
      if (bottom < d) break;
      if (!close(d)) break;
    }
    // After an overflow the rest of the soil layer is not closed. ep.bottom then stays at the last
    // cut.
    if (ep.overflow || !close(bottom)) break;
  }
  ep.bottom = top;
  ep.lexc = lastLayerAt(ep.layers, ep.xexc);
  ep.lwt = lastLayerAt(ep.layers, ep.wt);
}

int earthPressureWorkLength(const EarthPressureState& ep, UnitSystem units) {
  // The SI factor 20 gives one row per 0.05 m. Example: SI layers of 12.34 m and 7.5 m give 10 +
  // 247 + 150 = 407 rows. A total within kWorkArrayLimit returns the limit itself, and a larger
  // total is capped at 1e9 to fit an int.
  const double s = units == UnitSystem::SI ? 20.0 : 1.0;
  double rows = 10.0;
  for (const EPLayer& l : ep.layers) rows += std::round(s * l.thickness);
  if (rows <= kWorkArrayLimit) return kWorkArrayLimit;
  return rows > 1.0E9 ? 1000000000 : static_cast<int>(rows);
}

void computeOverburdenStress(EarthPressureState& ep, RunContext& ctx) {
  static const Format kHeading{
      "(//6X,'**************************************************'/6X,'*            EFFECTIVE OVERBURDEN STRESS         *'/6X,'**************************************************'//6X,'          DEPTH                     STRESS       ')"};
  static const Format kUnits{"(16X,A3,22X,A4,A1,A2,A2,A1)"};
  static const Format kRow{"(12X,1P,E10.3,17X,1P,E10.3)"};
  std::vector<EPLayer>& layers = ep.layers;
  // A layer is submerged when its top is at the water table (within kTol) or below it.
  for (EPLayer& l : layers) l.submerged = std::abs(l.top - ep.wt) < kTol || ep.wt < l.top;
  // sv starts as the uniform surface pressure q. Each later top adds the total weight of the layer
  // above, e.g. q = 0 and 8 at unit weight 0.07 give 0.56.
  if (!layers.empty()) layers[0].sv = ep.q;
  for (std::size_t k = 0; k + 1 < layers.size(); ++k) {
    layers[k + 1].sv = layers[k].sv + layers[k].thickness * layers[k].gamma;
  }
  const UnitLabels& u = ctx.units;
  kHeading(ctx.report);
  kUnits(ctx.report, u.FEET2, u.FORCE4, u.SLASH, u.LEN2, u.POWER, u.SQUARE);
  for (EPLayer& l : layers) {
    // The pore pressure is removed before printing, so the report lists effective stress.
    if (l.submerged) l.sv = l.sv - (l.top - ep.wt) * ep.gammaW;
    kRow(ctx.report, reportDepth(ctx.control.unitSystem(), l.top), l.sv);
  }
  // Undrained layers with an optional coefficient work with total stress.
  for (EPLayer& l : layers) {
    // This runs after the report, so these layers show effective stress but keep total stress.
    if (l.opt > kOptThreshold && !l.drained && l.submerged) l.sv = l.sv + (l.top - ep.wt) * ep.gammaW;
  }
}

void computeCoefficients(EarthPressureState& ep, RunContext& ctx) {
  static const Format kHeading{
      "(//6X,'**************************************************'/6X,'* ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT  *'/6X,'**************************************************'//6X,'  LAYER         ACTIVE EARTH     PASSIVE EARTH(*)','  OPTIONAL EARTH(**)'/6X,'   NO.          COEFFICIENT       COEFFICIENT    ','   COEFFICIENT  ')"};
  static const Format kSlopeWarning{
      "(//'**** WARNING ******'/'THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE ''INTERNAL FRICTION ANGLE OF SAND.')"};
  static const Format kRow{"(10X,I2,9X,1P,E10.3,8X,1P,E10.3,8X,1P,E10.3)"};
  static const Format kNotes{
      "(/6X,'NOTES:'/6X,'(*)  PASSIVE EARTH COEFFICIENT IS PRINTED ONLY FOR ','REFERENCE, '/6X,'     IT IS NOT USED FOR ANALYSIS'/6X,'(**) OPTIONAL EARTH COEFFICIENT IS USED TO ESTIMATE',' ACTIVE PRESSURE '/6X,'     IF IT IS DIFFERENT THAN ZERO')"};
  kHeading(ctx.report);
  const double slope = ctx.soil.wall.bslope;
  // The slope is given in degrees. The same division by kDegree converts every angle here.
  const double cb = std::cos(slope / kDegree);
  const bool option5 = ctx.control.earthPressureOption == 5;
  for (std::size_t k = 0; k < ep.layers.size(); ++k) {
    EPLayer& l = ep.layers[k];
    const double phi = l.phi;
    const double ta = std::tan((45.0 - phi / 2.0) / kDegree);
    // The inclined formula is used only when phi exceeds the slope, which keeps cb² − cos²phi
    // positive. Example: phi = 30, slope = 10 gives r ≈ 0.469 and ka ≈ 0.350. Otherwise tan²(45 −
    // phi/2) applies, e.g. phi = 30 gives ka ≈ 0.333.
    if (std::abs(slope) > 0.0 && phi > std::abs(slope)) {
      // Rankine's coefficient for a backfill inclined at the slope angle.
      const double cphi = std::cos(phi / kDegree);
      const double r = std::sqrt(cb * cb - cphi * cphi);
      l.ka = cb * (cb - r) / (cb + r);
      l.sqrtKa = std::sqrt(l.ka);
    } else {
      l.ka = ta * ta;
      l.sqrtKa = ta;
      if (std::abs(slope) > 0.0 && l.top < ep.xexc) {
        // A monitor line already open is ended first, so the warning starts on its own line.
        if (ctx.monitor.lineOpen()) ctx.monitor.endLine();
        kSlopeWarning(ctx.monitor);
        kSlopeWarning(ctx.report);
        addProblemNote(ctx, "The backfill slope angle should be less than the internal friction angle of sand.");
      }
    }
    // kp and k0 are computed from phi alone, whatever the slope.
    l.sqrtKp = std::tan((45.0 + phi / 2.0) / kDegree);
    l.kp = l.sqrtKp * l.sqrtKp;
    l.k0 = 1.0 - std::sin(phi / kDegree);
    // The row is printed before the override, so the report shows the computed active coefficient
    // next to the optional one.
    kRow(ctx.report, static_cast<int>(k + 1), l.ka, l.kp, l.opt);
    // An optional coefficient replaces ka and zeroes sqrtKa, so the cohesion force pa3 vanishes.
    // Under option 5 without one, ka takes that small value while sqrtKa keeps its computed root.
    if (l.opt > kOptThreshold) {
      l.ka = l.opt;
      l.sqrtKa = 0.0;
    } else if (option5) {
      l.ka = l.opt;
    }
  }
  kNotes(ctx.report);
}

}  // namespace quendo
