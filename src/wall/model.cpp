// The finite-difference wall model: the working columns of a problem, the
// check that nothing is loaded beyond the toe, and the flexural rigidity of
// every station from the wall sections and the current deflections (the
// secant of the moment-curvature set for nonlinear sections).
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "report/problem_end.hpp"
#include "core/errors.hpp"
#include "report/format.hpp"
#include "wall/analysis.hpp"

namespace quendo {

namespace {

// Resizes the deflections for n increments keeping the values of the stations
// that exist for both the old and the new wall. Stations N + 2 and N + 3 of
// the new wall stay zero, as the end conditions of the equations need.
void resizeKeeping(StationColumn<double>& column, int n) {
  StationColumn<double> resized;
  resized.reset(n);
  const int oldLast = column.entries() - 4;  // old N + 3, or -4 when never sized
  const int last = std::min(oldLast, n + 1);
  for (int j = -3; j <= last; ++j) resized[j] = column[j];
  column = std::move(resized);
}

void sizeStationTable(StationTable& table, int n) {
  // The input groups size and fill the table; a table of another length can
  // only be one that nothing was read into, so a clean one is equivalent.
  if (table.F.entries() != n + 7) table.reset(n);
}

// Where a wall depth falls among the wall sections.
enum class SectionPosition { Top, Inside, Bottom };

struct SectionAt {
  const WallSection* section;
  SectionPosition position;
};

SectionAt findSection(const std::vector<WallSection>& sections, double x) {
  if (x <= sections.front().top) return {&sections.front(), SectionPosition::Top};
  if (x >= sections.back().bottom) return {&sections.back(), SectionPosition::Bottom};
  for (const WallSection& s : sections) {
    if (s.bottom >= x) return {&s, SectionPosition::Inside};
  }
  return {&sections.back(), SectionPosition::Bottom};  // not reached: the last bottom is above x
}

const CrossSectionModel& crossSectionOf(const RunContext& ctx, const WallSection& section) {
  const int cs = section.crossSection;
  if (cs < 1 || cs > static_cast<int>(ctx.crossSections.size())) {
    const int number = static_cast<int>(&section - ctx.wallSections.data()) + 1;
    // The reader refuses such a section: reaching here is a fault of the engine.
    throw std::logic_error(ctx.input.fileName() + ": wall section " + std::to_string(number) +
                     " refers to cross section " + std::to_string(cs) + ", but " +
                     std::to_string(ctx.crossSections.size()) + " cross sections were given");
  }
  return ctx.crossSections[static_cast<std::size_t>(cs - 1)];
}

double elasticEI(const CrossSectionModel& cs, const WallSection& section, SectionPosition position,
                 double x) {
  const double eiTop = cs.eTop * cs.iTop;
  const double eiBottom = cs.eBottom * cs.iBottom;
  switch (position) {
    case SectionPosition::Top:
      return eiTop;
    case SectionPosition::Bottom:
      return eiBottom;
    case SectionPosition::Inside:
      break;
  }
  // A section of zero length can only hold a station at its bottom depth;
  // the bottom rigidity is the limit of the interpolation there.
  if (section.bottom == section.top) return eiBottom;
  return eiTop + (x - section.top) * (eiBottom - eiTop) / (section.bottom - section.top);
}

double curvatureAt(const StationColumn<double>& w, int j, double h) {
  return std::fabs(w[j - 1] - 2.0 * w[j] + w[j + 1]) / (h * h);
}

// Below this curvature a station is taken as unbent and gets the initial
// (second-point) secant rather than a ratio of two vanishing numbers.
constexpr double kUnbentCurvature = double(1.0E-8f);

double secantOfPoint(const MomentCurvature& p, double previous) {
  return p.curvature != 0.0 ? p.moment / p.curvature : previous;
}

}  // namespace

double secantEI(const EISet& set, double curvature, double previous) {
  const auto& p = set.points;
  const std::size_t n = p.size();
  if (n < 2) return previous;
  if (curvature <= kUnbentCurvature) return secantOfPoint(p[1], previous);
  if (curvature >= p[n - 1].curvature) return secantOfPoint(p[n - 1], previous);
  for (std::size_t m = 1; m < n; ++m) {
    if (p[m].curvature >= curvature) {
      const double span = p[m].curvature - p[m - 1].curvature;
      if (span == 0.0) return previous;
      const double moment = p[m - 1].moment + (curvature - p[m - 1].curvature) * (p[m].moment - p[m - 1].moment) / span;
      return moment / curvature;
    }
  }
  return previous;
}

void prepareWall(const Geometry& geo, const std::string& source, WallState& wall, StationTable& table) {
  const int n = geo.N;
  if (n < 1 || n > kMaxIncrements) {
    throw InputError(source + ": the number of increments N is " + std::to_string(n) + "; the wall model takes 1 to " +
                     std::to_string(kMaxIncrements));
  }
  if (!(geo.h > 0.0) || !std::isfinite(geo.h)) {
    throw InputError(source + ": the increment length h must be a positive number");
  }
  resizeKeeping(wall.w, n);
  for (auto* column : {&wall.w1, &wall.w2, &wall.w3, &wall.Qs, &wall.Ss, &wall.reaction, &wall.A,
                       &wall.B, &wall.C}) {
    column->reset(n);  // zero, so A, B, C of stations -3 and -2 are 0 for the problem
  }
  if (wall.codes.entries() != n + 7) {
    wall.codes.reset(n);
    wall.codes.fill(kOrdinary);
  }
  sizeStationTable(table, n);
}

void checkEndOfTable(TextFile& report, const StationTable& t, int n) {
  static const Format kBeyondEnd{"(//'     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END')"};
  if (t.F.entries() != n + 7) return;  // nothing was read into the table
  // Every value is tested on its own, so that two entries of opposite sign
  // cannot cancel and let a load or a spring slip in beyond the toe.
  const double beyond[] = {t.F[n + 1], t.Q[n + 1], t.S[n + 1], t.T[n + 1], t.R[n + 1],
                           t.P[n + 1], t.F[n + 2], t.T[n + 2], t.R[n + 2], t.P[n + 2]};
  for (double v : beyond) {
    if (v != 0.0) {
      kBeyondEnd(report);
      throw ProblemEnded{"NON-ZERO TABLE 4 DATA BEYOND END"};
    }
  }
}

void updateFlexuralRigidity(RunContext& ctx) {
  // Without wall sections the station table is the only source of EI.
  if (ctx.wallSections.empty()) return;
  const int n = ctx.geo.N;
  const double h = ctx.geo.h;
  const UnitSystem units = ctx.control.unitSystem();
  StationColumn<double>& F = ctx.table.F;
  const StationColumn<double>& w = ctx.wall.w;
  for (int j = 0; j <= n; ++j) {
    // Wall-section depths are in feet in English units, h in inches.
    const double x = reportDepth(units, j * h);
    const SectionAt at = findSection(ctx.wallSections, x);
    const CrossSectionModel& cs = crossSectionOf(ctx, *at.section);
    if (cs.nonlinearFlag == 0) {
      F[j] = elasticEI(cs, *at.section, at.position, x);
      continue;
    }
    const std::size_t index = static_cast<std::size_t>(at.section->crossSection - 1);
    if (index >= ctx.sectionEI.size() || ctx.sectionEI[index].sets.empty()) continue;
    F[j] = secantEI(ctx.sectionEI[index].sets[0], curvatureAt(w, j, h), F[j]);
  }
}

}  // namespace quendo
