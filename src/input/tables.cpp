// The stiffness and load tables. Flexural rigidity from the wall sections,
// loads from table A, springs from table B and the tie-backs all arrive as
// rows over a range of stations, either constant over the range or varying
// linearly into the next row, and are added into the station table. Every row
// is echoed as it is distributed; the tie-backs are echoed once more, in full,
// after the table.
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "report/problem_end.hpp"
#include "core/errors.hpp"
#include "input/structure.hpp"
#include "report/format.hpp"

namespace quendo {
namespace {

// Values of a row in station-table column order: EI, Q, S, T, R, P.
using RowValues = std::array<double, 6>;

struct Row {
  int from = 0, to = 0, code = 1;
  RowValues values{};  // what is added into the station table (P already sign reversed)
  RowValues shown{};   // what the echo prints
  std::string label;   // names the row in input error messages
};

// The open linear run carried from row to row and from pass to pass.
struct RowSequence {
  int previousCode = 1;
  int startStation = 0;
  RowValues startValues{};
};

void writeTablesHeading(TextFile& report, const UnitLabels& u) {
  static const Format kHeading{
      "(///6X,'**************************************************'/6X,'*        STIFFNESS AND LOAD DATA                 *'/6X,'**************************************************'//6X,'EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,'/6X,'S - STIFFNESS OF TRANSVERSE RESISTANCE,'/6X,'T - TORQUE,              P - AXIAL LOAD,'/6X,'R - STIFFNESS OF TORSIONAL RESISTANCE.'///'     FROM TO CONTD     EI         Q        S','        T         R         P')"};
  static const Format kUnits{"(18X,A4,A1,A2,A2,A1,4X,A4,4X,A4,A1,A2,3X,A3,A1,A3,2X,A3,A1,A3,4X,A4)"};
  kHeading(report);
  kUnits(report, u.FORCE4, u.DASH, u.LEN2, u.POWER, u.SQUARE, u.FORCE4, u.FORCE4, u.SLASH, u.LEN2, u.LEN3, u.DASH,
         u.FORCE3, u.LEN3, u.DASH, u.FORCE3, u.FORCE4);
}

// Adds the values of a range to its stations: linear from va at a to vb at b,
// inner stations the full value, the two end stations half of it, so that two
// ranges meeting at a station give it the sum of their halves.
void distributeRange(StationTable& table, int a, int b, const RowValues& va, const RowValues& vb) {
  StationColumn<double>* columns[6] = {&table.F, &table.Q, &table.S, &table.T, &table.R, &table.P};
  const double span = b == a ? 1.0 : static_cast<double>(b - a);
  for (int c = 0; c < 6; ++c) {
    StationColumn<double>& column = *columns[c];
    for (int k = a; k <= b; ++k) column[k] += va[c] + static_cast<double>(k - a) / span * (vb[c] - va[c]);
    if (b != a) {
      column[a] += -0.5 * va[c];
      column[b] += -0.5 * vb[c];
    }
  }
}

void echoRow(TextFile& report, int rowCase, const Row& row) {
  static const Format kConstantRow{"(5X,2I4,I3,1X,1P,6E10.3)"};
  static const Format kRunStart{"(5X,I4,4X,I3,1X,1P,6E10.3)"};
  static const Format kRunPiece{"(9X,I4,I3,1X,1P,6E10.3)"};
  const RowValues& v = row.shown;
  const int contd = row.code - 1;
  if (rowCase == 1) {
    kConstantRow(report, row.from, row.to, contd, v[0], v[1], v[2], v[3], v[4], v[5]);
  } else if (rowCase == 2) {
    kRunStart(report, row.from, contd, v[0], v[1], v[2], v[3], v[4], v[5]);
  } else {
    kRunPiece(report, row.to, contd, v[0], v[1], v[2], v[3], v[4], v[5]);
  }
}

// Input checks of a row before anything of it is used: a defined
// continuation code and stations that exist in the station table. Stations
// past the toe but inside the table are accepted here; the wall analysis
// reports data beyond the end of the wall.
void checkRow(int n, const Row& row) {
  const std::string& label = row.label;
  if (row.code != 1 && row.code != 2) {
    throw InputError(label + ": continuation code " + std::to_string(row.code) +
                     ", expected 1 (constant) or 2 (linear into the next row)");
  }
  const int lowest = -3, highest = n + 3;
  for (int station : {row.from, row.to}) {
    if (station < lowest || station > highest) {
      throw InputError(label + ": station " + std::to_string(station) + " lies outside the station table, " +
                       "expected a station from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                       " (N = " + std::to_string(n) + ")");
    }
  }
}

// Combines the row with the code of the row before it and distributes what
// is complete: a constant row at once, a linear run piece by piece.
void processRow(TextFile& report, int n, StationTable& table, RowSequence& seq, const Row& row) {
  checkRow(n, row);
  const int rowCase = row.code + 2 * (seq.previousCode - 1);
  switch (rowCase) {
    case 1:
      if (row.to < row.from) endWithStationsNotInOrder(report);
      distributeRange(table, row.from, row.to, row.values, row.values);
      break;
    case 2:
      seq.startStation = row.from;
      seq.startValues = row.values;
      break;
    default:  // 3 ends a linear run, 4 continues it from this row
      if (row.to < seq.startStation) endWithStationsNotInOrder(report);
      distributeRange(table, seq.startStation, row.to, seq.startValues, row.values);
      if (rowCase == 4) {
        seq.startStation = row.to;
        seq.startValues = row.values;
      }
      break;
  }
  echoRow(report, rowCase, row);
  seq.previousCode = row.code;
}

// A wall of no (or negative, or overflowing) bending stiffness has no
// solution: its stations get zero pivots and would be reported at zero
// deflection and moment under any load, as if the wall were unloaded.
void checkElasticRigidity(const std::string& label, int crossSection, double eiTop, double eiBottom) {
  const std::pair<double, const char*> ends[] = {{eiTop, "top"}, {eiBottom, "bottom"}};
  for (const auto& [ei, end] : ends) {
    if (ei > 0.0 && std::isfinite(ei)) continue;
    throw InputError(label + ": cross section " + std::to_string(crossSection) +
                     " (elastic) gives the flexural rigidity E*I = " + messageNumber(ei) + " at its " + end +
                     "; expected a positive, finite value");
  }
}

// Wall sections give EI varying linearly from the top to the bottom of each
// section. Nonlinear sections get their EI from the iteration and add 0 here.
void distributeWallSections(RunContext& ctx, RowSequence& seq) {
  const UnitSystem unitSystem = ctx.control.unitSystem();
  const int sectionCount = static_cast<int>(ctx.crossSections.size());
  for (std::size_t i = 0; i < ctx.wallSections.size(); ++i) {
    const WallSection& ws = ctx.wallSections[i];
    const std::string label = ctx.input.fileName() + ": WALL SECTION " + std::to_string(i + 1);
    if (ws.crossSection < 1 || ws.crossSection > sectionCount) {
      throw InputError(label + ": cross-section number " + std::to_string(ws.crossSection) +
                       ", expected a cross section from 1 to " + std::to_string(sectionCount));
    }
    const CrossSectionModel& cs = ctx.crossSections[static_cast<std::size_t>(ws.crossSection - 1)];
    const bool elastic = cs.nonlinearFlag == 0;
    const double eiTop = elastic ? cs.eTop * cs.iTop : 0.0;
    const double eiBottom = elastic ? cs.eBottom * cs.iBottom : 0.0;
    if (elastic) checkElasticRigidity(label, ws.crossSection, eiTop, eiBottom);

    Row start;
    start.code = 2;
    start.from = start.to = stationOfDepth(ws.top, ctx.geo.h, unitSystem);
    start.values = start.shown = RowValues{eiTop, 0.0, 0.0, 0.0, 0.0, 0.0};
    start.label = label + " (top depth " + messageNumber(ws.top) + ")";
    processRow(ctx.report, ctx.geo.N, ctx.table, seq, start);

    Row end;
    end.code = 1;
    end.from = start.from;
    end.to = stationOfDepth(ws.bottom, ctx.geo.h, unitSystem);
    end.values = end.shown = RowValues{eiBottom, 0.0, 0.0, 0.0, 0.0, 0.0};
    end.label = label + " (bottom depth " + messageNumber(ws.bottom) + ")";
    processRow(ctx.report, ctx.geo.N, ctx.table, seq, end);
  }
}

int readTableCount(RecordReader& input, TextFile& report, const char* what, int capacity) {
  const auto [count] = input.read<int>(what);
  checkCount(report, inputPosition(input), what, count, capacity);
  return count;
}

bool coversOneStation(const Row& row) { return row.from == row.to; }

double supportDepth(double h, const Row& row) { return row.from * h; }

// A row read from the input, named for messages and checked before use.
Row checkedRow(const RecordReader& input, int n, int code, int from, int to, const std::string& name) {
  Row row;
  row.code = code;
  row.from = from;
  row.to = to;
  row.label = inputPosition(input) + ": " + name;
  checkRow(n, row);
  return row;
}

void readTableA(RunContext& ctx, RowSequence& seq) {
  const int count = readTableCount(ctx.input, ctx.report, "TABLE A COUNT", kMaxTableARows);
  for (int i = 1; i <= count; ++i) {
    auto [code, from, to, q, t, p] = ctx.input.read<int, int, int, double, double, double>("TABLE A ROW");
    Row row = checkedRow(ctx.input, ctx.geo.N, code, from, to, "TABLE A ROW " + std::to_string(i));
    row.values = RowValues{0.0, q, 0.0, t, 0.0, -p};
    row.shown = RowValues{ctx.table.F[from], q, 0.0, t, 0.0, p};
    if (t != 0.0) ctx.tList.push_back(TListEntry{from, t / (2.0 * ctx.geo.h)});
    processRow(ctx.report, ctx.geo.N, ctx.table, seq, row);
    if (coversOneStation(row)) {
      if (i == 1) ctx.upperSupportDepth = supportDepth(ctx.geo.h, row);
      if (i == count) ctx.lowerSupportDepth = supportDepth(ctx.geo.h, row);
    }
  }
}

// A row of table B: its restraint kept for the results, the row for the
// station table.
Row readTableBRow(RecordReader& input, int n, const StationColumn<double>& F, std::vector<TableBEntry>& tableB,
                  int index) {
  auto [from, to, code, s, r] = input.read<int, int, int, double, double>("TABLE B ROW");
  Row row = checkedRow(input, n, code, from, to, "TABLE B ROW " + std::to_string(index));
  row.values = RowValues{0.0, 0.0, s, 0.0, r, 0.0};
  row.shown = RowValues{F[from], 0.0, s, 0.0, r, 0.0};
  tableB.push_back(TableBEntry{from, to, s, r});
  return row;
}

// Spring and load of one anchor, spread over the analysis width w. English
// units carry the depths, lengths and spacing in feet and w in inches.
void computeTieBackSpringAndLoad(double w, UnitSystem units, TieBack& tb) {
  const double theta = tb.angle * double(3.1416f) / 180.0;
  const double c = std::cos(theta);
  const double L = tb.unbondedLength, s = tb.spacing;
  if (units == UnitSystem::English) {
    tb.S = tb.area * tb.modulus * c / (144.0 * L * s / w);
    tb.Q = -tb.prestress * c * w / (12.0 * s);
  } else {
    tb.S = tb.area * tb.modulus * c / (L * s / w);
    tb.Q = -tb.prestress * c * w / s;
  }
}

// The anchor spring divides by the unbonded length, the spacing and the
// analysis width; a zero or negative value would put an infinite or
// meaningless spring into the wall.
void checkTieBackDivisors(double width, const TieBack& tb, const std::string& label) {
  const auto positive = [&](double value, const char* name) {
    if (!(value > 0.0)) {
      throw InputError(label + ": " + name + " " + messageNumber(value) + ", expected a positive value");
    }
  };
  positive(tb.unbondedLength, "unbonded length");
  positive(tb.spacing, "anchor spacing");
  positive(width, "analysis width of the wall geometry record");
}

// A tie-back record: the anchor kept with its spring and load, the row that
// puts them into the station table.
Row readTieBackRow(RecordReader& input, const Geometry& geo, UnitSystem units, const StationColumn<double>& F,
                   std::vector<TieBack>& tieBacks, int index) {
  TieBack tb;
  input.readInto("TIE BACK RECORD", tb.depth, tb.area, tb.modulus, tb.unbondedLength, tb.angle, tb.spacing,
                 tb.prestress);
  const std::string label =
      inputPosition(input) + ": TIE BACK " + std::to_string(index) + " (depth " + messageNumber(tb.depth) + ")";
  checkTieBackDivisors(geo.width, tb, label);
  tb.station = stationOfDepth(tb.depth, geo.h, units);
  computeTieBackSpringAndLoad(geo.width, units, tb);

  Row row;
  row.code = 1;
  row.from = row.to = tb.station;
  row.label = label;
  checkRow(geo.N, row);
  row.values = RowValues{0.0, tb.Q, tb.S, 0.0, 0.0, 0.0};
  row.shown = RowValues{F[tb.station], tb.Q, tb.S, 0.0, 0.0, 0.0};
  tieBacks.push_back(tb);
  return row;
}

// Table B and the tie-backs form one sequence of rows: a linear run of the
// last table-B rows may end at the first tie-back.
void readTableBAndTieBacks(RunContext& ctx, RowSequence& seq) {
  const int tieBackCount = ctx.control.tieBacks;
  const std::string controlRecord = controlRecordPosition(ctx.input, ctx.control);
  if (tieBackCount < 0) checkCount(ctx.report, controlRecord, "NO OF TIE BACKS", tieBackCount, kMaxTieBacks);
  const int tableBCount = readTableCount(ctx.input, ctx.report, "TABLE B COUNT", kMaxTableBRows);
  checkCount(ctx.report, controlRecord, "NO OF TIE BACKS", tieBackCount, kMaxTieBacks);

  const int total = tableBCount + tieBackCount;
  for (int i = 1; i <= total; ++i) {
    const bool tableB = i <= tableBCount;
    const Row row = tableB ? readTableBRow(ctx.input, ctx.geo.N, ctx.table.F, ctx.tableB, i)
                           : readTieBackRow(ctx.input, ctx.geo, ctx.control.unitSystem(), ctx.table.F, ctx.tieBacks,
                                            i - tableBCount);
    processRow(ctx.report, ctx.geo.N, ctx.table, seq, row);
    if (coversOneStation(row)) {
      if (i == 1) ctx.upperSupportDepth = supportDepth(ctx.geo.h, row);
      if (i == tableBCount || i == total) ctx.lowerSupportDepth = supportDepth(ctx.geo.h, row);
    }
  }
}

void echoTieBacks(TextFile& report, const UnitLabels& u, const std::vector<TieBack>& tieBacks) {
  static const Format kTieBackHeading{
      "(///6X,'**************************************************'/6X,'*                  TIE BACK DATA                 *'/6X,'**************************************************'//6X,'   DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.  ','  ANCHOR  PRESTRESS.'/6X,'                      MODULUS    LENGTH    ANGLE   ',' SPACING    FORCE')"};
  static const Format kTieBackUnits{"(6X,4X,A2,7X,A2,A2,A1,2X,A4,A1,A2,A2,A1,5X,A2,7X,'DEG',7X,A2,6X,A4)"};
  static const Format kTieBackRow{"(6X,1P,7E10.3)"};
  if (tieBacks.empty()) return;
  kTieBackHeading(report);
  kTieBackUnits(report, u.FEET2, u.LEN2, u.POWER, u.SQUARE, u.FORCE4, u.SLASH, u.LEN2, u.POWER, u.SQUARE, u.FEET2,
                u.FEET2, u.FORCE4);
  for (const TieBack& tb : tieBacks) {
    kTieBackRow(report, tb.depth, tb.area, tb.modulus, tb.unbondedLength, tb.angle, tb.spacing, tb.prestress);
  }
}

}  // namespace

void readStiffnessAndLoadTables(RunContext& ctx) {
  ctx.tList.clear();
  ctx.tableB.clear();
  ctx.tieBacks.clear();
  RowSequence seq;
  writeTablesHeading(ctx.report, ctx.units);
  distributeWallSections(ctx, seq);
  readTableA(ctx, seq);
  readTableBAndTieBacks(ctx, seq);
  if (seq.previousCode == 2) {
    throw InputError(inputPosition(ctx.input) +
                     ": STIFFNESS AND LOAD DATA: the last row has continuation code 2, a linear run left "
                     "without its end row");
  }
  echoTieBacks(ctx.report, ctx.units, ctx.tieBacks);
}

}  // namespace quendo
