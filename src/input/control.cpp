// The records that open a problem: the control record, the wall geometry and
// solution controls, and the specified deflections and slopes, with their
// echo. This is also where the per-problem station tables are sized, so every
// later group of the problem can index stations -3..N+3 safely.
#include <cmath>
#include <string>

#include "report/problem_end.hpp"
#include "core/errors.hpp"
#include "input/structure.hpp"
#include "report/format.hpp"

namespace quendo {
namespace {

// The blank line that stands for an empty group in the echo.
void writeEmptyGroupLine(TextFile& report) {
  static const Format kEmptyGroup{"(/'                    ')"};
  kEmptyGroup(report);
}

void echoControlParameters(TextFile& report, const ControlRecord& c) {
  static const Format kControlEcho{
      "(//6X,'**************************************************'/6X,'*        PROGRAM CONTROL PARAMETERS              *'/6X,'**************************************************'//6X,'NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES  = ',I2/6X,'NO OF WALL SECTIONS                                = ',I2/6X,'NO OF CROSS SECTIONS                               = ',I2/6X,'GENERATE EARTH PRESSURE INTERNALLY                 = ',I2/6X,'GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   = ',I2/6X,'NO OF P-Y MODIFICATION FACTORS FOR GEN. P-Y CURVES = ',I2/6X,'NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  = ',I2/6X,'NO OF TIE BACKS                                    = ',I2)"};
  static const Format kEmptyLine{"(A)"};
  static const Format kHingeMessage{
      "(6X,'CONSIDER ZERO MOMENT (AASHTO HINGE MODEL) IN WALL'/6X,'AT TIE BACK LOCATIONS EXCEPT TOP ONE'/)"};

  const int generatesPressure = c.earthPressureOption >= 2 ? 1 : 0;
  const int generatesCurves = c.pyOption == 2 ? 1 : 0;
  kControlEcho(report, c.specifiedPoints, c.wallSections, c.crossSections, generatesPressure, generatesCurves,
               c.modificationFactors, c.userCurves, c.tieBacks);
  if (c.tieBacks < 1) {
    kEmptyLine(report, "");
  } else if (c.hingeOption == 1) {
    kHingeMessage(report);
  }
}

void readWallGeometry(RecordReader& input, Geometry& g) {
  int unused9 = 0, unused10 = 0;
  input.readInto("WALL GEOMETRY AND SOLUTION CONTROLS", g.N, g.h, g.maxDeflection, g.tolerance, g.xexc, g.width,
                 g.wallHeight, g.maxIterations, unused9, unused10);
}

void echoWallGeometry(TextFile& report, const Geometry& g, UnitSystem units, const UnitLabels& labels) {
  static const Format kGeometryEcho{
      "(/6X,'HEIGHT OF WALL                                     = ',F10.3,A3/6X,'NUMBER OF INCREMENTS                               = ',I10/6X,'INCREMENT LENGTH                                   = ',F10.3,A3)"};
  // English walls are entered in inches but engineers read their height in feet.
  if (units == UnitSystem::English) {
    kGeometryEcho(report, reportDepth(UnitSystem::English, g.wallHeight), labels.FEET3, g.N, g.h, labels.LEN3);
  } else {
    kGeometryEcho(report, g.wallHeight, labels.LEN3, g.N, g.h, labels.LEN3);
  }
}

// The station tables hold N + 7 entries; a wall beyond that storage, or one
// without length, cannot be modelled.
void checkWallDiscretisation(const Geometry& g, const RecordReader& input, TextFile& report) {
  if (g.N > kMaxIncrements) endWithTooMuchData(report);
  if (g.N < 1) {
    throw InputError(inputPosition(input) + ": WALL GEOMETRY AND SOLUTION CONTROLS: number of increments N = " +
                     std::to_string(g.N) + ", expected at least 1");
  }
  if (!(g.h > 0.0)) {
    throw InputError(inputPosition(input) + ": WALL GEOMETRY AND SOLUTION CONTROLS: increment length h = " +
                     messageNumber(g.h) + ", expected a positive length");
  }
  // The difference equations carry h^3 and the moments divide by h^2: a
  // length whose cube underflows to zero or overflows would put NaN or
  // infinite numbers into the results.
  if (!std::isnormal(g.h * g.h * g.h)) {
    throw InputError(inputPosition(input) +
                     ": WALL GEOMETRY AND SOLUTION CONTROLS: increment length h = " + messageNumber(g.h) +
                     " is out of the range the difference equations can take (its cube must be a normal "
                     "floating-point number)");
  }
}

void deriveGeometry(Geometry& g) {
  g.length = g.N * g.h;
  g.twoH = 2.0 * g.h;
  g.h2 = g.h * g.h;
  g.h3 = g.h * g.h * g.h;
}

void echoSolutionControls(InputChannel io, const Geometry& g) {
  static const Format kSolutionControls{
      "(6X,'MAXIMUM ALLOWABLE DEFLECTION                       = ',F10.3,A3/6X,'DEFLECTION CLOSURE TOLERANCE                       = ',1P,E10.3,A3/6X,'MAXIMUM NUMBER OF ITERATIONS                       = ',I10)"};
  if (g.maxIterations < 0) throw ProblemEnded{"negative maximum number of iterations"};
  // The iteration closes when no deflection changes by more than the
  // tolerance: a tolerance of zero or less can never be met, and every
  // problem would end on the iteration limit.
  // A limit beyond what the report can print would also let a problem that
  // never closes run for hours and fill the disk with monitor lines.
  if (g.maxIterations > kMaxIterations) {
    throw InputError(inputPosition(io.input) +
                     ": WALL GEOMETRY AND SOLUTION CONTROLS: maximum number of iterations = " +
                     std::to_string(g.maxIterations) + ", expected 0 to " + std::to_string(kMaxIterations));
  }
  if (g.maxIterations > 0 && !(g.tolerance > 0.0)) {
    throw InputError(inputPosition(io.input) +
                     ": WALL GEOMETRY AND SOLUTION CONTROLS: deflection closure tolerance = " +
                     messageNumber(g.tolerance) + ", expected a positive length");
  }
  if (g.maxIterations > 0) {
    kSolutionControls(io.report, g.maxDeflection, io.units.LEN3, g.tolerance, io.units.LEN3, g.maxIterations);
  }
}

// Per-problem tables: everything the structural groups fill is rebuilt here,
// so nothing of the previous problem leaks into this one.
void resetProblemTables(int n, StationTable& table, StationColumn<int>& codes) {
  table.reset(n);
  codes.reset(n);
  codes.fill(kOrdinary);
}

void clearStructuralLists(RunContext& ctx) {
  // A problem without wall sections reads none; the wall analysis must not
  // take the previous problem's sections for its flexural rigidity.
  ctx.wallSections.clear();
  ctx.crossSections.clear();
  ctx.sectionEI.clear();
  ctx.nonlinearSectionCount = 0;
  ctx.points.clear();
  ctx.tList.clear();
  ctx.tableB.clear();
  ctx.tieBacks.clear();
  ctx.reduction = ReductionTable{};
  ctx.upperSupportDepth = 0.0;
  ctx.lowerSupportDepth = 0.0;
}

// A specified point sets the codes of its station and, for a slope, of the
// stations on either side; the equations reach stations -1 to N + 1 only, so
// a slope needs a station from 0 to N. A point any of whose codes fell
// outside would be half imposed, so it is refused here, once.
void checkPointStations(const RecordReader& input, const SpecifiedPoint& p, int index, int n) {
  if (pointImposable(p, n)) return;
  const bool slope = p.caseCode > 1;
  throw InputError(inputPosition(input) + ": SPECIFIED DEFLECTION AND SLOPE " + std::to_string(index) + ": case " +
                   std::to_string(p.caseCode) + " at station " + std::to_string(p.station) +
                   " cannot be imposed on the wall equations (stations -1 to " + std::to_string(n + 1) +
                   "); expected a station from " +
                   (slope ? "0 to " + std::to_string(n) + " for a slope" : "-1 to " + std::to_string(n + 1)));
}

// The solver takes the points in input order as it meets their stations from
// the top. A point whose stations reach into those of the point before would
// overwrite its codes or interleave with it, and a value of one point would
// silently be built in at the other's station. A plain repeat of the point
// before is harmless: it acts once.
void checkPointsApart(const RecordReader& input, const SpecifiedPoint& previous, const SpecifiedPoint& p, int index) {
  if (firstStationOf(p) > lastStationOf(previous) || repeatsPoint(previous, p)) return;
  throw InputError(inputPosition(input) + ": SPECIFIED DEFLECTION AND SLOPE " + std::to_string(index) + " (case " +
                   std::to_string(p.caseCode) + ", station " + std::to_string(p.station) + ") uses station " +
                   std::to_string(firstStationOf(p)) + ", which the point before it (case " +
                   std::to_string(previous.caseCode) + ", station " + std::to_string(previous.station) +
                   ") already takes up to station " + std::to_string(lastStationOf(previous)) +
                   "; expected points whose stations do not overlap (a deflection and a slope at one "
                   "station are one point of case 3)");
}

void setPointCodes(StationColumn<int>& codes, const SpecifiedPoint& p) {
  const int s = p.station;
  if (p.caseCode <= 1) {
    codes[s] = kDeflection;
  } else if (p.caseCode == 2) {
    codes[s - 1] = kAboveSlope;
    codes[s + 1] = kBelowSlope;
  } else {
    codes[s - 1] = kAboveSlope;
    codes[s] = kDeflectionAndSlope;
    codes[s + 1] = kBelowSlope;
  }
}

void echoPoint(TextFile& report, const SpecifiedPoint& p) {
  static const Format kDeflectionOnly{"(10X,I3,7X,I2,8X,E10.3,9X,'NONE')"};
  static const Format kSlopeOnly{"(10X,I3,7X,I2,11X,'NONE',8X,E10.3)"};
  static const Format kBoth{"(10X,I3,7X,I2,3X,2(5X,E10.3))"};
  if (p.caseCode <= 1) {
    kDeflectionOnly(report, p.station, p.caseCode, p.deflection);
  } else if (p.caseCode == 2) {
    kSlopeOnly(report, p.station, p.caseCode, p.slope);
  } else {
    kBoth(report, p.station, p.caseCode, p.deflection, p.slope);
  }
}

// The points of the control record's count for a wall of n increments: the
// points in input order and the station codes they set.
void readSpecifiedPoints(InputChannel io, const ControlRecord& control, int n, std::vector<SpecifiedPoint>& points,
                         StationColumn<int>& codes) {
  static const Format kPointsHeading{
      "(//6X,'**************************************************'/6X,'*        SPECIFIED DEFLECTIONS AND SLOPES        *'/6X,'**************************************************'//5X,'     STA      CASE       DEFLECTION        SLOPE'/5X,'                            ',A2,'              RAD')"};

  const int count = control.specifiedPoints;
  if (count > 0) kPointsHeading(io.report, io.units.LEN2);
  if (count < 0) throw ProblemEnded{"negative number of specified points"};
  if (count == 0) {
    writeEmptyGroupLine(io.report);
    return;
  }
  checkCount(io.report, controlRecordPosition(io.input, control), "NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES",
             count, kMaxSpecifiedPoints);

  int previous = -1;  // a slope may be given at the top, which needs station -1
  for (int i = 1; i <= count; ++i) {
    SpecifiedPoint p;
    io.input.readInto("SPECIFIED DEFLECTION AND SLOPE", p.caseCode, p.station, p.deflection, p.slope);
    points.push_back(p);
    if (p.station < previous) endWithStationsNotInOrder(io.report);
    checkPointStations(io.input, p, i, n);
    if (i > 1) checkPointsApart(io.input, points[points.size() - 2], p, i);
    setPointCodes(codes, p);
    echoPoint(io.report, p);
    previous = p.station;
  }
}

}  // namespace

void readControlRecord(RecordReader& input, ControlRecord& c) {
  input.readInto("CONTROL RECORD", c.unitCode, c.specifiedPoints, c.wallSections, c.crossSections,
                 c.modificationFactors, c.earthPressureOption, c.pyOption, c.userCurves, c.stageCode, c.userEISets,
                 c.tieBacks, c.hingeOption);
  c.line = input.lineNumber();
  // Only two unit systems exist; any other code would leave the unit labels
  // and the tie-back springs without meaning.
  if (c.unitCode != static_cast<int>(UnitSystem::English) && c.unitCode != static_cast<int>(UnitSystem::SI)) {
    throw InputError(controlRecordPosition(input, c) + ": unit system code " + std::to_string(c.unitCode) +
                     ", expected 1 (English units) or 2 (SI units)");
  }
}

void readGeometryAndSpecifiedPoints(RunContext& ctx) {
  const InputChannel io = inputChannel(ctx);
  clearStructuralLists(ctx);
  echoControlParameters(ctx.report, ctx.control);
  readWallGeometry(ctx.input, ctx.geo);
  echoWallGeometry(ctx.report, ctx.geo, ctx.control.unitSystem(), ctx.units);
  checkWallDiscretisation(ctx.geo, ctx.input, ctx.report);
  deriveGeometry(ctx.geo);
  echoSolutionControls(io, ctx.geo);
  resetProblemTables(ctx.geo.N, ctx.table, ctx.wall.codes);
  readSpecifiedPoints(io, ctx.control, ctx.geo.N, ctx.points, ctx.wall.codes);
  if (ctx.control.wallSections < 0) throw ProblemEnded{"negative number of wall sections"};
  if (ctx.control.wallSections == 0) writeEmptyGroupLine(ctx.report);
}

}  // namespace quendo
