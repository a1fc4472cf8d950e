// Moment-curvature sets of the nonlinear cross sections: the user-defined sets
// and the sets the host generated for every catalogue entry, and their echo.
// The wall analysis takes its secant flexural rigidity from them.
//
// Only set 1 of a section takes part in the analysis. Its secant M/curvature
// divides by curvatures, so before a set can reach the analysis it is checked
// to rise strictly in curvature from a positive second point: that keeps every
// divisor of the secant rule positive.
#include <algorithm>
#include <string>
#include <vector>

#include "report/problem_end.hpp"
#include "core/errors.hpp"
#include "input/structure.hpp"
#include "report/format.hpp"
#include "report/linebuilder.hpp"

namespace quendo {

namespace {

constexpr int kMaxSectionSets = 99;
constexpr int kMaxSectionSetPoints = 199;

const Format kUserSetsTitle{"(/5X,'* USER DEFINED NONLINEAR EI *')"};
const Format kGeneratedSetsTitle{"(/5X,'* INTERNALLY GENERATED NONLINEAR EI *')"};
const Format kSetNumber{"(/5X,'   SET          =  ',I5)"};
const Format kAxialThrust{"(/5X,'   AXIAL THRUST =  ',F10.4,2X,A4)"};
const Format kPointsHeading{"(/5X,'   N  ',9X,' CURVATURE ',7X,' MOMENT ',7X,'   EI   ')"};
const Format kPointsUnits{"(5X,8X,9X,'RAD/',A2,9X,A4,'-',A2,9X,A4,'-',A2,'**2')"};

void checkSetCount(InputChannel io, const std::string& what, int count, int capacity) {
  quendo::checkCount(io.report, inputPosition(io.input), what, count, capacity);
}

std::vector<MomentCurvature> readPoints(RecordReader& input, const std::string& what, int count) {
  std::vector<MomentCurvature> points(static_cast<std::size_t>(count));
  int m = 0;
  for (MomentCurvature& p : points) {
    input.readInto(what + ", POINT " + std::to_string(++m), p.moment, p.curvature);
  }
  return points;
}

std::vector<EISet> readUserSets(InputChannel io, const ControlRecord& control) {
  const int count = control.userEISets;
  if (count == 0) return {};
  quendo::checkCount(io.report, controlRecordPosition(io.input, control), "NUMBER OF USER-DEFINED EI SETS", count,
                     kMaxUserEISets);
  int unused = 0;
  io.input.readInto("USER-DEFINED EI SETS", unused);
  std::vector<EISet> sets(static_cast<std::size_t>(count));
  int k = 0;
  for (EISet& set : sets) {
    const std::string what = "USER-DEFINED EI SET " + std::to_string(++k);
    io.input.readInto(what + ", AXIAL THRUST", set.thrust);
    int n = 0;
    io.input.readInto(what + ", NUMBER OF POINTS", unused, n);
    checkSetCount(io, what + ": NUMBER OF POINTS", n, kMaxUserEIPoints);
    set.points = readPoints(io.input, what, n);
  }
  return sets;
}

SectionEI readSectionSets(InputChannel io, int section) {
  const std::string what = "EI SETS OF CROSS SECTION " + std::to_string(section);
  int unused = 0, count = 0;
  io.input.readInto(what, unused, count);
  checkSetCount(io, what + ": NUMBER OF SETS", count, kMaxSectionSets);
  SectionEI table;
  table.sets.resize(static_cast<std::size_t>(count));
  int j = 0;
  for (EISet& set : table.sets) {
    const std::string setWhat = what + ", SET " + std::to_string(++j);
    io.input.readInto(setWhat + ", AXIAL THRUST", set.thrust, set.second);
    int n = 0;
    io.input.readInto(setWhat + ", NUMBER OF POINTS", unused, n);
    checkSetCount(io, setWhat + ": NUMBER OF POINTS", n, kMaxSectionSetPoints);
    set.points = readPoints(io.input, setWhat, n);
  }
  return table;
}

bool isUserDefined(const CrossSectionModel& cs) { return cs.nonlinearFlag == 1 && cs.nonlinearType == 10; }
bool isGenerated(const CrossSectionModel& cs) { return cs.nonlinearFlag == 1 && cs.nonlinearType != 10; }

// ---- Echo ---------------------------------------------------------------------
void echoCurvaturePoint(TextFile& report, int m, const MomentCurvature& p) {
  putBlanks(report, 5);
  putInteger(report, 5, m);
  putBlanks(report, 4);
  putNumber(report, 14, 5, p.curvature);
  putBlanks(report, 4);
  putNumber(report, 14, 5, p.moment);
  putBlanks(report, 4);
  if (p.curvature > 0.0) putNumber(report, 14, 5, p.moment / p.curvature);
  endReportLine(report);
}

void echoSet(TextFile& report, const UnitLabels& u, int number, const EISet& set) {
  kSetNumber(report, number);
  kAxialThrust(report, set.thrust, u.FORCE4);
  kPointsHeading(report);
  kPointsUnits(report, u.LEN2, u.FORCE4, u.LEN2, u.FORCE4, u.LEN2);
  int m = 0;
  for (const MomentCurvature& p : set.points) echoCurvaturePoint(report, ++m, p);
}

// A user set is listed under the number of the type-10 section equal to the
// set's own number; sets used through another section's index are not listed.
void echoUserSets(TextFile& report, const UnitLabels& units, const std::vector<CrossSectionModel>& sections,
                  const std::vector<EISet>& userSets) {
  if (std::any_of(sections.begin(), sections.end(), isUserDefined)) {
    kUserSetsTitle(report);
    for (std::size_t k = 0; k < userSets.size() && k < sections.size(); ++k) {
      if (isUserDefined(sections[k])) echoSet(report, units, static_cast<int>(k) + 1, userSets[k]);
    }
  }
  writeList(report);
}

// Set 1 of every generated section; a section the host gave no set shows an
// empty set (thrust 0, no points).
void echoGeneratedSets(TextFile& report, const UnitLabels& units, const std::vector<CrossSectionModel>& sections,
                       const std::vector<SectionEI>& sectionEI) {
  if (std::none_of(sections.begin(), sections.end(), isGenerated)) return;
  kGeneratedSetsTitle(report);
  const EISet empty;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (!isGenerated(sections[i])) continue;
    const auto& sets = sectionEI[i].sets;
    echoSet(report, units, static_cast<int>(i) + 1, sets.empty() ? empty : sets.front());
  }
  writeList(report);
}

// ---- Attachment and checks ---------------------------------------------------------
void attachUserSets(const RecordReader& input, const std::vector<CrossSectionModel>& crossSections,
                    const std::vector<EISet>& userSets, std::vector<SectionEI>& sectionEI) {
  for (std::size_t i = 0; i < crossSections.size(); ++i) {
    const CrossSectionModel& cs = crossSections[i];
    if (!isUserDefined(cs)) continue;
    if (cs.eiIndex < 1 || cs.eiIndex > static_cast<int>(userSets.size())) {
      throw InputError(input.fileName() + ": CROSS SECTION " + std::to_string(i + 1) + ": nonlinear EI index " +
                       std::to_string(cs.eiIndex) + " names no user-defined EI set; expected 1 to " +
                       std::to_string(userSets.size()));
    }
    EISet set = userSets[static_cast<std::size_t>(cs.eiIndex - 1)];
    set.second = 0.0;
    sectionEI[i].sets.assign(1, std::move(set));
  }
}

// Why set 1 of a section cannot give a secant rigidity, or empty when it can.
std::string secantDefect(const SectionEI& table) {
  if (table.sets.empty()) return "has no moment-curvature set";
  const auto& p = table.sets.front().points;
  if (p.size() < 2) return "set 1 has fewer than 2 points";
  if (!(p[1].curvature > 0.0)) return "set 1: curvature of point 2 is not positive";
  for (std::size_t m = 1; m < p.size(); ++m) {
    if (!(p[m].curvature > p[m - 1].curvature)) {
      return "set 1: curvature of point " + std::to_string(m + 1) + " does not exceed that of point " +
             std::to_string(m);
    }
  }
  // A zero or negative moment gives a wall without bending stiffness at the
  // stations that reach it; they would be reported at zero moment under load.
  // Point 1 may lie at a negative curvature, but the first segment must not
  // fall below zero moment where the curvatures of the wall (never negative)
  // meet it.
  const double start = std::max(p[0].curvature, 0.0);
  const double startMoment = p[0].moment + (start - p[0].curvature) * (p[1].moment - p[0].moment) /
                                               (p[1].curvature - p[0].curvature);
  if (startMoment < 0.0) return "set 1: the moment from point 1 to point 2 starts below zero";
  for (std::size_t m = 1; m < p.size(); ++m) {
    if (!(p[m].moment > 0.0)) return "set 1: moment of point " + std::to_string(m + 1) + " is not positive";
  }
  return {};
}

// Every nonlinear section that a wall section uses must give a finite secant.
void checkSetsInUse(const RecordReader& input, const std::vector<WallSection>& wallSections,
                    const std::vector<CrossSectionModel>& crossSections, const std::vector<SectionEI>& sectionEI) {
  for (const WallSection& ws : wallSections) {
    const int i = ws.crossSection;
    if (i < 1 || i > static_cast<int>(crossSections.size())) continue;  // refused when read
    const auto index = static_cast<std::size_t>(i - 1);
    if (crossSections[index].nonlinearFlag == 0) continue;
    const std::string defect = secantDefect(sectionEI[index]);
    if (!defect.empty()) {
      throw InputError(input.fileName() + ": CROSS SECTION " + std::to_string(i) + " (nonlinear): " + defect +
                       "; expected points of strictly increasing curvature and positive moment");
    }
  }
}

}  // namespace

void readNonlinearEI(InputChannel io, const ControlRecord& control, const std::vector<CrossSectionModel>& crossSections,
                     const std::vector<WallSection>& wallSections, std::vector<SectionEI>& sectionEI) {
  const std::vector<EISet> userSets = readUserSets(io, control);
  sectionEI.assign(crossSections.size(), SectionEI{});
  for (std::size_t i = 0; i < crossSections.size(); ++i) {
    sectionEI[i] = readSectionSets(io, static_cast<int>(i) + 1);
  }

  if (!userSets.empty()) echoUserSets(io.report, io.units, crossSections, userSets);
  echoGeneratedSets(io.report, io.units, crossSections, sectionEI);

  attachUserSets(io.input, crossSections, userSets, sectionEI);
  checkSetsInUse(io.input, wallSections, crossSections, sectionEI);
}

}  // namespace quendo
