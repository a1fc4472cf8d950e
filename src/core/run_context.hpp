#pragma once
// The state of one run: what the phases of a problem share. One RunContext is
// one analysis; two contexts never share anything, so two analyses can run
// side by side in one process. Each subsystem owns the header of its own
// section; the context composes them, and phases take the context (or the
// parts they need) by reference.
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/curve_state.hpp"
#include "core/earth_state.hpp"
#include "core/generation_state.hpp"
#include "core/reader.hpp"
#include "core/soil_state.hpp"
#include "core/stop_request.hpp"
#include "core/structure_state.hpp"
#include "core/textfile.hpp"
#include "core/units.hpp"
#include "core/wall_state.hpp"
#include "quendo/diagnostics.hpp"

namespace quendo {

// ---- Run control --------------------------------------------------------
struct NamesRecord {
  std::string version;        // A12, printed in the banner
  std::string text2, text3;   // read, not used
  int number = 0;             // read, not used
  std::string input, report, plot, monitor, curve, pressure;  // A255, trailing blanks removed
};


// ---- The run ---------------------------------------------------------------
struct RunContext {
  // files
  NamesRecord names;
  RecordReader input;
  TextFile report, plot, monitor;
  std::string pressurePath;  // full name of the pressure file

  UnitLabels units;
  std::optional<std::tm> fixedTime;  // date and time of the report header; the clock when empty
  StopRequest stop;                  // the host's request to end the run early
  MessageSink sink;                  // where the run says what it has to say; never empty during a run
  std::vector<std::string> warnings; // results that are printed but not to be trusted, in words

  // problem loop
  int problemCounter = 0;
  std::string title, firstTitle;   // 80 characters, blank padded
  bool titleCut = false;           // the title's line went on beyond the 70 characters read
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

  // soil, water and surcharge data
  SoilData soil;

  // earth pressure
  EarthPressureState earth;
  WorkArrays work;
  int pressureRows = 0;

  // soil resistance curves
  CurveTable curves;
  CurveGenerationState generation;

  // wall analysis
  WallState wall;
  ResultsKept kept;
};

// What an input group reads and echoes through: the records of the input
// data file, the report that echoes them and the unit labels of the echo.
// A group takes this beside the parts of the run state it reads (const) and
// fills (by reference), so its signature says what it changes.
struct InputChannel {
  RecordReader& input;
  TextFile& report;
  const UnitLabels& units;
};

inline InputChannel inputChannel(RunContext& ctx) { return {ctx.input, ctx.report, ctx.units}; }

// A note for the problem's results: something the report says of the input
// without ending the problem. Each text is kept once per problem.
inline void addProblemNote(RunContext& ctx, std::string text) {
  for (const std::string& note : ctx.kept.notes) {
    if (note == text) return;
  }
  ctx.kept.notes.push_back(std::move(text));
}

}  // namespace quendo
