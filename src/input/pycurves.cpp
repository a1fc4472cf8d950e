// Soil resistance curves given in the input, each attached to one station.
// On this path they go straight into the curve table: echoed, written to the
// plot-data file and scaled by their multipliers (p also by h, so that the
// table holds force per station spacing like the generated curves).
#include <array>
#include <string>

#include "report/problem_end.hpp"
#include "core/errors.hpp"
#include "input/pycurves.hpp"
#include "report/format.hpp"

namespace quendo {

namespace {

struct CurveHead {
  int station = 0;
  int points = 0;
  double pMultiplier = 0.0;
  double yMultiplier = 0.0;
};

std::string curveName(const RunContext& ctx, int number, int station) {
  return inputPosition(ctx.input) + ": p-y curve " +
         std::to_string(number) + " at station " + std::to_string(station);
}

void writeHeading(RunContext& ctx) {
  static const Format kHeading{
      "(//6X,'**************************************************'/6X,'*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *'/6X,'**************************************************'/)"};
  kHeading(ctx.report);
}

// A negative number of user curves ends the problem without a message.
void checkCurveCount(RunContext& ctx, int count) {
  if (count < 0) throw ProblemEnded{"negative number of user-specified p-y curves"};
  checkCount(ctx.report, controlRecordPosition(ctx.input, ctx.control), "NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES", count, kMaxCurves);
}

// A curve needs at least two points to be interpolated and fits in a table
// row of 34. Curves come at the depths of the boring log, and the last one
// often lies below the toe: the spring walk interpolates a chain down to the
// toe and gives a lone curve beyond it nothing, so such a station is taken.
// Above the wall top there is no station to attach a spring to.
void checkCurveHead(const RunContext& ctx, int number, const CurveHead& head) {
  if (head.points < 2 || head.points > kMaxCurvePoints) {
    throw InputError(curveName(ctx, number, head.station) + " has " + std::to_string(head.points) +
                     " points; expected 2 to " + std::to_string(kMaxCurvePoints));
  }
  if (head.station < 0) {
    throw InputError(curveName(ctx, number, head.station) +
                     " lies above the wall top; expected a station of 0 or more");
  }
}

// The spring of a deflection is taken from the segment that holds it, found
// by walking the points in order: a curve whose deflections go back (the
// same curve listed from y = 4 down to -4, or a negative y-multiplier) would
// give another segment and another answer without a word. Equal neighbours
// (a vertical step) are allowed.
void checkDeflectionsIncrease(const RunContext& ctx, int number, const CurveHead& head,
                              const std::array<double, kMaxCurvePoints>& ys) {
  for (int k = 1; k < head.points; ++k) {
    const double before = ys[static_cast<std::size_t>(k - 1)];
    const double y = ys[static_cast<std::size_t>(k)];
    if (y >= before) continue;
    throw InputError(curveName(ctx, number, head.station) + ": point " + std::to_string(k + 1) +
                     " has the deflection y = " + messageNumber(y) + " after y = " + messageNumber(before) +
                     " at point " + std::to_string(k) +
                     " (after the y-multiplier); expected deflections that never decrease from point to point");
  }
}

void writeToOnlyRow(RunContext& ctx, const CurveHead& head, int contd) {
  static const Format kToOnly{"(9X,I4,I3,5X,1P,2E14.3,1(10X,I3))"};
  kToOnly(ctx.report, head.station, contd, head.pMultiplier, head.yMultiplier, head.points);
}

void writeCurveTitles(RunContext& ctx) {
  static const Format kTitles{"(//'     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER','      POINTS     ')"};
  kTitles(ctx.report);
}

void writePointTitles(RunContext& ctx) {
  static const Format kPointTitles{
      "(/18X,'    Y    ',12X,'   P    '/18X,2X,A3,16X,A4,A1,A2/18X,'---------',12X,'--------')"};
  const UnitLabels& u = ctx.units;
  kPointTitles(ctx.report, u.LEN3, u.FORCE4, u.SLASH, u.LEN2);
}

// The row layout follows the continuation flags of this curve and the one
// before it, as in the stiffness table: a curve that opens a run below the
// excavation shows its station as FROM, the curves that continue a run show
// it as TO, a curve above the excavation shows both.
void writeCurveHead(RunContext& ctx, const CurveHead& head, int contd, int previousContd) {
  static const Format kFromOnly{"(5X,I4,4X,I3,5X,1P,2E14.3,1(10X,I3))"};
  static const Format kFromAndTo{"(5X,2I4,I3,5X,2E14.3,1(8X,I4))"};
  writeCurveTitles(ctx);
  const int caseNumber = contd + 1 + 2 * previousContd;
  if (caseNumber == 2) {
    kFromOnly(ctx.report, head.station, contd, head.pMultiplier, head.yMultiplier, head.points);
  } else if (caseNumber == 3 || caseNumber == 4) {
    writeToOnlyRow(ctx, head, contd);
  } else {
    kFromAndTo(ctx.report, head.station, head.station, contd, head.pMultiplier, head.yMultiplier, head.points);
  }
  writePointTitles(ctx);
}

// The analysis takes the straight segment between two points of different
// deflection; a curve whose scaled deflections are all alike (a y-multiplier
// of 0, or one y typed for every point) has none and would silently give the
// station no soil resistance at all.
void checkCurveHasSegment(const RunContext& ctx, int number, const CurveHead& head,
                          const std::array<double, kMaxCurvePoints>& y) {
  for (int k = 1; k < head.points; ++k) {
    if (y[static_cast<std::size_t>(k)] != y[0]) return;
  }
  throw InputError(curveName(ctx, number, head.station) + ": every point has the deflection y = " +
                   messageNumber(y[0]) + " (y-multiplier " + messageNumber(head.yMultiplier) +
                   "); expected points at different deflections");
}

void readCurvePoints(RunContext& ctx, const CurveHead& head, PyCurve& curve) {
  static const Format kPoint{"(17X,1P,E10.3,10X,1P,E10.3)"};
  for (int k = 0; k < head.points; ++k) {
    double y = 0.0, p = 0.0;
    ctx.input.readInto("P-Y CURVE POINT (Y, P)", y, p);
    const double yScaled = y * head.yMultiplier;
    const double pScaled = p * head.pMultiplier;
    writeList(ctx.plot, yScaled, pScaled);
    kPoint(ctx.report, yScaled, pScaled);
    curve.y[static_cast<std::size_t>(k)] = yScaled;
    curve.p[static_cast<std::size_t>(k)] = pScaled * ctx.geo.h;
  }
}

void readDirectCurves(RunContext& ctx, int count) {
  writeHeading(ctx);
  checkCurveCount(ctx, count);
  writeList(ctx.plot, ctx.control.unitCode, count);
  int previousContd = 0;
  for (int number = 1; number <= count; ++number) {
    CurveHead head;
    ctx.input.readInto("P-Y CURVE (STATION, POINTS, P-MULTIPLIER, Y-MULTIPLIER)", head.station, head.points,
                       head.pMultiplier, head.yMultiplier);
    checkCurveHead(ctx, number, head);
    writeList(ctx.plot, head.station, head.points);
    // Curves at or below the excavation level continue into the stations
    // between them; a curve above it stands for its own station only.
    const int contd = head.station * ctx.geo.h >= ctx.geo.xexc ? 1 : 0;
    writeCurveHead(ctx, head, contd, previousContd);
    PyCurve& curve = ctx.curves.curves[static_cast<std::size_t>(number - 1)];
    curve = PyCurve{};
    curve.first = curve.last = head.station;
    curve.contd = contd;
    curve.n = head.points;
    readCurvePoints(ctx, head, curve);
    checkCurveHasSegment(ctx, number, head, curve.y);
    checkDeflectionsIncrease(ctx, number, head, curve.y);
    previousContd = contd;
  }
  ctx.curves.count = count;
}

// On the generation path the curves are echoed (every row with CONTD 0,
// though they reach the analysis continued) and kept for the curve file,
// which carries them ahead of the generated curves.
void readGenerationPathCurves(RunContext& ctx, int count) {
  static const Format kPoint{"(17X,1P,E10.3,10X,1P,E10.3)"};
  if (count < 0) throw ProblemEnded{"negative number of user-specified p-y curves"};
  if (count == 0) return;
  writeHeading(ctx);
  auto& kept = ctx.generation.userCurves;
  for (int number = 1; number <= count; ++number) {
    CurveHead head;
    ctx.input.readInto("P-Y CURVE (STATION, POINTS, P-MULTIPLIER, Y-MULTIPLIER)", head.station, head.points,
                       head.pMultiplier, head.yMultiplier);
    checkCurveHead(ctx, number, head);
    writeCurveTitles(ctx);
    writeToOnlyRow(ctx, head, 0);
    writePointTitles(ctx);
    FileCurve curve;
    curve.station = head.station;
    curve.n = head.points;
    for (int k = 0; k < head.points; ++k) {
      double y = 0.0, p = 0.0;
      ctx.input.readInto("P-Y CURVE POINT (Y, P)", y, p);
      curve.y[static_cast<std::size_t>(k)] = y * head.yMultiplier;
      curve.p[static_cast<std::size_t>(k)] = p * head.pMultiplier;
      kPoint(ctx.report, curve.y[static_cast<std::size_t>(k)], curve.p[static_cast<std::size_t>(k)]);
    }
    checkCurveHasSegment(ctx, number, head, curve.y);
    checkDeflectionsIncrease(ctx, number, head, curve.y);
    kept.push_back(curve);
  }
}

}  // namespace

void readUserCurves(RunContext& ctx) {
  const int pyOption = ctx.control.pyOption;
  const int count = ctx.control.userCurves;
  if (pyOption >= 3) {
    // These curves would never be read, and their records would be taken
    // for the groups that follow.
    if (count != 0) {
      throw InputError(controlRecordPosition(ctx.input, ctx.control) + ": " + std::to_string(count) +
                       " user-specified p-y curves with p-y option " + std::to_string(pyOption) +
                       "; user curves need p-y option 0, 1 or 2");
    }
    return;
  }
  if (pyOption == 2) {
    // With earth pressure option 4 the earth-pressure springs, built with
    // the pressure table, take the place of the user curves.
    if (ctx.control.earthPressureOption == 4) return;
    ctx.generation.userCurves.clear();
    readGenerationPathCurves(ctx, count);
    return;
  }
  if (count == 0) {
    if (pyOption == 0) writeList(ctx.plot, ctx.control.unitCode, 0);
    return;  // the curve table keeps the curves it holds
  }
  readDirectCurves(ctx, count);
}

}  // namespace quendo
