// Gathers a problem's results from the values the engine computed and kept
// for the report and the plot-data file. Nothing is parsed back from a file.
#include "engine/results_collect.hpp"

#include <algorithm>

#include "earth/pressure.hpp"
#include "engine/assessment.hpp"
#include "quendo/assessment.hpp"

namespace quendo {

namespace {

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

ProblemUnits unitsOf(UnitSystem system) {
  UnitLabels labels;
  setUnitLabels(labels, system);
  ProblemUnits units;
  const std::string force = trimmed(labels.FORCE3);
  const std::string length = trimmed(labels.LEN2);
  units.depth = trimmed(labels.FEET2);
  units.length = trimmed(labels.LEN3);
  units.force = trimmed(labels.FORCE4);
  units.moment = force + trimmed(labels.DASH) + length;
  units.forcePerLength = force + trimmed(labels.SLASH) + length;
  units.rigidity = units.moment + trimmed(labels.POWER) + trimmed(labels.SQUARE);
  units.slope = trimmed(labels.RADIAN);
  return units;
}

// Depths along the wall are shown in feet in English units, like the report.
double depthOf(const RunContext& ctx, double lengthUnits) {
  return reportDepth(ctx.control.unitSystem(), lengthUnits);
}

void collectStations(const RunContext& ctx, ProblemResults& out) {
  const ResultsKept& kept = ctx.kept;
  const auto stations = static_cast<std::size_t>(std::max(kept.stations, 0));
  if (kept.x.size() < stations || kept.slope.size() < stations) return;
  out.stations.reserve(stations);
  for (std::size_t k = 0; k < stations; ++k) {
    StationResult s;
    s.station = static_cast<int>(k);
    s.depth = depthOf(ctx, kept.x[k]);
    s.deflection = kept.deflection[k];
    s.slope = kept.slope[k];
    s.moment = kept.moment[k];
    s.shear = kept.shear[k];
    s.soilReaction = kept.reaction[k];
    s.netForce = kept.netForce[k];
    s.rigidity = kept.ei[k];
    out.stations.push_back(s);
  }
  for (const RestraintKept& r : kept.restraints) {
    out.restraints.push_back({r.station, depthOf(ctx, r.station * ctx.geo.h), r.force, r.moment});
  }
  const std::size_t ties = std::min({ctx.tieBacks.size(), kept.tieHorizontal.size(), kept.tiePerStation.size(),
                                     kept.tiePerAnchor.size()});
  for (std::size_t k = 0; k < ties; ++k) {
    const TieBack& tie = ctx.tieBacks[k];
    out.tieBacks.push_back({static_cast<int>(k) + 1, tie.station, tie.depth, tie.angle, tie.spacing,
                            kept.tieHorizontal[k], kept.tiePerStation[k], kept.tiePerAnchor[k]});
  }
  int number = 0;
  for (const NodeReactionKept& n : kept.nodeReactions) {
    out.nodeReactions.push_back({++number, n.station, depthOf(ctx, n.station * ctx.geo.h), n.force});
  }
}

// The rows of the earth-pressure table that the report prints, with the
// values the plot-data file draws (second column back to a pressure).
void collectPressure(const RunContext& ctx, ProblemResults& out) {
  const int rows = ctx.pressureRows;
  if (ctx.control.earthPressureOption < 1 || rows <= 0 || !(ctx.geo.h > 0.0)) return;
  for (int c = ZD; c <= LOAD; ++c) {
    const auto k = static_cast<std::size_t>(c);
    if (!ctx.work.held[k] || ctx.work.arrays[k].size() < static_cast<std::size_t>(rows)) return;
  }
  const auto column = [&](PressureColumn c, int r) {
    return ctx.work.arrays[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
  };
  const int step = pressureRowStep(ctx.control.earthPressureOption, rows, ctx.control.unitSystem());
  for (int r : shownPressureRows(rows, step)) {
    PressureRow row;
    row.depth = depthOf(ctx, column(ZD, r));
    row.load = column(TOT, r) / ctx.geo.h;
    row.total = column(LOAD, r);
    row.soil = column(SOIL, r);
    row.uniform = column(UNIF, r);
    row.apparent = column(APPAR, r);
    row.surcharge = column(LIST, r);
    row.water = column(WATER, r);
    out.pressure.push_back(row);
  }
}

// The curve table as the iteration read it: p back to a force per unit
// length (the table holds it per station spacing).
void collectCurves(const RunContext& ctx, ProblemResults& out) {
  const int count = ctx.curves.count;
  if (count <= 0 || count > kMaxCurves || !(ctx.geo.h > 0.0)) return;
  for (int c = 0; c < count; ++c) {
    const PyCurve& curve = ctx.curves.curves[static_cast<std::size_t>(c)];
    CurveResult result;
    result.firstStation = curve.first;
    result.lastStation = curve.last;
    result.depth = depthOf(ctx, curve.first * ctx.geo.h);
    result.soilType = curve.soilType ? soilTypeCode(*curve.soilType) : 0;
    result.earthPressureSpring = curve.spring;
    const int points = std::clamp(curve.n, 0, kMaxCurvePoints);
    for (int k = 0; k < points; ++k) {
      const auto i = static_cast<std::size_t>(k);
      result.points.push_back({curve.y[i], curve.p[i] / ctx.geo.h});
    }
    out.curves.push_back(std::move(result));
  }
}

}  // namespace

void beginProblemResults(RunContext& ctx) {
  ctx.kept.iterations = -1;
  ctx.kept.overAllowable = ctx.kept.notClosed = 0;
  ctx.kept.firstWarning = ctx.warnings.size();
  ctx.pressureRows = 0;
  ctx.kept.earthLoad.clear();
  ctx.kept.notes.clear();
}

ProblemResults collectProblemResults(const RunContext& ctx, ProblemEnding ending, const std::string& reason) {
  ProblemResults out;
  out.number = ctx.problemCounter;
  out.title = trimmed(ctx.title);
  out.stageCode = ctx.control.stageCode;
  out.unitSystem = ctx.control.unitSystem();
  out.units = unitsOf(out.unitSystem);
  out.increments = ctx.geo.N;
  out.increment = ctx.geo.h;
  out.excavationDepth = depthOf(ctx, ctx.geo.xexc);
  // Water levels exist where the soil data of this problem put them on the
  // wall; a level below the toe is no water at all.
  if (ctx.soil.read) {
    const double toe = ctx.geo.N * ctx.geo.h;
    const auto onWall = [&](double level) -> std::optional<double> {
      if (!(level >= 0.0 && level <= toe)) return std::nullopt;
      return depthOf(ctx, level);
    };
    out.waterTableDepth = onWall(ctx.soil.wall.wt);
    out.excavationWaterDepth = onWall(ctx.soil.wall.wte);
  }
  out.earthPressureOption = ctx.control.earthPressureOption;
  out.pyOption = ctx.control.pyOption;
  out.maxIterations = ctx.geo.maxIterations;
  if (ctx.kept.iterations >= 0) out.iterations = ctx.kept.iterations;
  if (ctx.kept.firstWarning <= ctx.warnings.size()) {
    out.warnings.assign(ctx.warnings.begin() + static_cast<std::ptrdiff_t>(ctx.kept.firstWarning), ctx.warnings.end());
  }
  out.ending = ending;
  out.reason = reason;
  if (ending == ProblemEnding::Solved && ctx.failureFlag == 1) {
    if (ctx.kept.overAllowable > 0) {
      out.ending = ProblemEnding::DeflectionExceeded;
      out.reason = "maximum allowable deflection exceeded at " + std::to_string(ctx.kept.overAllowable) + " stations";
    } else {
      out.ending = ProblemEnding::NotClosed;
      out.reason = "maximum number of iterations reached; solution not closed within the specified tolerance";
    }
  }
  if (out.ending == ProblemEnding::Solved && ctx.kept.current) collectStations(ctx, out);
  collectPressure(ctx, out);
  collectCurves(ctx, out);
  assessProblem(ctx, out);
  out.analysisWidth = ctx.geo.width;
  out.display = displayUnitsOf(ctx, out);
  // Every warning of the problem in one list: the engine's, what the report
  // said of the input, a cut title, and the assessment at the default limit.
  out.warnings.insert(out.warnings.end(), ctx.kept.notes.begin(), ctx.kept.notes.end());
  out.titleCut = ctx.titleCut;
  if (ctx.titleCut) out.warnings.push_back("the title was cut to the 70 characters of its field");
  applySafetyLimit(out, kDefaultMinPassiveSafety);
  return out;
}

}  // namespace quendo
