#pragma once
// The structural input of a problem: control record, geometry, specified
// points, wall and cross sections, stiffness and load tables, tie-backs and
// the p-y modification factors.
#include <string>
#include <vector>

#include "core/station_column.hpp"
#include "quendo/unit_system.hpp"

namespace quendo {

// The 12 integers of the control record, in input order.
struct ControlRecord {
  int unitCode = 0;  // as read; echoed in the plot data, checked to be 1 or 2 when read
  UnitSystem unitSystem() const { return unitCode == 2 ? UnitSystem::SI : UnitSystem::English; }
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
  int line = 0;  // line of the input data file where the record ends, for messages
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

// Stations whose equations a point replaces: its own for a deflection, the
// two around it (and its own) when a slope is given.
inline long long firstStationOf(const SpecifiedPoint& p) { return p.caseCode <= 1 ? p.station : p.station - 1LL; }
inline long long lastStationOf(const SpecifiedPoint& p) { return p.caseCode <= 1 ? p.station : p.station + 1LL; }

// The one station rule of specified points: every equation the point
// replaces must be one the solver solves (stations -1 to N + 1). The reader
// refuses any other point; the solver and the results rely on it.
inline bool pointImposable(const SpecifiedPoint& p, int n) {
  return firstStationOf(p) >= -1 && lastStationOf(p) <= n + 1LL;
}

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

}  // namespace quendo
