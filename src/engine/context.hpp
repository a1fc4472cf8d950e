#pragma once
// The state of one run: what the phases of a problem share. One RunContext is
// one analysis; two contexts never share anything, so two analyses can run
// side by side in one process. Each subsystem owns a section below and adds
// to it; phases take the context (or the parts they need) by reference.
#include <array>
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "input/reader.hpp"
#include "report/textfile.hpp"
#include "report/units.hpp"

namespace quendo {

// ---- Limits of the data model -------------------------------------------
constexpr int kMaxIncrements = 409;        // station tables of N + 7 <= 416 entries
constexpr int kMaxSpecifiedPoints = 20;
constexpr int kMaxWallSections = 20;
constexpr int kMaxCrossSections = 20;
constexpr int kMaxBarsPerSection = 100;
constexpr int kMaxUserEISets = 20;
constexpr int kMaxUserEIPoints = 100;
constexpr int kMaxTableARows = 52;
constexpr int kMaxTableBRows = 20;
constexpr int kMaxTieBacks = 20;
constexpr int kMaxCurves = 200;
constexpr int kMaxCurvePoints = 34;
constexpr int kWorkArrayCount = 17;
constexpr int kWorkArrayLimit = 2000;

// A per-station column indexed by the station number j itself, for stations
// -3 to N + 3 (N + 7 entries; j = -3 is table position 1 of the classic
// numbering k = j + 4). The three spare stations beyond each end carry the
// zero entries that make the end equations reduce to free-end conditions.
template <class T>
class StationColumn {
 public:
  void reset(int n) { values_.assign(static_cast<std::size_t>(n) + 7, T{}); }
  T& operator[](int station) { return values_[static_cast<std::size_t>(station + 3)]; }
  const T& operator[](int station) const { return values_[static_cast<std::size_t>(station + 3)]; }
  int entries() const { return static_cast<int>(values_.size()); }
  void fill(T value) { values_.assign(values_.size(), value); }

 private:
  std::vector<T> values_;
};

// ---- Run control --------------------------------------------------------
struct NamesRecord {
  std::string version;        // A12, printed in the banner
  std::string text2, text3;   // read, not used
  int number = 0;             // read, not used
  std::string input, report, plot, monitor, curve, pressure;  // A255, trailing blanks removed
};

// The 12 integers of the control record, in input order.
struct ControlRecord {
  int unitSystem = 0;
  int specifiedPoints = 0;
  int wallSections = 0;
  int crossSections = 0;
  int modificationFactors = 0;
  int earthPressureOption = 0;
  int pyOption = 0;
  int userCurves = 0;
  int stageCode = 0;
  int userEISets = 0;
  int tieBacks = 0;
  int hingeOption = 0;
};

// ---- Structural input ---------------------------------------------------
struct Geometry {
  int N = 0;                   // increments; stations 0..N
  double h = 0.0;              // increment length
  double maxDeflection = 0.0;  // allowable deflection magnitude
  double tolerance = 0.0;      // deflection closure tolerance
  double xexc = 0.0;           // excavation depth below the wall top
  double width = 0.0;          // analysis width
  double wallHeight = 0.0;     // echoed only
  int maxIterations = 0;
  // derived
  double length = 0.0, twoH = 0.0, h2 = 0.0, h3 = 0.0;
};

struct SpecifiedPoint {
  int caseCode = 0;
  int station = 0;
  double deflection = 0.0;
  double slope = 0.0;
};

// A point given again with the same case, station and values. It is accepted
// and listed twice (with its node reaction), but it imposes its values once:
// the solver skips the repeat instead of carrying it to the next point's
// station.
inline bool repeatsPoint(const SpecifiedPoint& previous, const SpecifiedPoint& p) {
  if (previous.station != p.station) return false;
  if (previous.caseCode <= 1) return p.caseCode <= 1 && previous.deflection == p.deflection;
  if (previous.caseCode == 2) return p.caseCode == 2 && previous.slope == p.slope;
  return p.caseCode >= 3 && previous.deflection == p.deflection && previous.slope == p.slope;
}

// Station codes of the solver: 1 ordinary, 2 deflection given, 3 station above
// a given slope, 4 deflection given where a slope is also given, 5 station
// below a given slope.
enum StationCode : int { kOrdinary = 1, kDeflection = 2, kAboveSlope = 3, kDeflectionAndSlope = 4, kBelowSlope = 5 };

struct StationTable {
  StationColumn<double> F, Q, S, T, R, P;  // EI, load, spring, couple, rotational spring, axial (sign reversed)
  void reset(int n) {
    for (auto* c : {&F, &Q, &S, &T, &R, &P}) c->reset(n);
  }
};

struct WallSection {
  double top = 0.0, bottom = 0.0;  // wall depths, feet (English) or metres (SI)
  int crossSection = 0;            // 1-based
};

// What the analysis takes from a cross-section entry.
struct CrossSectionModel {
  int nonlinearFlag = 0;           // 0 elastic
  double eTop = 0.0, iTop = 0.0;   // I already in analysis units
  double eBottom = 0.0, iBottom = 0.0;
  int nonlinearType = 0;           // N1, 1..10
  int eiIndex = 0;                 // N29: user EI set of a type-10 entry
  int n28 = 0;                     // type-10 echo switch
};

struct MomentCurvature {
  double moment = 0.0;
  double curvature = 0.0;
};

struct EISet {
  double thrust = 0.0;
  double second = 0.0;             // kept, not used
  std::vector<MomentCurvature> points;
};

struct SectionEI {
  std::vector<EISet> sets;         // only set 1 takes part in the analysis
};

struct TListEntry {
  int station = 0;
  double value = 0.0;              // T / (2h)
};

struct TableBEntry {
  int from = 0, to = 0;
  double S = 0.0, R = 0.0;
};

struct TieBack {
  double depth = 0.0, area = 0.0, modulus = 0.0, unbondedLength = 0.0;
  double angle = 0.0, spacing = 0.0, prestress = 0.0;
  int station = 0;
  double S = 0.0, Q = 0.0;         // spring and load of its station row
};

struct ReductionRow {
  double depth = 0.0, pFactor = 0.0, yFactor = 0.0;
};

struct ReductionTable {
  int option = 0;
  std::vector<ReductionRow> rows;
};

// ---- Earth pressure ------------------------------------------------------
// The seventeen work arrays of the earth-pressure phase; the pressure table
// keeps its twelve columns in the first twelve.
struct WorkArrays {
  std::array<std::vector<double>, kWorkArrayCount> arrays;
  std::array<bool, kWorkArrayCount> held{};
};

enum PressureColumn : int { ZD = 0, TOT, ACTW, SURQ, PASS, REST, SOIL, WATER, UNIF, LIST, APPAR, LOAD };

// ---- Soil resistance curves ------------------------------------------------
struct PyCurve {
  int first = 0, last = 0;         // station range
  int contd = 0;                   // continuation flag
  int n = 0;                       // points
  std::array<double, kMaxCurvePoints> y{}, p{};
};

struct CurveTable {
  int count = 0;                   // kept from problem to problem
  std::vector<PyCurve> curves = std::vector<PyCurve>(kMaxCurves);
};

// ---- Wall analysis ---------------------------------------------------------
struct WallState {
  StationColumn<double> w;                 // deflections; persist into the next problem's first SETEI
  StationColumn<double> w1, w2, w3;        // history of the iteration
  StationColumn<double> Qs, Ss, reaction;  // working load, stiffness, soil reaction
  StationColumn<double> A, B, C;           // solver recursion coefficients
  StationColumn<int> codes;                // station codes
};

struct ResultsKept {
  int stations = 0;                        // stations to plot (N + 1), 0 before any results
  bool current = false;                    // full results of the problem now ending, not yet written to the plot-data file
  std::vector<double> x, deflection, moment, shear, netForce, ei, reaction;  // stations 0..N+1
  std::vector<double> tieHorizontal, tiePerStation, tiePerAnchor;
};

// ---- The run ---------------------------------------------------------------
struct RunContext {
  // files
  NamesRecord names;
  RecordReader input;
  TextFile report, plot, monitor;
  std::string reportPath, plotPath, monitorPath;

  UnitLabels units;
  std::optional<std::tm> fixedTime;  // date and time of the report header; the clock when empty

  // problem loop
  int problemCounter = 0;
  std::string title, firstTitle;   // 80 characters, blank padded
  ControlRecord control;
  int endValue = 0;
  int failureFlag = 0;

  // structural input
  Geometry geo;
  std::vector<SpecifiedPoint> points;
  std::vector<WallSection> wallSections;
  std::vector<CrossSectionModel> crossSections;
  std::vector<SectionEI> sectionEI;          // per cross section
  int nonlinearSectionCount = 0;
  StationTable table;
  std::vector<TListEntry> tList;
  std::vector<TableBEntry> tableB;
  double upperSupportDepth = 0.0, lowerSupportDepth = 0.0;
  std::vector<TieBack> tieBacks;
  ReductionTable reduction;

  // earth pressure
  WorkArrays work;
  int pressureRows = 0;
  double currentWidth = 0.0;

  // soil resistance curves
  CurveTable curves;

  // wall analysis
  WallState wall;
  ResultsKept kept;
};

}  // namespace quendo
