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
};

}  // namespace quendo
