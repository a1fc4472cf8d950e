#pragma once
// Working columns and kept results of the wall analysis.
#include <string>
#include <vector>

#include "core/station_column.hpp"

namespace quendo {

// ---- Wall analysis ---------------------------------------------------------
struct WallState {
  StationColumn<double> w;                 // deflections; persist into the next problem's first updateFlexuralRigidity
  StationColumn<double> w1, w2, w3;        // history of the iteration
  StationColumn<double> Qs, Ss, reaction;  // working load, stiffness, soil reaction
  StationColumn<double> A, B, C;           // solver recursion coefficients
  StationColumn<int> codes;                // station codes
};

struct RestraintKept {
  int station = 0;
  double force = 0.0, moment = 0.0;
};

struct NodeReactionKept {
  int station = 0;
  double force = 0.0;
};

struct ResultsKept {
  int stations = 0;                        // stations to plot (N + 1), 0 before any results
  bool current = false;                    // full results of the problem now ending, not yet written to the plot-data file
  std::vector<double> x, deflection, moment, shear, netForce, ei, reaction;  // stations 0..N+1
  std::vector<double> slope;               // stations 0..N+1, for the structured results
  std::vector<double> tieHorizontal, tiePerStation, tiePerAnchor;
  std::vector<RestraintKept> restraints;   // rows of the restraint table
  std::vector<NodeReactionKept> nodeReactions;
  // The iteration of the problem now ending; iterations < 0 before it ran.
  int iterations = -1, overAllowable = 0, notClosed = 0;
  std::size_t firstWarning = 0;            // the run's warnings from this one on are the problem's
  // The earth-pressure load given to each station (force per station,
  // stations 0..N), kept for the pressure diagram's limit envelopes.
  std::vector<double> earthLoad;
  // What the problem's report and stderr said of the input without ending
  // it ("Net active pressure is negative."), in words, once each.
  std::vector<std::string> notes;
};

}  // namespace quendo
