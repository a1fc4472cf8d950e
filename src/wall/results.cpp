// Results of a problem: the deflections of the last solution turned into the
// quantities an engineer reads (slope, moment, shear, soil reaction, net force
// per station) and the forces taken by the restraints, the tie-backs and the
// specified points. All of it by central differences over the final
// deflections and the flexural rigidity the iteration ended with.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/errors.hpp"
#include "report/format.hpp"
#include "wall/analysis.hpp"

namespace quendo {

namespace {

// Derived quantities of one problem for stations -1..N+1 (moments to N+2).
struct StationResults {
  StationColumn<double> moment, slope, shear, netForce;
};

// Depths are printed in feet in English units (the length unit is the inch).
double printedDepth(const RunContext& ctx, double x) { return reportDepth(ctx.control.unitSystem(), x); }

std::string where(const RunContext& ctx) {
  return ctx.input.fileName() + ", problem " + std::to_string(ctx.problemCounter);
}

void requireSizedColumns(const RunContext& ctx) {
  const int entries = ctx.geo.N + 7;
  if (ctx.geo.N < 0 || ctx.wall.w.entries() != entries || ctx.wall.reaction.entries() != entries ||
      ctx.table.F.entries() != entries) {
    throw std::logic_error("results: the station columns are not sized for N = " + std::to_string(ctx.geo.N));
  }
}

void writeResultsHeading(TextFile& report, int iterations) {
  static const Format kHeading{"(//'     RESULTS'/'     -------'/'     NUMBER OF ITERATIONS : ',I3)"};
  kHeading(report, iterations);
}

// A solution that exceeded the allowable deflection or did not close is not
// shown at all: its numbers would look like a design answer. Returns true
// when such a failure was written (report and monitor).
bool writeFailure(TextFile& report, TextFile& monitor, int maxIterations, const IterationOutcome& outcome) {
  static const Format kExceeded{
      "(/'     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***',I4,'  *** STATIONS *****')"};
  static const Format kNotClosed{
      "(/'     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****'/'     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED',' TOLERANCE *****')"};
  if (maxIterations == 0) return false;  // a single linear solution has nothing to close
  if (outcome.overAllowable > 0) {
    kExceeded(report, outcome.overAllowable);
    kExceeded(monitor, outcome.overAllowable);
    return true;
  }
  if (outcome.notClosed > 0) {
    kNotClosed(report);
    kNotClosed(monitor);
    return true;
  }
  return false;
}

// A zero pivot at a station that no code fixes leaves its deflection at
// zero: a wall without curves, supports or specified points would print a
// zero toe deflection, a moment at a free toe and a reaction from nowhere.
// The numbers are still written (they are what the equations give), but
// behind a warning, and the host learns of it.
void warnOfZeroPivots(RunContext& ctx, const IterationOutcome& outcome) {
  static const Format kWarning{
      "(/29X,'**** WARNING ****'/5X,'ZERO PIVOT AT',I5,' STATION(S), THE FIRST AT STATION',I5/5X,'NOTHING HOLDS THE WALL THERE: NO P-Y CURVE, SUPPORT OR SPECIFIED'/5X,'POINT. THE NUMBERS BELOW ARE NOT A SOLUTION OF THE WALL.')"};
  if (outcome.zeroPivots == 0) return;
  kWarning(ctx.report, outcome.zeroPivots, outcome.firstZeroPivot);
  ctx.warnings.push_back(where(ctx) + ": zero pivot at " + std::to_string(outcome.zeroPivots) +
                         " station(s), the first at station " + std::to_string(outcome.firstZeroPivot) +
                         ": nothing holds the wall there (no p-y curve, support or specified point); the results are not a solution");
}

// Something that can take a force or a moment from the wall at its stations
// 0..N: a spring or rotational spring of the station table (tie-backs enter
// it as springs), a specified deflection or slope, or a p-y curve with some
// resistance that is not wholly below the toe. A curve above the top may
// still be spread down to the wall by a continuation, so only curves beyond
// the toe count as missing it.
bool somethingHoldsTheWall(const RunContext& ctx) {
  const int n = ctx.geo.N;
  for (int j = 0; j <= n; ++j) {
    if (ctx.table.S[j] != 0.0 || ctx.table.R[j] != 0.0) return true;
  }
  for (const SpecifiedPoint& point : ctx.points) {
    if (point.station >= 0 && point.station <= n) return true;
  }
  const int count = std::min(ctx.curves.count, static_cast<int>(ctx.curves.curves.size()));
  for (int k = 0; k < count; ++k) {
    const PyCurve& c = ctx.curves.curves[static_cast<std::size_t>(k)];
    if (c.n < 2 || std::min(c.first, c.last) > n) continue;
    for (int i = 0; i < c.n && i < kMaxCurvePoints; ++i) {
      if (c.p[static_cast<std::size_t>(i)] != 0.0) return true;
    }
  }
  return false;
}

void writeStationHeading(TextFile& report, const UnitLabels& u) {
  static const Format kTitles{
      "(/'   STA I      X         DEFL.       SLOPE     ',' MOMENT      SHEAR    SOIL_REACT NET_FORCE/STA ','   EI')"};
  static const Format kUnits{
      "(12X,A3,9X,A3,10X,'RAD',6X,A3,A1,A2,7X,A4,3X,4X,A3,'/',A2,7X,A4,6X,A3,A1,A2,A2,A1/'   ------    ----        ----       -----     ',' ------      ------    ---------   ---------   ','---------')"};
  kTitles(report);
  kUnits(report, u.FEET3, u.LEN3, u.FORCE3, u.DASH, u.LEN2, u.FORCE4, u.FORCE3, u.LEN2, u.FORCE4, u.FORCE3, u.DASH,
         u.LEN2, u.POWER, u.SQUARE);
}

// The wall is extended by one straight-line station beyond each end so that
// the moments at -1..N+1 and N+2 have their neighbours.
void extendDeflections(StationColumn<double>& w, int n) {
  w[-2] = 2.0 * w[-1] - w[0];
  w[n + 2] = 2.0 * w[n + 1] - w[n];
}

// M = EI * curvature. The moment above the top is zero (M(-1) and, taken
// the same way, M(-2)).
void computeMoments(const RunContext& ctx, StationColumn<double>& moment) {
  const StationColumn<double>& w = ctx.wall.w;
  const StationColumn<double>& F = ctx.table.F;
  const double h2 = ctx.geo.h * ctx.geo.h;
  moment[-2] = 0.0;
  moment[-1] = 0.0;
  for (int j = 0; j <= ctx.geo.N + 2; ++j) {
    moment[j] = F[j] * (w[j - 1] - 2.0 * w[j] + w[j + 1]) / h2;
  }
}

// A couple c = T/(2h) at station s enters the difference equations as two
// opposite forces at s-1 and s+1; the net force and the shear computed from
// the moments must give those back so that they show what the wall carries.
void applyCouples(const RunContext& ctx, int i, double& netForce, double& shear) {
  for (const TListEntry& couple : ctx.tList) {
    const double c = couple.value;
    if (couple.station == i - 1) {
      netForce = netForce + c;
      shear = shear - c / 2.0;
    }
    if (couple.station == i + 1) {
      netForce = netForce - c;
      shear = shear - c / 2.0;
    }
    if (couple.station == i) shear = shear - c;
  }
}

void computeStationResults(const RunContext& ctx, StationResults& r) {
  const StationColumn<double>& w = ctx.wall.w;
  const double h = ctx.geo.h;
  const double twoH = 2.0 * h;
  computeMoments(ctx, r.moment);
  for (int i = -1; i <= ctx.geo.N + 1; ++i) {
    r.slope[i] = (w[i + 1] - w[i - 1]) / twoH;
    double shear = (r.moment[i + 1] - r.moment[i - 1]) / twoH;
    double netForce = (r.moment[i - 1] - 2.0 * r.moment[i] + r.moment[i + 1]) / h;
    applyCouples(ctx, i, netForce, shear);
    r.shear[i] = shear;
    r.netForce[i] = netForce;
  }
}

void writeStationRows(RunContext& ctx, const StationResults& r) {
  static const Format kRow{"(2X,I4,2X,1P,E10.3,1P,7E12.3)"};
  for (int i = 0; i <= ctx.geo.N; ++i) {
    const double x = i * ctx.geo.h;
    kRow(ctx.report, i, printedDepth(ctx, x), ctx.wall.w[i], r.slope[i], r.moment[i], r.shear[i],
         ctx.wall.reaction[i], r.netForce[i], ctx.table.F[i]);
  }
}

// The plot-data file draws stations 0..N+1 with X in the length unit itself.
void keepStationResults(ResultsKept& kept, const Geometry& geo, const WallState& wall, const StationColumn<double>& F,
                        const StationResults& r) {
  const int n = geo.N;
  const auto size = static_cast<std::size_t>(n) + 2;
  for (auto* column : {&kept.x, &kept.deflection, &kept.moment, &kept.shear, &kept.netForce, &kept.ei, &kept.reaction,
                       &kept.slope}) {
    column->assign(size, 0.0);
  }
  for (int i = 0; i <= n + 1; ++i) {
    const auto k = static_cast<std::size_t>(i);
    kept.x[k] = i * geo.h;
    kept.deflection[k] = wall.w[i];
    kept.moment[k] = r.moment[i];
    kept.shear[k] = r.shear[i];
    kept.netForce[k] = r.netForce[i];
    kept.ei[k] = F[i];
    kept.reaction[k] = wall.reaction[i];
    kept.slope[k] = r.slope[i];
  }
  kept.stations = n + 1;
}

// Slopes and net forces exist for stations -1..N+1; anything else would be
// read from outside the wall.
void requireResultStation(const RunContext& ctx, int station, const std::string& what) {
  if (station < -1 || station > ctx.geo.N + 1) {
    throw InputError(where(ctx) + ": " + what + " is at station " + std::to_string(station) +
                     ", outside the wall (stations -1 to " + std::to_string(ctx.geo.N + 1) + ")");
  }
}

double tieBackAngle(const TieBack& tie) { return tie.angle * double(3.1416f) / 180.0; }

// Everything the tables below read is checked before the first line of them
// is written, so bad data never leaves a half-written results section.
void checkResultInput(const RunContext& ctx) {
  int row = 0;
  for (const TableBEntry& b : ctx.tableB) {
    ++row;
    if (b.to < b.from) continue;  // an empty range prints nothing
    const std::string what = "restraint row " + std::to_string(row) + " (stations " + std::to_string(b.from) +
                             " to " + std::to_string(b.to) + ")";
    requireResultStation(ctx, b.from, what);
    requireResultStation(ctx, b.to, what);
  }
  int n = 0;
  for (const TieBack& tie : ctx.tieBacks) {
    ++n;
    const std::string what = "tie-back " + std::to_string(n);
    requireResultStation(ctx, tie.station, what);
    if (std::cos(tieBackAngle(tie)) == 0.0) {
      throw InputError(where(ctx) + ": " + what + " is vertical (cos of its angle is 0); its force cannot be resolved");
    }
  }
  if (!ctx.tieBacks.empty() && ctx.geo.width == 0.0) {
    throw InputError(where(ctx) + ": the analysis width is 0, so the force per tie-back cannot be computed");
  }
  // Specified points were held to the stations of the equations at reading.
  for ([[maybe_unused]] const SpecifiedPoint& point : ctx.points) assert(pointImposable(point, ctx.geo.N));
}

void writeRestraints(RunContext& ctx, const StationResults& r) {
  static const Format kHeading{
      "(//'     LATERAL AND ROTATIONAL RESTRAINT RESULTS'/'     ----------------------------------------'//'     STA         X             FORCE           MOMENT'/'               ',A3,14X,A3,11X,A3,'-',A3/'    -----    ---------       ---------       ---------')"};
  static const Format kRow{"(3X,I5,2X,1P,E12.3,3(2X,1P,E15.4))"};
  ctx.kept.restraints.clear();
  if (ctx.tableB.empty()) return;
  const UnitLabels& u = ctx.units;
  kHeading(ctx.report, u.FEET3, u.FORCE3, u.FORCE3, u.LEN3);
  for (const TableBEntry& b : ctx.tableB) {
    for (int j = b.from; j <= b.to; ++j) {
      const double force = b.S * ctx.wall.w[j];
      const double moment = b.R * r.slope[j];
      kRow(ctx.report, j, printedDepth(ctx, j * ctx.geo.h), force, moment);
      ctx.kept.restraints.push_back({j, force, moment});
    }
  }
}

// Force per anchor from the force per station: the station force belongs to
// the analysis width, one anchor to its spacing (feet in English units).
double forcePerAnchor(const RunContext& ctx, double perStation, double spacing) {
  switch (ctx.control.unitSystem()) {
    case UnitSystem::English: return perStation * 12.0 * spacing / ctx.geo.width;
    case UnitSystem::SI: return perStation * spacing / ctx.geo.width;
  }
  return perStation;
}

void writeTieBacks(RunContext& ctx) {
  static const Format kHeading{
      "(//'     TIE BACK RESULTS'/'     ----------------'//'     N     STA         X       ',' HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK'/'                     ',A3,12X,A3,15X,A3,15X,A3/'   -----  -----    --------    ',' --------------   --------------   --------------')"};
  static const Format kRow{"(1X,I5,2X,I5,2X,1P,E12.3,8(2X,1P,E15.4))"};
  ResultsKept& kept = ctx.kept;
  kept.tieHorizontal.clear();
  kept.tiePerStation.clear();
  kept.tiePerAnchor.clear();
  if (ctx.tieBacks.empty()) return;
  const UnitLabels& u = ctx.units;
  kHeading(ctx.report, u.FEET3, u.FORCE3, u.FORCE3, u.FORCE3);
  int n = 0;
  for (const TieBack& tie : ctx.tieBacks) {
    ++n;
    const double cosAlpha = std::cos(tieBackAngle(tie));
    const double horizontal = tie.Q - tie.S * ctx.wall.w[tie.station];
    const double perStation = horizontal / cosAlpha;
    const double perAnchor = forcePerAnchor(ctx, perStation, tie.spacing);
    kRow(ctx.report, n, tie.station, tie.depth, horizontal, perStation, perAnchor);
    kept.tieHorizontal.push_back(horizontal);
    kept.tiePerStation.push_back(perStation);
    kept.tiePerAnchor.push_back(perAnchor);
  }
}

void writeNodeReactions(RunContext& ctx, const StationResults& r) {
  static const Format kHeading{
      "(//'     NODE REACTIONS'/'     --------------'//'     N     STA         X            FORCE    '/'                     ',A3,12X,A3/'   -----  -----    --------    --------------')"};
  static const Format kRow{"(1X,I5,2X,I5,2X,1P,E12.3,8(2X,1P,E15.4))"};
  ctx.kept.nodeReactions.clear();
  if (ctx.points.empty()) return;
  kHeading(ctx.report, ctx.units.FEET3, ctx.units.FORCE3);
  int i = 0;
  for (const SpecifiedPoint& point : ctx.points) {
    ++i;
    const int s = point.station;
    kRow(ctx.report, i, s, printedDepth(ctx, s * ctx.geo.h), r.netForce[s]);
    ctx.kept.nodeReactions.push_back({s, r.netForce[s]});
  }
}

}  // namespace

bool endIfNothingHoldsTheWall(RunContext& ctx) {
  static const Format kWarning{
      "(/29X,'**** WARNING ****'/5X,'NOTHING HOLDS THE WALL: NO P-Y CURVE, SUPPORT OR SPECIFIED POINT'/5X,'ACTS AT ITS STATIONS. THE WALL IS NOT SOLVED.')"};
  if (somethingHoldsTheWall(ctx)) return false;
  // Solving would give a rigid-body drift out of round-off and call it a
  // solution; the problem ends here, without results, behind the warning.
  ctx.kept.current = false;
  if (ctx.report.lineOpen()) ctx.report.endLine();
  kWarning(ctx.report);
  ctx.warnings.push_back(where(ctx) + ": " + kNothingHoldsTheWall);
  return true;
}

void writeResults(RunContext& ctx, const IterationOutcome& outcome) {
  ctx.kept.current = false;
  warnOfZeroPivots(ctx, outcome);
  ctx.kept.iterations = outcome.iterations;
  ctx.kept.overAllowable = outcome.overAllowable;
  ctx.kept.notClosed = outcome.notClosed;
  writeResultsHeading(ctx.report, outcome.iterations);
  if (writeFailure(ctx.report, ctx.monitor, ctx.geo.maxIterations, outcome)) {
    ctx.failureFlag = 1;
    return;
  }
  requireSizedColumns(ctx);
  checkResultInput(ctx);
  writeStationHeading(ctx.report, ctx.units);
  extendDeflections(ctx.wall.w, ctx.geo.N);

  StationResults r;
  for (auto* column : {&r.moment, &r.slope, &r.shear, &r.netForce}) column->reset(ctx.geo.N);
  computeStationResults(ctx, r);
  writeStationRows(ctx, r);
  keepStationResults(ctx.kept, ctx.geo, ctx.wall, ctx.table.F, r);

  writeRestraints(ctx, r);
  writeTieBacks(ctx);
  writeNodeReactions(ctx, r);
  ctx.kept.current = true;
  ctx.failureFlag = 0;
}

}  // namespace quendo
