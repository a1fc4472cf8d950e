#pragma once
// Results of each problem of a run as values: what the report prints, taken
// from the engine's own numbers, so that a host never parses the report.
//
// Units follow the problem's unit system and are never converted between
// systems. Depths along the wall are in the report's depth unit (feet in
// English units, metres in SI units); every other length (deflection, h, p-y
// deflections) is in the length unit (inches or metres). `ProblemUnits`
// carries the labels the report prints.
#include <optional>
#include <string>
#include <vector>

#include "quendo/unit_system.hpp"

namespace quendo {

struct ProblemUnits {
  std::string depth;           // FT | M
  std::string length;          // IN | M
  std::string force;           // LBS | KN
  std::string moment;          // LBS-IN | KN-M
  std::string forcePerLength;  // LBS/IN | KN/M: soil reaction, pressure, p of p-y curves
  std::string rigidity;        // LBS-IN**2 | KN-M**2
  std::string slope;           // RAD
};

// A quantity as people read it: shown value = stored value x factor.
struct DisplayQuantity {
  std::string unit;
  double factor = 1.0;
};

// The units a summary or a diagram shows, converted from the report's:
// English ft, in, kip-ft, kips, psf (ksf for large pressures); SI m, mm,
// kN·m, kN, kPa. Pressures are the forces per length of wall divided by the
// analysis width. Every value of a problem refers to `widthBasis`.
struct DisplayUnits {
  DisplayQuantity depth, deflection, moment, force, pressure;
  std::string widthBasis;  // e.g. "per 1 m width of wall", "per wall element (pile or shaft) at 1.5 m spacing"
  bool separatedElements = false;
};

// How a problem ended.
enum class ProblemEnding {
  Solved,             // full results
  DeflectionExceeded, // stations beyond the allowable deflection: no results table
  NotClosed,          // iteration limit reached before the deflections closed: no results table
  EndedEarly,         // bad input or too much data ended the problem before its results
  Stopped,            // the run stopped during this problem
};

struct StationResult {
  int station = 0;
  double depth = 0.0;         // depth unit
  double deflection = 0.0;    // length unit
  double slope = 0.0;
  double moment = 0.0;
  double shear = 0.0;
  double soilReaction = 0.0;  // force per length
  double netForce = 0.0;      // force per station
  double rigidity = 0.0;      // EI
  // The soil's limits at the station, from the p-y curves the iteration used
  // there (after every multiplier, interpolated and weighted as applied):
  // the largest force per length the curves resist with when the wall moves
  // toward the excavation (positive deflection) and toward the backfill.
  // Absent where no curve acts, or where the curves give no resistance in
  // that direction (an earth-pressure spring moving toward the excavation
  // only sheds load to the active pressure).
  std::optional<double> ultimateTowardExcavation, ultimateTowardBackfill;
  // The soil reaction as a fraction of the ultimate in the direction the
  // station moves (1 = at the ultimate). Negative where the soil still
  // pushes the wall although it moves against it (the active offset of a
  // generated curve at a small deflection). Absent without an ultimate.
  std::optional<double> mobilisation;
  double earthPressureLoad = 0.0;  // force per length: the earth pressure loading the wall at the station
  // Force per length: earth-pressure load plus soil reaction, both positive
  // toward the excavation; what the wall carries in bending at the station.
  double netPressure = 0.0;
};

struct RestraintResult {
  int station = 0;
  double depth = 0.0;
  double force = 0.0;
  double moment = 0.0;
};

struct TieBackResult {
  int number = 0;
  int station = 0;
  double depth = 0.0;               // as entered (depth unit)
  double angle = 0.0;               // degrees
  double spacing = 0.0;
  double horizontalPerStation = 0.0;
  double forcePerStation = 0.0;
  double forcePerTieBack = 0.0;
};

struct NodeReaction {
  int number = 0;
  int station = 0;
  double depth = 0.0;
  double force = 0.0;
};

// One row of the earth-pressure table as drawn: pressures are forces per unit
// length of wall (the analysis width applied).
struct PressureRow {
  double depth = 0.0;       // depth unit
  double load = 0.0;        // the pressure that loads the wall
  double total = 0.0;       // total active pressure
  double soil = 0.0;
  double uniform = 0.0;     // from the uniform surface pressure
  double apparent = 0.0;    // apparent-diagram soil pressure
  double surcharge = 0.0;   // listed surcharges
  double water = 0.0;
};

struct CurvePoint {
  double y = 0.0;  // length unit
  double p = 0.0;  // force per length
};

// A p-y curve of the curve table that the problem's iteration used.
struct CurveResult {
  int firstStation = 0, lastStation = 0;
  double depth = 0.0;  // of the first station
  std::vector<CurvePoint> points;
  int soilType = 0;                  // a generated curve: the SoilType code of its layer; 0 otherwise
  bool earthPressureSpring = false;  // a spring of the earth pressure above the excavation
};

// The value of a diagram at its extreme and where it lies.
struct Extreme {
  double value = 0.0;
  double depth = 0.0;  // depth unit
  int station = 0;
};

// The extremes a stage table lists. A moment extreme that is rounding noise
// beside the largest moment of the diagram (below 1e-9 of it, a wall whose
// moments keep one sign) is absent rather than shown as a minimum.
struct ResultExtremes {
  std::optional<Extreme> deflection;  // largest magnitude, sign kept
  std::optional<Extreme> maxMoment, minMoment;
  std::optional<Extreme> shear;       // largest magnitude, sign kept
};

// A depth range where the soil is at its ultimate resistance (every station
// of the range mobilises at least 99 % of it).
struct DepthRange {
  double top = 0.0, bottom = 0.0;  // depth unit
};

// The deflections of the last solve of a problem that found no solution:
// what the wall was doing when the iteration gave up; not a result.
struct IterateStation {
  double depth = 0.0;       // depth unit
  double deflection = 0.0;  // length unit
};

struct ProblemResults {
  int number = 0;             // 1-based, in input order
  std::string title;          // trailing blanks removed
  int stageCode = 0;
  UnitSystem unitSystem = UnitSystem::English;
  ProblemUnits units;
  int increments = 0;         // N: stations 0..N
  double increment = 0.0;     // h, length unit
  double excavationDepth = 0.0;  // depth unit
  std::optional<double> waterTableDepth, excavationWaterDepth;  // depth unit, when the problem has water levels
  int earthPressureOption = 0;
  int pyOption = 0;
  int maxIterations = 0;
  std::optional<int> iterations;  // absent when the problem ended before iterating
  ProblemEnding ending = ProblemEnding::EndedEarly;
  std::string reason;         // why it did not solve, in plain words; empty when solved
  std::vector<std::string> warnings;
  std::vector<StationResult> stations;  // stations 0..N when solved
  std::vector<RestraintResult> restraints;
  std::vector<TieBackResult> tieBacks;
  std::vector<NodeReaction> nodeReactions;
  std::vector<PressureRow> pressure;    // the rows the report prints
  std::vector<CurveResult> curves;

  // ---- Assessment, from the curves and the station results above ----
  // Passive safety of the embedment: over the stations at or below the
  // excavation level that move toward the excavation (into the soil in front
  // of the wall), the ultimate resistance summed, divided by the resistance
  // mobilised there. Absent when the problem has no results, or no soil
  // resistance is mobilised below the excavation.
  std::optional<double> passiveSafety;
  double embedmentAtUltimate = 0.0;      // fraction of the stations below the excavation at their ultimate
  std::vector<DepthRange> ultimateRanges;
  ResultExtremes extremes;
  std::vector<IterateStation> lastIterate;  // a problem that did not solve, when it iterated
  bool titleCut = false;                    // the input line held more than the 70 characters of the title
  double minPassiveSafety = 1.5;            // the limit its warnings were judged against (see assessment.hpp)
  double analysisWidth = 0.0;               // length unit: the width the per-station values refer to
  DisplayUnits display;
};

}  // namespace quendo
