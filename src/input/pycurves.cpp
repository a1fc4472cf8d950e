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

std::string curveName(const RecordReader& input, int number, int station) {
  return inputPosition(input) + ": p-y curve " + std::to_string(number) + " at station " + std::to_string(station);
}

void writeCurvesHeading(TextFile& report) {
  static const Format kHeading{
      "(//6X,'**************************************************'/6X,'*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *'/6X,'**************************************************'/)"};
  kHeading(report);
}

// A negative number of user curves ends the problem without a message.
void checkCurveCount(InputChannel io, const ControlRecord& control, int count) {
  if (count < 0) throw ProblemEnded{"negative number of user-specified p-y curves"};
  checkCount(io.report, controlRecordPosition(io.input, control), "NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES",
             count, kMaxCurves);
}

// A curve needs at least two points to be interpolated and fits in a table
// row of 34. Curves come at the depths of the boring log, and the last one
// often lies below the toe: the spring walk interpolates a chain down to the
// toe and gives a lone curve beyond it nothing, so such a station is taken.
// Above the wall top there is no station to attach a spring to.
void checkCurveHead(const RecordReader& input, int number, const CurveHead& head) {
  if (head.points < 2 || head.points > kMaxCurvePoints) {
    throw InputError(curveName(input, number, head.station) + " has " + std::to_string(head.points) +
                     " points; expected 2 to " + std::to_string(kMaxCurvePoints));
  }
  if (head.station < 0) {
    throw InputError(curveName(input, number, head.station) +
                     " lies above the wall top; expected a station of 0 or more");
  }
}

// The spring of a deflection is taken from the segment that holds it, found
// by walking the points in order: a curve whose deflections go back (the
// same curve listed from y = 4 down to -4, or a negative y-multiplier) would
// give another segment and another answer without a word. Equal neighbours
// (a vertical step) are allowed.
void checkDeflectionsIncrease(const RecordReader& input, int number, const CurveHead& head,
                              const std::array<double, kMaxCurvePoints>& ys) {
  for (int k = 1; k < head.points; ++k) {
    const double before = ys[static_cast<std::size_t>(k - 1)];
    const double y = ys[static_cast<std::size_t>(k)];
    if (y >= before) continue;
    throw InputError(curveName(input, number, head.station) + ": point " + std::to_string(k + 1) +
                     " has the deflection y = " + messageNumber(y) + " after y = " + messageNumber(before) +
                     " at point " + std::to_string(k) +
                     " (after the y-multiplier); expected deflections that never decrease from point to point");
  }
}

void writeToOnlyRow(TextFile& report, const CurveHead& head, int contd) {
  static const Format kToOnly{"(9X,I4,I3,5X,1P,2E14.3,1(10X,I3))"};
  kToOnly(report, head.station, contd, head.pMultiplier, head.yMultiplier, head.points);
}

void writeCurveTitles(TextFile& report) {
  static const Format kTitles{"(//'     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER','      POINTS     ')"};
  kTitles(report);
}

void writePointTitles(TextFile& report, const UnitLabels& u) {
  static const Format kPointTitles{
      "(/18X,'    Y    ',12X,'   P    '/18X,2X,A3,16X,A4,A1,A2/18X,'---------',12X,'--------')"};
  kPointTitles(report, u.LEN3, u.FORCE4, u.SLASH, u.LEN2);
}

// The row layout follows the continuation flags of this curve and the one
// before it, as in the stiffness table: a curve that opens a run below the
// excavation shows its station as FROM, the curves that continue a run show
// it as TO, a curve above the excavation shows both.
void writeCurveHead(InputChannel io, const CurveHead& head, int contd, int previousContd) {
  static const Format kFromOnly{"(5X,I4,4X,I3,5X,1P,2E14.3,1(10X,I3))"};
  static const Format kFromAndTo{"(5X,2I4,I3,5X,2E14.3,1(8X,I4))"};
  writeCurveTitles(io.report);
  const int caseNumber = contd + 1 + 2 * previousContd;
  if (caseNumber == 2) {
    kFromOnly(io.report, head.station, contd, head.pMultiplier, head.yMultiplier, head.points);
  } else if (caseNumber == 3 || caseNumber == 4) {
    writeToOnlyRow(io.report, head, contd);
  } else {
    kFromAndTo(io.report, head.station, head.station, contd, head.pMultiplier, head.yMultiplier, head.points);
  }
  writePointTitles(io.report, io.units);
}

// The analysis takes the straight segment between two points of different
// deflection; a curve whose scaled deflections are all alike (a y-multiplier
// of 0, or one y typed for every point) has none and would silently give the
// station no soil resistance at all.
void checkCurveHasSegment(const RecordReader& input, int number, const CurveHead& head,
                          const std::array<double, kMaxCurvePoints>& y) {
  for (int k = 1; k < head.points; ++k) {
    if (y[static_cast<std::size_t>(k)] != y[0]) return;
  }
  throw InputError(curveName(input, number, head.station) +
                   ": every point has the deflection y = " + messageNumber(y[0]) + " (y-multiplier " +
                   messageNumber(head.yMultiplier) + "); expected points at different deflections");
}

void readCurvePoints(InputChannel io, TextFile& plot, double h, const CurveHead& head, PyCurve& curve) {
  static const Format kPoint{"(17X,1P,E10.3,10X,1P,E10.3)"};
  for (int k = 0; k < head.points; ++k) {
    double y = 0.0, p = 0.0;
    io.input.readInto("P-Y CURVE POINT (Y, P)", y, p);
    const double yScaled = y * head.yMultiplier;
    const double pScaled = p * head.pMultiplier;
    writeList(plot, yScaled, pScaled);
    kPoint(io.report, yScaled, pScaled);
    curve.y[static_cast<std::size_t>(k)] = yScaled;
    curve.p[static_cast<std::size_t>(k)] = pScaled * h;
  }
}

void readDirectCurves(InputChannel io, TextFile& plot, const ControlRecord& control, const Geometry& geo,
                      CurveTable& curves, int count) {
  writeCurvesHeading(io.report);
  checkCurveCount(io, control, count);
  writeList(plot, control.unitCode, count);
  int previousContd = 0;
  for (int number = 1; number <= count; ++number) {
    CurveHead head;
    io.input.readInto("P-Y CURVE (STATION, POINTS, P-MULTIPLIER, Y-MULTIPLIER)", head.station, head.points,
                      head.pMultiplier, head.yMultiplier);
    checkCurveHead(io.input, number, head);
    writeList(plot, head.station, head.points);
    // Curves at or below the excavation level continue into the stations
    // between them; a curve above it stands for its own station only.
    const int contd = head.station * geo.h >= geo.xexc ? 1 : 0;
    writeCurveHead(io, head, contd, previousContd);
    PyCurve& curve = curves.curves[static_cast<std::size_t>(number - 1)];
    curve = PyCurve{};
    curve.first = curve.last = head.station;
    curve.contd = contd;
    curve.n = head.points;
    readCurvePoints(io, plot, geo.h, head, curve);
    checkCurveHasSegment(io.input, number, head, curve.y);
    checkDeflectionsIncrease(io.input, number, head, curve.y);
    previousContd = contd;
  }
  curves.count = count;
}

// On the generation path the curves are echoed (every row with CONTD 0,
// though they reach the analysis continued) and kept for the curve file,
// which carries them ahead of the generated curves.
void readGenerationPathCurves(InputChannel io, std::vector<FileCurve>& kept, int count) {
  static const Format kPoint{"(17X,1P,E10.3,10X,1P,E10.3)"};
  if (count < 0) throw ProblemEnded{"negative number of user-specified p-y curves"};
  if (count == 0) return;
  writeCurvesHeading(io.report);
  for (int number = 1; number <= count; ++number) {
    CurveHead head;
    io.input.readInto("P-Y CURVE (STATION, POINTS, P-MULTIPLIER, Y-MULTIPLIER)", head.station, head.points,
                      head.pMultiplier, head.yMultiplier);
    checkCurveHead(io.input, number, head);
    writeCurveTitles(io.report);
    writeToOnlyRow(io.report, head, 0);
    writePointTitles(io.report, io.units);
    FileCurve curve;
    curve.station = head.station;
    curve.n = head.points;
    for (int k = 0; k < head.points; ++k) {
      double y = 0.0, p = 0.0;
      io.input.readInto("P-Y CURVE POINT (Y, P)", y, p);
      curve.y[static_cast<std::size_t>(k)] = y * head.yMultiplier;
      curve.p[static_cast<std::size_t>(k)] = p * head.pMultiplier;
      kPoint(io.report, curve.y[static_cast<std::size_t>(k)], curve.p[static_cast<std::size_t>(k)]);
    }
    checkCurveHasSegment(io.input, number, head, curve.y);
    checkDeflectionsIncrease(io.input, number, head, curve.y);
    kept.push_back(curve);
  }
}

}  // namespace

void readUserCurves(InputChannel io, TextFile& plot, const ControlRecord& control, const Geometry& geo,
                    CurveTable& curves, std::vector<FileCurve>& userCurves) {
  const int pyOption = control.pyOption;
  const int count = control.userCurves;
  if (pyOption >= 3) {
    // These curves would never be read, and their records would be taken
    // for the groups that follow.
    if (count != 0) {
      throw InputError(controlRecordPosition(io.input, control) + ": " + std::to_string(count) +
                       " user-specified p-y curves with p-y option " + std::to_string(pyOption) +
                       "; user curves need p-y option 0, 1 or 2");
    }
    return;
  }
  if (pyOption == 2) {
    // With earth pressure option 4 the earth-pressure springs, built with
    // the pressure table, take the place of the user curves.
    if (control.earthPressureOption == 4) return;
    userCurves.clear();
    readGenerationPathCurves(io, userCurves, count);
    return;
  }
  if (count == 0) {
    if (pyOption == 0) writeList(plot, control.unitCode, 0);
    return;  // the curve table keeps the curves it holds
  }
  readDirectCurves(io, plot, control, geo, curves, count);
}

}  // namespace quendo
