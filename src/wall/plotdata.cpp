// Results section of the plot-data file, from which the host draws the
// deflection, moment and shear diagrams of a problem and lists its tie-back
// forces. Lengths stay in the problem's length unit (never feet).
#include <algorithm>

#include "report/format.hpp"
#include "wall/analysis.hpp"

namespace quendo {

namespace {

void writeStationRecords(TextFile& plot, const ResultsKept& kept) {
  static const Format kStation{"(7(1X,1P,E13.4))"};
  for (int i = 0; i < kept.stations; ++i) {
    const auto k = static_cast<std::size_t>(i);
    kStation(plot, kept.x[k], kept.deflection[k], kept.moment[k], kept.shear[k], kept.netForce[k], kept.ei[k],
             kept.reaction[k]);
  }
}

void writeTieBackRecords(TextFile& plot, const ResultsKept& kept, int count, const std::vector<TieBack>& tieBacks) {
  static const Format kTieBack{"(1X,I5,2X,I5,2X,1P,E12.3,8(2X,1P,E15.4))"};
  writeList(plot, count);
  if (count <= 0) return;
  const std::size_t rows =
      std::min({tieBacks.size(), kept.tieHorizontal.size(), kept.tiePerStation.size(), kept.tiePerAnchor.size()});
  for (std::size_t k = 0; k < rows; ++k) {
    const TieBack& tie = tieBacks[k];
    kTieBack(plot, static_cast<int>(k) + 1, tie.station, tie.depth, tie.spacing, tie.area, tie.angle,
             kept.tieHorizontal[k], kept.tiePerStation[k], kept.tiePerAnchor[k], tie.prestress);
  }
}

}  // namespace

// The full form needs results of this very problem: a problem that ended
// before its results (bad input) gets the short form, like a failed solution,
// so that the host never draws the diagrams of an earlier problem as this one's.
void writePlotResults(TextFile& plot, ResultsKept& kept, const ControlRecord& control,
                      const std::vector<TieBack>& tieBacks, int failureFlag, int leadValue) {
  const int unitCode = control.unitCode;  // the code as read, echoed
  if (failureFlag != 0 || !kept.current) {
    writeList(plot, 0, kept.stations, unitCode);
    return;
  }
  kept.current = false;
  writeList(plot, leadValue, kept.stations, unitCode);
  writeStationRecords(plot, kept);
  writeTieBackRecords(plot, kept, control.tieBacks, tieBacks);
}

}  // namespace quendo
