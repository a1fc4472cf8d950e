// Mobilised soil resistance and the passive safety of the embedment.
//
// The iteration applies every p-y curve, or every pair of curves interpolated
// between their stations, with a weight per station (full inside a chain,
// half at its two ends). The ultimate resistance a station can give is the
// same combination of the curves' own ultimates, so it is found here by the
// same walk over the curve table, once, after the iteration: the reaction
// the engine reports and the ultimate it is compared with come from the same
// curves with the same weights and multipliers.
#include "engine/assessment.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "quendo/assessment.hpp"

namespace quendo {

namespace {

// A station at or above this fraction of its ultimate is at the ultimate.
constexpr double kAtUltimate = 0.99;
// A moment extreme below this fraction of the largest moment is rounding noise.
constexpr double kNoise = 1e-9;

// The largest resisting force of a curve in each direction (force per
// station). Resisting means opposite to the deflection: a negative p for a
// positive y. A curve that gives none in a direction (an earth-pressure
// spring moving toward the excavation) has 0 there.
struct Limits {
  double towardExcavation = 0.0;
  double towardBackfill = 0.0;
};

Limits limitsOf(const PyCurve& curve) {
  Limits limits;
  const int points = std::clamp(curve.n, 0, kMaxCurvePoints);
  for (int k = 0; k < points; ++k) {
    const double y = curve.y[static_cast<std::size_t>(k)];
    const double p = curve.p[static_cast<std::size_t>(k)];
    if (!std::isfinite(y) || !std::isfinite(p)) continue;
    if (y > 0.0) limits.towardExcavation = std::max(limits.towardExcavation, -p);
    if (y < 0.0) limits.towardBackfill = std::max(limits.towardBackfill, p);
  }
  return limits;
}

struct StationLimits {
  Limits sum;
  bool curve = false;
};

// The walk of the iteration over the curve table (chains of continued
// curves, pairs spread over their stations with half weight at both ends),
// summing ultimates instead of springs. It reads the table as the last pass
// left it; a table the iteration refused has no results to assess, and the
// walk simply stops where the iteration would have ended the problem.
class UltimateWalk {
 public:
  UltimateWalk(const CurveTable& table, int count, int n) : table_(table), n_(n), at_(static_cast<std::size_t>(n) + 1) {
    for (int k = 0; k < count; ++k) {
      const PyCurve& c = table.curves[static_cast<std::size_t>(k)];
      first_.push_back(c.first);
      limits_.push_back(limitsOf(c));
    }
  }

  std::vector<StationLimits> run() {
    const int count = static_cast<int>(first_.size());
    int k = 1;
    while (k <= count) {
      int c0 = k;
      int c1 = c0;
      if (contd(c0) < 0) return at_;
      if (contd(c0) > 0) {
        c1 = ++k;
        if (k > count) return at_;
      }
      for (;;) {
        const long long d = static_cast<long long>(last(c1)) - first(c0);
        if (d < 0) return at_;
        if (d == 0 && c1 != c0) {
          if (++c1 > count) return at_;
          continue;
        }
        if (d == 0) {
          if (first(c0) <= n_) add(first(c0), 1.0, limits(c0));
        } else {
          applyRange(c0, c1, d);
        }
        if (contd(c1) <= 0) {
          if (contd(c1) < 0) return at_;
          k = c1 + 1;
          break;
        }
        first_[static_cast<std::size_t>(c1 - 1)] = last(c1);
        c0 = c1;
        if (++c1 > count) return at_;
      }
    }
    return at_;
  }

 private:
  const PyCurve& curve(int k) const { return table_.curves[static_cast<std::size_t>(k - 1)]; }
  int contd(int k) const { return curve(k).contd; }
  int last(int k) const { return curve(k).last; }
  int first(int k) const { return first_[static_cast<std::size_t>(k - 1)]; }
  const Limits& limits(int k) const { return limits_[static_cast<std::size_t>(k - 1)]; }

  void applyRange(int c0, int c1, long long d) {
    const int from = first(c0);
    if (from >= n_) return;
    const int end = static_cast<int>(std::min<long long>(last(c1), n_));
    const Limits& a = limits(c0);
    const Limits& b = limits(c1);
    const auto at = [&](int j) {
      const double tau = static_cast<double>(static_cast<long long>(j) - from) / static_cast<double>(d);
      return Limits{a.towardExcavation + (b.towardExcavation - a.towardExcavation) * tau,
                    a.towardBackfill + (b.towardBackfill - a.towardBackfill) * tau};
    };
    for (int j = std::max(from, -1); j <= end; ++j) add(j, 1.0, at(j));
    if (from >= -1) add(from, -0.5, at(from));
    add(end, -0.5, at(end));
  }

  // Stations outside 0..N have no results to compare with.
  void add(int j, double weight, const Limits& l) {
    if (j < 0 || j > n_) return;
    StationLimits& s = at_[static_cast<std::size_t>(j)];
    s.sum.towardExcavation += weight * l.towardExcavation;
    s.sum.towardBackfill += weight * l.towardBackfill;
    s.curve = true;
  }

  const CurveTable& table_;
  const int n_;
  std::vector<int> first_;
  std::vector<Limits> limits_;
  std::vector<StationLimits> at_;
};

std::optional<double> positive(double value) {
  return value > 0.0 && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

void assessStations(const RunContext& ctx, ProblemResults& out) {
  const int n = ctx.geo.N;
  const double h = ctx.geo.h;
  const int count = ctx.curves.count;
  std::vector<StationLimits> limits;
  if (count > 0 && count <= kMaxCurves && n >= 0 && static_cast<std::size_t>(n) + 1 == out.stations.size()) {
    limits = UltimateWalk(ctx.curves, count, n).run();
  }
  const std::vector<double>& load = ctx.kept.earthLoad;
  for (std::size_t j = 0; j < out.stations.size(); ++j) {
    StationResult& s = out.stations[j];
    if (j < load.size()) s.earthPressureLoad = load[j] / h;
    s.netPressure = s.earthPressureLoad + s.soilReaction;
    if (j >= limits.size() || !limits[j].curve) continue;
    s.ultimateTowardExcavation = positive(limits[j].sum.towardExcavation / h);
    s.ultimateTowardBackfill = positive(limits[j].sum.towardBackfill / h);
    if (s.deflection >= 0.0 && s.ultimateTowardExcavation) {
      s.mobilisation = -s.soilReaction / *s.ultimateTowardExcavation;
    } else if (s.deflection < 0.0 && s.ultimateTowardBackfill) {
      s.mobilisation = s.soilReaction / *s.ultimateTowardBackfill;
    }
  }
}

// Passive safety, share of the embedment at the ultimate, and the ranges at
// the ultimate.
void assessEmbedment(ProblemResults& out) {
  // The excavation station itself counts as embedment: the first generated
  // curve lies just below the excavation level and belongs to it.
  const double level = out.excavationDepth - 1e-9 * std::max(1.0, std::fabs(out.excavationDepth));
  double ultimate = 0.0, mobilised = 0.0;
  int below = 0, atUltimate = 0;
  bool inRange = false;
  for (const StationResult& s : out.stations) {
    const bool full = s.mobilisation && *s.mobilisation >= kAtUltimate;
    if (full && !inRange) out.ultimateRanges.push_back({s.depth, s.depth});
    if (full) out.ultimateRanges.back().bottom = s.depth;
    inRange = full;
    if (s.depth < level || !(s.ultimateTowardExcavation || s.ultimateTowardBackfill)) continue;
    ++below;
    if (full) ++atUltimate;
    // A curve that gives no resistance forward (the active offset of a
    // generated curve exceeds its resistance just below the excavation)
    // still counts with what it does: it loads the wall.
    if (s.deflection > 0.0) {
      ultimate += s.ultimateTowardExcavation.value_or(0.0);
      mobilised -= s.soilReaction;
    }
  }
  if (mobilised > 0.0 && std::isfinite(ultimate / mobilised)) out.passiveSafety = ultimate / mobilised;
  out.embedmentAtUltimate = below > 0 ? static_cast<double>(atUltimate) / below : 0.0;
}

template <class Better>
std::optional<Extreme> extreme(const std::vector<StationResult>& stations, double StationResult::*value, Better better) {
  const StationResult* best = nullptr;
  for (const StationResult& s : stations) {
    if (!std::isfinite(s.*value)) continue;
    if (best == nullptr || better(s.*value, (*best).*value)) best = &s;
  }
  if (best == nullptr) return std::nullopt;
  return Extreme{(*best).*value, best->depth, best->station};
}

void findExtremes(ProblemResults& out) {
  const auto larger = [](double a, double b) { return std::fabs(a) > std::fabs(b); };
  ResultExtremes& e = out.extremes;
  e.deflection = extreme(out.stations, &StationResult::deflection, larger);
  e.shear = extreme(out.stations, &StationResult::shear, larger);
  e.maxMoment = extreme(out.stations, &StationResult::moment, [](double a, double b) { return a > b; });
  e.minMoment = extreme(out.stations, &StationResult::moment, [](double a, double b) { return a < b; });
  const std::optional<Extreme> largest = extreme(out.stations, &StationResult::moment, larger);
  if (!largest) return;
  const double floor = kNoise * std::fabs(largest->value);
  for (std::optional<Extreme>* m : {&e.maxMoment, &e.minMoment}) {
    if (*m && std::fabs((*m)->value) < floor) m->reset();
  }
}

void keepLastIterate(const RunContext& ctx, ProblemResults& out) {
  if (out.ending != ProblemEnding::DeflectionExceeded && out.ending != ProblemEnding::NotClosed) return;
  const int n = ctx.geo.N;
  if (n < 0 || ctx.wall.w.entries() != n + 7) return;
  const double toDepth = ctx.control.unitSystem == 1 ? 1.0 / 12.0 : 1.0;
  for (int j = 0; j <= n; ++j) out.lastIterate.push_back({j * ctx.geo.h * toDepth, ctx.wall.w[j]});
}

std::string fixed(double value, int decimals) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

// The largest pressure of a problem in psf decides between psf and ksf.
double largestPressure(const ProblemResults& p) {
  double largest = 0.0;
  for (const PressureRow& r : p.pressure) largest = std::max(largest, std::fabs(r.load));
  for (const StationResult& s : p.stations) {
    largest = std::max({largest, std::fabs(s.soilReaction), std::fabs(s.earthPressureLoad)});
  }
  return largest;
}

std::string plain(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

DisplayUnits displayUnitsOf(const RunContext& ctx, const ProblemResults& out) {
  DisplayUnits d;
  const bool si = ctx.control.unitSystem == 2;
  const double b = ctx.geo.width;
  // Separated elements when the soil data says so: the width for earth
  // pressure at least 1.1 times the width for soil resistance, the rule the
  // soil models follow.
  const WallRecord& wall = ctx.soil.wall;
  d.separatedElements = ctx.soil.read && wall.wp > 0.0 && wall.wa / wall.wp >= double(1.1f);
  const double shownWidth = si ? b : b / 12.0;
  const std::string widthUnit = si ? "m" : "ft";
  d.widthBasis = d.separatedElements
                     ? "per wall element (one pile or shaft) at " + plain(shownWidth) + " " + widthUnit + " spacing"
                     : "per " + plain(shownWidth) + " " + widthUnit + " width of wall";
  const double perWidth = b > 0.0 ? 1.0 / b : 1.0;
  if (si) {
    d.depth = {"m", 1.0};
    d.deflection = {"mm", 1000.0};
    d.moment = {"kN·m", 1.0};
    d.force = {"kN", 1.0};
    d.pressure = {"kPa", perWidth};
  } else {
    d.depth = {"ft", 1.0};
    d.deflection = {"in", 1.0};
    d.moment = {"kip-ft", 1.0 / 12000.0};
    d.force = {"kips", 1.0 / 1000.0};
    // lb/in over a width in inches is psi; 144 psi make a psf.
    d.pressure = {"psf", 144.0 * perWidth};
    if (largestPressure(out) * d.pressure.factor >= 10000.0) d.pressure = {"ksf", 0.144 * perWidth};
  }
  if (!(b > 0.0)) d.pressure = {out.units.forcePerLength, 1.0};
  return d;
}

void assessProblem(const RunContext& ctx, ProblemResults& out) {
  assessStations(ctx, out);
  assessEmbedment(out);
  findExtremes(out);
  keepLastIterate(ctx, out);
}

std::vector<std::string> safetyWarnings(const ProblemResults& p, double minPassiveSafety) {
  std::vector<std::string> warnings;
  if (p.ending != ProblemEnding::Solved) return warnings;
  if (p.passiveSafety && *p.passiveSafety < minPassiveSafety) {
    warnings.push_back("passive safety of the embedment " + fixed(*p.passiveSafety, 2) + " is below " +
                       fixed(minPassiveSafety, 2) +
                       ": the soil below the excavation is close to its ultimate resistance");
  }
  if (p.embedmentAtUltimate > 0.5) {
    std::string ranges;
    for (const DepthRange& r : p.ultimateRanges) {
      if (r.bottom < p.excavationDepth) continue;
      ranges += (ranges.empty() ? "" : ", ") + fixed(std::max(r.top, p.excavationDepth), 2) + " to " +
                fixed(r.bottom, 2);
    }
    warnings.push_back(fixed(100.0 * p.embedmentAtUltimate, 0) +
                       " % of the embedment is at the ultimate resistance of its p-y curves (" + ranges + " " +
                       p.units.depth + ")");
  }
  return warnings;
}

std::vector<std::string> applySafetyLimit(ProblemResults& p, double minPassiveSafety) {
  for (const std::string& old : safetyWarnings(p, p.minPassiveSafety)) {
    const auto at = std::find(p.warnings.begin(), p.warnings.end(), old);
    if (at != p.warnings.end()) p.warnings.erase(at);
  }
  p.minPassiveSafety = minPassiveSafety;
  std::vector<std::string> added = safetyWarnings(p, minPassiveSafety);
  p.warnings.insert(p.warnings.end(), added.begin(), added.end());
  return added;
}

}  // namespace quendo
