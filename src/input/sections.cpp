// Wall sections and the cross-section catalogue: reading and the values
// handed to the analysis (the echo is in section_echo.cpp).
//
// The catalogue entries carry the host's descriptive dimensions (pile shape,
// casing, embedded steel, reinforcement, strands). They are read in full, so
// that every record stays in step, echoed, and then mostly forgotten: the
// analysis needs only the modulus and moment of inertia of elastic entries and
// the type and EI set of nonlinear ones.
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "input/catalogue.hpp"
#include "report/problem_end.hpp"
#include "input/section_echo.hpp"
#include "input/structure.hpp"

namespace quendo {

namespace {

// Moments of inertia of SI input arrive in mm^4; the analysis works in m^4.
// The divisor is 1.0E12 as single precision stores it.
constexpr double kSIInertiaDivisor = 999999995904.0;

// ---- Input helpers -------------------------------------------------------------
// A count read just now, and a count of the control record (read long before).
void checkEntryCount(InputChannel io, const std::string& what, int count, int capacity) {
  quendo::checkCount(io.report, inputPosition(io.input), what, count, capacity);
}

void checkControlCount(InputChannel io, const ControlRecord& control, const std::string& what, int count,
                       int capacity) {
  quendo::checkCount(io.report, controlRecordPosition(io.input, control), what, count, capacity);
}

// Section names keep 80 characters, blank padded, as a fixed character field.
std::string readName(RecordReader& input, const std::string& what) {
  std::string name;
  input.readInto(what, name);
  name.resize(kSectionNameLength, ' ');
  return name;
}

std::string recordName(int entry, int record) {
  return "CROSS SECTION " + std::to_string(entry) + ", RECORD " + std::to_string(record);
}

// ---- Reading -------------------------------------------------------------------
std::vector<WallSection> readWallSections(InputChannel io, const ControlRecord& control) {
  const int count = control.wallSections;
  checkControlCount(io, control, "NO OF WALL SECTIONS", count, kMaxWallSections);
  std::vector<WallSection> sections(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    WallSection& s = sections[static_cast<std::size_t>(i - 1)];
    const std::string what = "WALL SECTION " + std::to_string(i);
    io.input.readInto(what, s.top, s.bottom, s.crossSection);
    if (s.crossSection < 1 || s.crossSection > control.crossSections) {
      const int sections = control.crossSections;
      throw InputError(
          inputPosition(io.input) + ": " + what + ": cross-section number " + std::to_string(s.crossSection) +
          (sections < 1 ? " names a cross section, but the control record (line " + std::to_string(control.line) +
                              ") gives none; expected NO OF CROSS SECTIONS of 1 or more"
                        : " names no cross section; expected 1 to " + std::to_string(sections)));
    }
    // The depths are not judged here: the stiffness table turns them into
    // stations and reports a bottom above the top as stations out of order;
    // a section of zero length holds a single station.
  }
  return sections;
}

void readElasticEntry(RecordReader& input, int i, ElasticEntry& el) {
  auto& t = el.top.E;
  auto& b = el.bottom.E;
  double unused = 0.0;
  input.readInto(recordName(i, 3), t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]);
  input.readInto(recordName(i, 4), t[8], t[9], t[10], t[11], t[12], t[13], t[14], t[15], t[16], t[17], unused,
                 el.tapered);
  b = t;
  if (el.tapered > 0) {
    input.readInto(recordName(i, 5), b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
    input.readInto(recordName(i, 6), b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15], b[16], b[17], unused);
  }
  int unusedInt = 0;
  input.readInto(recordName(i, 7), el.aiscFamily, unusedInt, el.pipeThickness, el.diameterLabel, unusedInt);
  el.shapeName = readName(input, recordName(i, 8));
}

// Records of five reals, one per bar or strand.
std::vector<BarRecord> readBarRecords(RecordReader& input, const std::string& what, int count) {
  std::vector<BarRecord> bars(static_cast<std::size_t>(count));
  for (auto& r : bars) input.readInto(what, r[0], r[1], r[2], r[3], r[4]);
  return bars;
}

// Records of one real each that the system does not use.
void skipSingleValues(RecordReader& input, const std::string& what, int count) {
  double unused = 0.0;
  for (int k = 0; k < count; ++k) input.readInto(what, unused);
}

// Records 3 to 16 of a nonlinear entry; values the system does not use are
// read into `n` (integers) and `c` (reals) and dropped.
void readNonlinearEntry(InputChannel io, int i, NonlinearEntry& nl) {
  RecordReader& in = io.input;
  int n = 0;
  double c = 0.0;
  in.readInto(recordName(i, 3), nl.equivalentDiameter, c, c, nl.displayInertia, c, c, c, c, nl.equivalentModulus);
  in.readInto(recordName(i, 4), nl.type, nl.externalWidth, nl.externalDepth, nl.diameter, nl.voidDiameter,
              nl.cornerChamfer, nl.webThickness, nl.flangeThickness, nl.casingDiameter, nl.casingThickness,
              nl.pipeDiameter);
  in.readInto(recordName(i, 5), nl.pipeThickness, nl.concreteStrength, nl.casingModulus, nl.casingYield,
              nl.steelModulus, nl.steelYield, nl.embeddedSteel, nl.hShape, nl.aiscFamily, n);
  nl.steelName = readName(in, recordName(i, 6));
  in.readInto(recordName(i, 7), n, nl.rebarLayout, n, n, nl.rebarCount, nl.rebarArea, nl.rebarDiameter,
              nl.rebarCover, nl.rebarModulus, nl.rebarYield, nl.confined);
  checkEntryCount(io, recordName(i, 7) + ": NUMBER OF REBARS", nl.rebarCount, kMaxBarsPerSection);
  in.readInto(recordName(i, 8), nl.transverseKind, n, n, nl.transverseBars, nl.legsY, nl.legsZ, nl.transverseArea,
              nl.transverseDiameter, nl.transverseSpacing, nl.transverseYield);
  nl.bars = readBarRecords(in, recordName(i, 9) + " (REBAR)", nl.rebarCount);
  in.readInto(recordName(i, 10), n, n, nl.strandLayout, n, nl.strandCount, nl.strandDiameter, nl.strandArea,
              nl.strandCover, nl.strandStrength, nl.prestressForce, c, c);
  checkEntryCount(io, recordName(i, 10) + ": NUMBER OF STRANDS", nl.strandCount, kMaxBarsPerSection);
  nl.strands = readBarRecords(in, recordName(i, 11) + " (STRAND)", nl.strandCount);
  int unusedCount = 0;
  in.readInto(recordName(i, 12), unusedCount, n, n, c, c);
  checkEntryCount(io, recordName(i, 12) + ": COUNT OF RECORD 13", unusedCount, -1);
  skipSingleValues(in, recordName(i, 13), unusedCount);
  in.readInto(recordName(i, 14), n, n, nl.inertiaDisplaySwitch, nl.eiSetIndex, nl.aiscDiameterHidden, n, n, c,
              nl.hardeningStrain, nl.ultimateStrain, nl.ultimateToYield);
  int trailingCount = 0, trailingSwitch = 0;
  in.readInto(recordName(i, 15), nl.strainHardening, n, trailingCount, trailingSwitch, c, c);
  if (trailingCount > 0 && trailingSwitch > 0) skipSingleValues(in, recordName(i, 16), trailingCount);
}

CrossSectionEntry readCrossSectionEntry(InputChannel io, int i) {
  CrossSectionEntry entry;
  int unused = 0;
  io.input.readInto(recordName(i, 1), unused, unused, entry.shape, entry.nonlinearFlag);
  entry.name = readName(io.input, recordName(i, 2));
  if (entry.isElastic()) {
    readElasticEntry(io.input, i, entry.elastic);
  } else {
    readNonlinearEntry(io, i, entry.nonlinear);
  }
  return entry;
}

std::vector<CrossSectionEntry> readCatalogue(InputChannel io, const ControlRecord& control) {
  const int count = control.crossSections;
  checkControlCount(io, control, "NO OF CROSS SECTIONS", count, kMaxCrossSections);
  std::vector<CrossSectionEntry> catalogue;
  catalogue.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) catalogue.push_back(readCrossSectionEntry(io, i));
  return catalogue;
}

// What the analysis takes from an entry.
CrossSectionModel modelOf(const CrossSectionEntry& entry, UnitSystem units) {
  CrossSectionModel m;
  m.nonlinearFlag = entry.nonlinearFlag;
  if (entry.isElastic()) {
    const ElasticEntry& el = entry.elastic;
    const double divisor = units == UnitSystem::SI ? kSIInertiaDivisor : 1.0;
    m.eTop = el.E(kModulusValue);
    m.iTop = el.E(kInertiaValue) / divisor;
    m.eBottom = el.bottomE(kModulusValue);  // the bottom values are a copy of the top unless tapered
    m.iBottom = el.bottomE(kInertiaValue) / divisor;
  } else {
    m.nonlinearType = entry.nonlinear.type;
    m.eiIndex = entry.nonlinear.eiSetIndex;
    m.n28 = entry.nonlinear.inertiaDisplaySwitch;
  }
  return m;
}

}  // namespace

void readWallAndCrossSections(InputChannel io, const ControlRecord& control, std::vector<WallSection>& wallSections,
                              std::vector<CrossSectionModel>& crossSections, int& nonlinearSectionCount) {
  // The whole catalogue is read before any of it is echoed.
  wallSections = readWallSections(io, control);
  const std::vector<CrossSectionEntry> catalogue = readCatalogue(io, control);

  crossSections.clear();
  nonlinearSectionCount = 0;
  for (const CrossSectionEntry& entry : catalogue) {
    crossSections.push_back(modelOf(entry, control.unitSystem()));
    if (!entry.isElastic()) ++nonlinearSectionCount;
  }

  echoWallSections(io.report, io.units, wallSections);
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    echoCrossSection(io.report, io.units, static_cast<int>(i) + 1, catalogue[i]);
  }
  echoSectionProperties(io.report, io.units, catalogue);
}

}  // namespace quendo
