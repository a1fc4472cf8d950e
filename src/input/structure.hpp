#pragma once
// The structural input groups of a problem: each reads its records from the
// input data file, checks them, echoes them into the report and leaves what
// the analysis needs in the run context. An early end of the problem is thrown
// as ProblemEnded (after its report message), bad data as InputError.
#include "core/run_context.hpp"

namespace quendo {

// Control record: the 12 integers after the title, and the line it ends on.
void readControlRecord(RecordReader& input, ControlRecord& control);
// Echo of the control parameters, wall geometry and solution controls,
// specified deflections and slopes with the station codes. Sizes the station
// tables for N.
void readGeometryAndSpecifiedPoints(RunContext& ctx);
// Wall sections and the cross-section catalogue, with their echo: the wall
// sections as read, what the analysis takes of each cross section, and the
// number of nonlinear ones.
void readWallAndCrossSections(InputChannel io, const ControlRecord& control, std::vector<WallSection>& wallSections,
                              std::vector<CrossSectionModel>& crossSections, int& nonlinearSectionCount);
// User-defined and per-section moment-curvature sets of the cross sections,
// with their echo; checks that every nonlinear section a wall section uses
// gives a secant rigidity.
void readNonlinearEI(InputChannel io, const ControlRecord& control, const std::vector<CrossSectionModel>& crossSections,
                     const std::vector<WallSection>& wallSections, std::vector<SectionEI>& sectionEI);
// Stiffness and load tables A and B and the tie-back records: fills the
// station table; echoes the rows and the tie-back data.
void readStiffnessAndLoadTables(RunContext& ctx);
// p-y modification factors: the option record and `count` rows (the count of
// the control record).
void readModificationFactors(RecordReader& input, int count, ReductionTable& reduction);

}  // namespace quendo
