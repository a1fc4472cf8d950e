// Wall sections and the cross-section catalogue: reading, echo and the values
// handed to the analysis.
//
// The catalogue entries carry the host's descriptive dimensions (pile shape,
// casing, embedded steel, reinforcement, strands). They are read in full, so
// that every record stays in step, echoed, and then mostly forgotten: the
// analysis needs only the modulus and moment of inertia of elastic entries and
// the type and EI set of nonlinear ones.
#include <algorithm>
#include <string>
#include <vector>

#include "input/problem_end.hpp"
#include "core/errors.hpp"
#include "input/catalogue.hpp"
#include "input/structure.hpp"
#include "report/format.hpp"
#include "report/linebuilder.hpp"

namespace quendo {

namespace {

// Moments of inertia of SI input arrive in mm^4; the analysis works in m^4.
// The divisor is 1.0E12 as single precision stores it.
constexpr double kSIInertiaDivisor = 999999995904.0;

// ---- Formats ---------------------------------------------------------------

const Format kWallSectionsTitle{"(/5X,'* WALL SECTIONS *')"};
const Format kWallSectionsHeading{"(/5X,'  SECT',9X,' TOP ',7X,'BOTTOM',5X,'SECTION')"};
const Format kWallSectionsUnits{"(5X,'      ',9X,1X,A2,12X,A2)"};

const Format kEntryHeader{"(/5X,' CROSS SECTION       : ',I5/5X,' SECTION NAME        : ',A32)"};
const Format kElasticType{"(5X,' TYPE                : ',' ELASTIC')"};
const Format kNonlinearType{"(5X,' TYPE                : ',' NONLINEAR')"};
const Format kSectionType{"(5X,' CROSS SECTION TYPE  :',A)"};
const Format kTaperedHeading{"(5X,' TAPERED SECTION       ','         TOP                  BOTTOM')"};
const Format kAiscName{"(5X,' AISC SECTION NAME   : ',A32)"};
const Format kSheetPileName{"(5X,' SECTION NAME        : ',A32)"};
const Format kEIIndexLabel{R"((5X,' NONLINEAR EI INDEX  : ',\))"};
const Format kEIIndexValue{"(I5)"};

// Units closing a value line.
const Format kLengthUnit{"(' ',A2)"};
const Format kAreaUnit{"(' ',A2,A2,A1)"};
const Format kStressUnit{"(' ',A3,A1,A2,A2,A1)"};

// Open labels of the value lines; the value and its unit continue the line.
const Format kEquivalentDiameter{R"((5X,' EQUIVALENT DIAMETER : ',\))"};
const Format kExternalDiameter{R"((5X,' EXTERNAL DIAMETER   : ',\))"};
const Format kInternalDiameter{R"((5X,' INTERNAL DIAMETER   : ',\))"};
const Format kExternalWidth{R"((5X,' EXTERNAL WIDTH      : ',\))"};
const Format kExternalDepth{R"((5X,' EXTERNAL DEPTH      : ',\))"};
const Format kInternalWidth{R"((5X,' INTERNAL WIDTH      : ',\))"};
const Format kInternalDepth{R"((5X,' INTERNAL DEPTH      : ',\))"};
const Format kFlangeThickness{R"((5X,' FLANGE THICKNESS    : ',\))"};
const Format kWebThickness{R"((5X,' WEB THICKNESS       : ',\))"};
const Format kThickness{R"((5X,' THICKNESS           : ',\))"};
const Format kWidth{R"((5X,' WIDTH               : ',\))"};
const Format kDepth{R"((5X,' DEPTH               : ',\))"};
const Format kYoungModulus{R"((5X,' YOUNG MODULUS       : ',\))"};
const Format kEqYoungModulus{R"((5X,' EQ. YOUNG MODULUS   : ',\))"};
const Format kConcreteFc{R"((5X,' CONCRETE FC         : ',\))"};
const Format kConcreteDiameter{R"((5X,' CONCRETE DIAMETER   : ',\))"};
const Format kVoidDiameter{R"((5X,' VOID DIAMETER       : ',\))"};
const Format kCornerChamfer{R"((5X,' CORNER CHAMFER      : ',\))"};
const Format kDiameterSteel{R"((5X,' DIAMETER STEEL      : ',\))"};
const Format kThicknessSteel{R"((5X,' THICKNESS STEEL     : ',\))"};
const Format kEsSteel{R"((5X,' ES STEEL            : ',\))"};
const Format kFySteel{R"((5X,' FY STEEL            : ',\))"};
const Format kDiameterCasing{R"((5X,' DIAMETER CASING     : ',\))"};
const Format kThicknessCasing{R"((5X,' THICKNESS CASING    : ',\))"};
const Format kEsCasing{R"((5X,' ES CASING           : ',\))"};
const Format kFyCasing{R"((5X,' FY CASING           : ',\))"};
const Format kNoCasing{"(5X,' DIAMETER CASING     : NO CASING')"};
const Format kEmbeddedNone{"(5X,' EMBEDDED STEEL SECT : NONE')"};
const Format kEmbeddedPipe{"(5X,' EMBEDDED STEEL SECT : PIPE')"};
const Format kEmbeddedI{"(5X,' EMBEDDED STEEL SECT : I   ')"};
const Format kEmbeddedH{"(5X,' EMBEDDED STEEL SECT : H   ')"};
const Format kEmbeddedAisc{"(5X,' EMBEDDED STEEL SECT : AISC')"};

const Format kNumberRebars{R"((5X,' NUMBER REBARS       : ',\))"};
const Format kDiameterReinf{R"((5X,' DIAMETER REINF.     : ',\))"};
const Format kAreaReinforcement{R"((5X,' AREA REINFORCEMENT  : ',\))"};
const Format kEsReinforcement{R"((5X,' ES REINFORCEMENT    : ',\))"};
const Format kFyReinforcement{R"((5X,' FY REINFORCEMENT    : ',\))"};
const Format kCover{R"((5X,' COVER               : ',\))"};
const Format kReinfLayout{R"((5X,' REINF. LAYOUT       : ',\))"};
const Format kReinfCoords{R"((5X,' REINF. COORDS       : ',\))"};
const Format kRebarRow{R"((5X,' - REBAR ',I4,7X,' : ',\))"};
const Format kRebarTableHeading{
    R"((5X,'  REBAR   ',5X,'DIAM ',A2,6X,'AREA ',A2,A2,A1,6X,'COORDY',A2,6X,'COORDZ',A2,\))"};

const Format kLayoutCircular{"(5X,' CIRCULAR    ')"};
const Format kLayoutRectangular{"(5X,' RECTANGULAR ')"};
const Format kLayoutSquare{"(5X,' SQUARE      ')"};
const Format kLayoutManual{"(5X,' MANUAL      ')"};

const Format kConfinedSection{R"((5X,' CONFINED SECTION      ',\))"};
const Format kTransverseType{R"((5X,' TRANSV. REINF. TYPE : ',\))"};
const Format kSpiral{"(5X,' SPIRAL      ')"};
const Format kHoop{"(5X,' HOOP        ')"};
const Format kNumberTrRebars{R"((5X,' NUMBER TR. REBARS   : ',\))"};
const Format kNumberLegsY{R"((5X,' NUMBER LEGS Y       : ',\))"};
const Format kNumberLegsZ{R"((5X,' NUMBER LEGS Z       : ',\))"};
const Format kDiameterTrReinf{R"((5X,' DIAMETER TR. REINF. : ',\))"};
const Format kAreaTransvReinf{R"((5X,' AREA TRANSV. REINF. : ',\))"};
const Format kSpacingTrReinf{R"((5X,' SPACING TR. REINF.  : ',\))"};
const Format kFyTransvReinf{R"((5X,' FY TRANSV. REINF.   : ',\))"};

const Format kStrainHardening{"(5X,' USE STRAIN HARDENING MODEL ')"};
const Format kEsh{R"((5X,' ESH                 : ',\))"};
const Format kEsu{R"((5X,' ESU                 : ',\))"};
const Format kFuFy{R"((5X,' FU/FY               : ',\))"};

const Format kNumberStrands{R"((5X,' NUMBER STRANDS      : ',\))"};
const Format kDiameterStrand{R"((5X,' DIAMETER STRAND     : ',\))"};
const Format kAreaStrand{R"((5X,' AREA STRAND         : ',\))"};
const Format kFuStrand{R"((5X,' FU STRAND           : ',\))"};
const Format kInitialPressForce{R"((5X,' INITIAL PRESS. FORCE : ',\))"};
const Format kStrandLayout{R"((5X,' STRAND LAYOUT       : ',\))"};
const Format kStrandCoords{R"((5X,' STRAND COORDS       : ',\))"};
const Format kStrandRow{R"((5X,' - STRAND ',I4,6X,' : ',\))"};
const Format kStrandTableHeading{
    R"((5X,'  STRAND  ',5X,'DIAM ',A2,6X,'AREA ',A2,A2,A1,6X,'COORDY',A2,6X,'COORDZ',A2,\))"};

const Format kPropertiesTitle{"(//5X,'* CROSS SECTIONS PROPERTIES *')"};
const Format kElasticSectionsTitle{"(/5X,'         ELASTIC SECTIONS         ')"};
const Format kNonlinearSectionsTitle{"(/5X,'         NONLINEAR SECTIONS       ')"};
const Format kPropertiesHeading{"(/5X,'  SECT',11X,'DIAM,',A2,5X,'  I,',A2,A2,A1)"};

// ---- Type names --------------------------------------------------------------
// The names are kept in fixed fields with one leading blank, as wide as the
// longest name of their kind, and printed in full after the colon.
std::string storedName(std::string_view name, std::size_t field) {
  std::string text = " ";
  text += name;
  text.resize(std::max(field, text.size()), ' ');
  return text;
}

std::string elasticTypeName(std::string_view name) { return storedName(name, 20); }
std::string nonlinearTypeName(std::string_view name) { return storedName(name, 46); }

std::string aiscTitle(int family) {
  switch (family) {
    case 0: return "AISC SECTION (W)";
    case 1: return "AISC SECTION (M)";
    case 2: return "AISC SECTION (S)";
    case 3: return "AISC SECTION (HP)";
    case 11: return "AISC SECTION (HSS)";
    case 12: return "AISC SECTION (PIPE)";
    default: return "AISC SECTION";
  }
}

// Name of an elastic shape code in the plain echo; empty for codes that have
// no type line.
std::string elasticShapeName(int shape, int aiscFamily) {
  switch (shape) {
    case 0: return "GENERAL SECTION";
    case 1: return "CIRCULAR PIPE";
    case 2: return "RECTANGULAR PIPE";
    case 3: return "I SECTION";
    case 4: return "H SECTION";
    case 5: return aiscTitle(aiscFamily);
    case 6: return "SHEET PILING";
    default: return "";
  }
}

std::string nonlinearTypeTitle(const NonlinearEntry& nl) {
  switch (nl.type()) {
    case 1: return "RECTANGULAR CONCRETE PILE";
    case 2: return "ROUND CONCRETE SHAFT";
    case 3: return "ROUND CONC. SHAFT, CASING (AND STEEL SECTION)";
    case 4: return "ROUND PRESTRESSED PILE";
    case 5: return "SQUARE PRESTRESSED PILE";
    case 6: return "OCTOGONAL PRESTRESSED PILE";
    case 7: return "STEEL PIPE PILE";
    case 8: return nl.N[3] == 0 ? "STEEL I SECTION PILE" : "STEEL H SECTION PILE";
    case 9: return "STEEL AISC SECTION PILE";
    case 10: return "USER DEFINED EI";
    default: return "";
  }
}

// ---- Input helpers -------------------------------------------------------------
// A count read just now, and a count of the control record (read long before).
void checkCount(RunContext& ctx, const std::string& what, int count, int capacity) {
  quendo::checkCount(ctx, inputPosition(ctx), what, count, capacity);
}

void checkControlCount(RunContext& ctx, const std::string& what, int count, int capacity) {
  quendo::checkCount(ctx, controlRecordPosition(ctx), what, count, capacity);
}

// Section names keep 80 characters, blank padded, as a fixed character field.
std::string readName(RunContext& ctx, const std::string& what) {
  std::string name;
  ctx.input.readInto(what, name);
  name.resize(kSectionNameLength, ' ');
  return name;
}

std::string recordName(int entry, int record) {
  return "CROSS SECTION " + std::to_string(entry) + ", RECORD " + std::to_string(record);
}

// ---- Reading -------------------------------------------------------------------
std::vector<WallSection> readWallSections(RunContext& ctx) {
  const int count = ctx.control.wallSections;
  checkControlCount(ctx, "NO OF WALL SECTIONS", count, kMaxWallSections);
  std::vector<WallSection> sections(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    WallSection& s = sections[static_cast<std::size_t>(i - 1)];
    const std::string what = "WALL SECTION " + std::to_string(i);
    ctx.input.readInto(what, s.top, s.bottom, s.crossSection);
    if (s.crossSection < 1 || s.crossSection > ctx.control.crossSections) {
      const int sections = ctx.control.crossSections;
      throw InputError(inputPosition(ctx) + ": " + what + ": cross-section number " + std::to_string(s.crossSection) +
                       (sections < 1 ? " names a cross section, but the control record (line " +
                                           std::to_string(ctx.control.line) + ") gives none; expected NO OF CROSS SECTIONS of 1 or more"
                                     : " names no cross section; expected 1 to " + std::to_string(sections)));
    }
    // The depths are not judged here: the stiffness table turns them into
    // stations and reports a bottom above the top as stations out of order;
    // a section of zero length holds a single station.
  }
  return sections;
}

void readElasticEntry(RunContext& ctx, int i, ElasticEntry& el) {
  auto& t = el.top;
  auto& b = el.bottom;
  double unused = 0.0;
  ctx.input.readInto(recordName(i, 3), t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]);
  ctx.input.readInto(recordName(i, 4), t[8], t[9], t[10], t[11], t[12], t[13], t[14], t[15], t[16], t[17], unused,
                     el.tapered);
  b = t;
  if (el.tapered > 0) {
    ctx.input.readInto(recordName(i, 5), b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
    ctx.input.readInto(recordName(i, 6), b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15], b[16], b[17],
                       unused);
  }
  int unusedInt = 0;
  ctx.input.readInto(recordName(i, 7), el.aiscFamily, unusedInt, el.pipeThickness, el.diameterLabel, unusedInt);
  el.shapeName = readName(ctx, recordName(i, 8));
}

// Records of five reals, one per bar or strand.
std::vector<BarRecord> readBarRecords(RunContext& ctx, const std::string& what, int count) {
  std::vector<BarRecord> bars(static_cast<std::size_t>(count));
  for (auto& r : bars) ctx.input.readInto(what, r[0], r[1], r[2], r[3], r[4]);
  return bars;
}

// Records of one real each that the system does not use.
void skipSingleValues(RunContext& ctx, const std::string& what, int count) {
  double unused = 0.0;
  for (int k = 0; k < count; ++k) ctx.input.readInto(what, unused);
}

void readNonlinearEntry(RunContext& ctx, int i, NonlinearEntry& nl) {
  auto& C = nl.C;
  auto& N = nl.N;
  auto& r3 = nl.record3;
  ctx.input.readInto(recordName(i, 3), r3[0], r3[1], r3[2], r3[3], r3[4], r3[5], r3[6], r3[7], r3[8]);
  ctx.input.readInto(recordName(i, 4), N[1], C[1], C[2], C[3], C[4], C[5], C[6], C[7], C[8], C[9], C[10]);
  ctx.input.readInto(recordName(i, 5), C[11], C[12], C[13], C[14], C[15], C[16], N[2], N[3], N[4], N[5]);
  nl.steelName = readName(ctx, recordName(i, 6));
  ctx.input.readInto(recordName(i, 7), N[6], N[7], N[8], N[9], N[10], C[17], C[18], C[19], C[20], C[21], N[11]);
  checkCount(ctx, recordName(i, 7) + ": NUMBER OF REBARS", N[10], kMaxBarsPerSection);
  ctx.input.readInto(recordName(i, 8), N[12], N[13], N[14], N[15], N[16], N[17], C[22], C[23], C[24], C[25]);
  nl.bars = readBarRecords(ctx, recordName(i, 9) + " (REBAR)", N[10]);
  ctx.input.readInto(recordName(i, 10), N[18], N[19], N[20], N[21], N[22], C[26], C[27], C[28], C[29], C[30], C[37],
                     C[38]);
  checkCount(ctx, recordName(i, 10) + ": NUMBER OF STRANDS", N[22], kMaxBarsPerSection);
  nl.strands = readBarRecords(ctx, recordName(i, 11) + " (STRAND)", N[22]);
  ctx.input.readInto(recordName(i, 12), N[23], N[24], N[25], C[31], C[32]);
  checkCount(ctx, recordName(i, 12) + ": COUNT OF RECORD 13", N[23], -1);
  skipSingleValues(ctx, recordName(i, 13), N[23]);
  ctx.input.readInto(recordName(i, 14), N[26], N[27], N[28], N[29], N[30], N[31], N[32], C[33], C[34], C[35], C[36]);
  ctx.input.readInto(recordName(i, 15), N[33], N[34], N[35], N[36], C[39], C[40]);
  if (N[35] > 0 && N[36] > 0) skipSingleValues(ctx, recordName(i, 16), N[35]);
}

CrossSectionEntry readCrossSectionEntry(RunContext& ctx, int i) {
  CrossSectionEntry entry;
  int unused = 0;
  ctx.input.readInto(recordName(i, 1), unused, unused, entry.shape, entry.nonlinearFlag);
  entry.name = readName(ctx, recordName(i, 2));
  if (entry.isElastic()) {
    readElasticEntry(ctx, i, entry.elastic);
  } else {
    readNonlinearEntry(ctx, i, entry.nonlinear);
  }
  return entry;
}

std::vector<CrossSectionEntry> readCatalogue(RunContext& ctx) {
  const int count = ctx.control.crossSections;
  checkControlCount(ctx, "NO OF CROSS SECTIONS", count, kMaxCrossSections);
  std::vector<CrossSectionEntry> catalogue;
  catalogue.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) catalogue.push_back(readCrossSectionEntry(ctx, i));
  return catalogue;
}

// What the analysis takes from an entry.
CrossSectionModel modelOf(const CrossSectionEntry& entry, int unitSystem) {
  CrossSectionModel m;
  m.nonlinearFlag = entry.nonlinearFlag;
  if (entry.isElastic()) {
    const ElasticEntry& el = entry.elastic;
    const double divisor = unitSystem == 2 ? kSIInertiaDivisor : 1.0;
    m.eTop = el.E(17);
    m.iTop = el.E(12) / divisor;
    m.eBottom = el.bottomE(17);  // the bottom values are a copy of the top unless tapered
    m.iBottom = el.bottomE(12) / divisor;
  } else {
    m.nonlinearType = entry.nonlinear.type();
    m.eiIndex = entry.nonlinear.N[29];
    m.n28 = entry.nonlinear.N[28];
  }
  return m;
}

// ---- Echo: value lines -----------------------------------------------------------
enum class Unit { Length, Area, Stress, Force, None };

void writeUnit(RunContext& ctx, Unit unit) {
  const UnitLabels& u = ctx.units;
  switch (unit) {
    case Unit::Length: kLengthUnit(ctx.report, u.SECT2); break;
    case Unit::Area: kAreaUnit(ctx.report, u.LEN2, u.POWER, u.SQUARE); break;
    case Unit::Stress: kStressUnit(ctx.report, u.FORCE3B, u.SLASH, u.LEN2, u.POWER, u.SQUARE); break;
    case Unit::Force: kStressUnit(ctx.report, u.FORCE3B); break;
    case Unit::None: writeList(ctx.report); break;
  }
}

void valueLine(RunContext& ctx, const Format& label, double value, Unit unit) {
  label(ctx.report);
  putNumber(ctx.report, 13, 5, value);
  writeUnit(ctx, unit);
}

void countLine(RunContext& ctx, const Format& label, int value) {
  label(ctx.report);
  putInteger(ctx.report, 13, value);
  writeUnit(ctx, Unit::None);
}

void lengthLine(RunContext& ctx, const Format& label, double value) { valueLine(ctx, label, value, Unit::Length); }
void stressLine(RunContext& ctx, const Format& label, double value) { valueLine(ctx, label, value, Unit::Stress); }

// ---- Echo: elastic entries ---------------------------------------------------------
// A dimension line of an elastic shape: its label and the number k of Ek.
struct Dimension {
  const Format* label;
  int k;
};

// Dimension lines of shapes 0 to 4; any other code takes the H-section lines
// (the tapered echo relies on that).
std::vector<Dimension> shapeDimensions(int shape) {
  switch (shape) {
    case 0: return {{&kEquivalentDiameter, 1}};
    case 1: return {{&kExternalDiameter, 1}, {&kInternalDiameter, 2}};
    case 2:
      return {{&kEquivalentDiameter, 1}, {&kExternalWidth, 3}, {&kExternalDepth, 4}, {&kInternalWidth, 5},
              {&kInternalDepth, 6}};
    default:
      return {{&kEquivalentDiameter, 1}, {&kExternalWidth, 3}, {&kExternalDepth, 4}, {&kFlangeThickness, 7},
              {&kWebThickness, 8}};
  }
}

void echoAiscDimensions(RunContext& ctx, const ElasticEntry& el) {
  kAiscName(ctx.report, el.shapeName);
  lengthLine(ctx, el.diameterLabel == 0 ? kEquivalentDiameter : kExternalDiameter, el.E(1));
  if (el.aiscFamily > 11) {  // HSS round and pipe shapes are described by a wall thickness
    lengthLine(ctx, kInternalDiameter, el.E(2));
    lengthLine(ctx, kThickness, el.pipeThickness);
  } else {
    lengthLine(ctx, kExternalWidth, el.E(3));
    lengthLine(ctx, kExternalDepth, el.E(4));
    lengthLine(ctx, kFlangeThickness, el.E(7));
    lengthLine(ctx, kWebThickness, el.E(8));
  }
}

void echoPrismaticEntry(RunContext& ctx, const CrossSectionEntry& entry) {
  const ElasticEntry& el = entry.elastic;
  if (entry.shape >= 0 && entry.shape <= 6) {
    kSectionType(ctx.report, elasticTypeName(elasticShapeName(entry.shape, el.aiscFamily)));
  }
  if (entry.shape >= 0 && entry.shape <= 4) {
    for (const Dimension& d : shapeDimensions(entry.shape)) lengthLine(ctx, *d.label, el.E(d.k));
  } else if (entry.shape == 5) {
    echoAiscDimensions(ctx, el);
  } else if (entry.shape == 6) {
    kSheetPileName(ctx.report, el.shapeName);
    lengthLine(ctx, kWidth, el.E(3));
    lengthLine(ctx, kDepth, el.E(4));
    lengthLine(ctx, kWebThickness, el.E(8));
  }
  stressLine(ctx, kYoungModulus, el.E(17));
}

void echoTaperedEntry(RunContext& ctx, const CrossSectionEntry& entry) {
  const ElasticEntry& el = entry.elastic;
  const UnitLabels& u = ctx.units;
  // Only the general, pipe and I shapes have a tapered layout of their own;
  // every other code is shown as an H section.
  const int shape = (entry.shape >= 0 && entry.shape <= 3) ? entry.shape : 4;
  kSectionType(ctx.report, elasticTypeName(elasticShapeName(shape, el.aiscFamily)));
  kTaperedHeading(ctx.report);
  for (const Dimension& d : shapeDimensions(shape)) {
    (*d.label)(ctx.report);
    putNumber(ctx.report, 13, 5, el.E(d.k));
    putBlanks(ctx.report, 1);
    putText2(ctx.report, u.SECT2);
    putBlanks(ctx.report, 7);
    putNumber(ctx.report, 13, 5, el.bottomE(d.k));
    kLengthUnit(ctx.report, u.SECT2);
  }
  kYoungModulus(ctx.report);
  putNumber(ctx.report, 13, 5, el.E(17));
  putBlanks(ctx.report, 1);
  putText3(ctx.report, u.FORCE3B);
  putText1(ctx.report, u.SLASH);
  putText2(ctx.report, u.LEN2);
  putText2(ctx.report, u.POWER);
  putText1(ctx.report, u.SQUARE);
  putNumber(ctx.report, 13, 5, el.bottomE(17));
  writeUnit(ctx, Unit::Stress);
}

// ---- Echo: nonlinear entries ---------------------------------------------------------
// The bar or strand positions of a layout generated by the host (circular,
// rectangular or square): the third and fourth values are the coordinates.
void echoCoordinateList(RunContext& ctx, const Format& coordsLabel, const Format& row,
                        const std::vector<BarRecord>& bars) {
  const UnitLabels& u = ctx.units;
  coordsLabel(ctx.report);
  putBlanks(ctx.report, 7);
  putBlanks(ctx.report, 1);
  putText2(ctx.report, u.SECT2);
  putBlanks(ctx.report, 13);
  putBlanks(ctx.report, 1);
  putText2(ctx.report, u.SECT2);
  endReportLine(ctx.report);
  int j = 0;
  for (const BarRecord& b : bars) {
    row(ctx.report, ++j);
    putNumber(ctx.report, 13, 5, b[2]);
    putBlanks(ctx.report, 3);
    putNumber(ctx.report, 13, 5, b[3]);
    endReportLine(ctx.report);
  }
}

// A manual layout: diameter, area and the two coordinates of every bar.
void echoManualTable(RunContext& ctx, const Format& heading, const std::vector<BarRecord>& bars) {
  const UnitLabels& u = ctx.units;
  heading(ctx.report, u.SECT2, u.LEN2, u.POWER, u.SQUARE, u.SECT2, u.SECT2);
  endReportLine(ctx.report);
  int j = 0;
  for (const BarRecord& b : bars) {
    putBlanks(ctx.report, 5);
    putInteger(ctx.report, 5, ++j);
    for (std::size_t k = 1; k <= 4; ++k) {
      putBlanks(ctx.report, 3);
      putNumber(ctx.report, 13, 5, b[k]);
    }
    endReportLine(ctx.report);
  }
}

void echoReinforcement(RunContext& ctx, const NonlinearEntry& nl) {
  const auto& C = nl.C;
  const int layout = nl.N[7];
  if (nl.N[10] <= 0) return;
  countLine(ctx, kNumberRebars, nl.N[10]);
  if (layout < 2) {
    lengthLine(ctx, kDiameterReinf, C[18]);
    valueLine(ctx, kAreaReinforcement, C[17], Unit::Area);
  }
  stressLine(ctx, kEsReinforcement, C[20]);
  stressLine(ctx, kFyReinforcement, C[21]);
  // An unknown layout code leaves the layout line open; the next line of the
  // echo continues it.
  kReinfLayout(ctx.report);
  if (layout == 0) kLayoutCircular(ctx.report);
  if (layout == 1) kLayoutRectangular(ctx.report);
  if (layout == 2) kLayoutManual(ctx.report);
  if (layout == 0 || layout == 1) {
    lengthLine(ctx, kCover, C[19]);
    echoCoordinateList(ctx, kReinfCoords, kRebarRow, nl.bars);
  } else if (layout == 2) {
    echoManualTable(ctx, kRebarTableHeading, nl.bars);
  }
}

void echoStrands(RunContext& ctx, const NonlinearEntry& nl) {
  const auto& C = nl.C;
  const int layout = nl.N[20];
  if (nl.N[22] <= 0) return;
  countLine(ctx, kNumberStrands, nl.N[22]);
  if (layout < 2) {
    lengthLine(ctx, kDiameterStrand, C[26]);
    valueLine(ctx, kAreaStrand, C[27], Unit::Area);
  }
  stressLine(ctx, kFuStrand, C[29]);
  valueLine(ctx, kInitialPressForce, C[30], Unit::Force);
  kStrandLayout(ctx.report);
  if (layout == 0) kLayoutCircular(ctx.report);
  if (layout == 1) kLayoutSquare(ctx.report);
  if (layout == 2) kLayoutManual(ctx.report);
  if (layout == 0 || layout == 1) {
    lengthLine(ctx, kCover, C[28]);
    echoCoordinateList(ctx, kStrandCoords, kStrandRow, nl.strands);
  } else if (layout == 2) {
    echoManualTable(ctx, kStrandTableHeading, nl.strands);
  }
}

// Transverse reinforcement of a confined concrete section: legs for the
// rectangular pile (type 1), spiral or hoops for the round shaft (type 2).
void echoConfinement(RunContext& ctx, const NonlinearEntry& nl) {
  const auto& C = nl.C;
  const auto& N = nl.N;
  if (N[11] <= 0) return;
  kConfinedSection(ctx.report);
  endReportLine(ctx.report);
  if (nl.type() == 2) {
    kTransverseType(ctx.report);
    if (N[12] == 0) kSpiral(ctx.report);
    if (N[12] == 1) kHoop(ctx.report);
  }
  countLine(ctx, kNumberTrRebars, N[15]);
  if (nl.type() == 1) {
    countLine(ctx, kNumberLegsY, N[16]);
    countLine(ctx, kNumberLegsZ, N[17]);
  }
  lengthLine(ctx, kDiameterTrReinf, C[23]);
  valueLine(ctx, kAreaTransvReinf, C[22], Unit::Area);
  lengthLine(ctx, kSpacingTrReinf, C[24]);
  stressLine(ctx, kFyTransvReinf, C[25]);
}

void echoStrainHardening(RunContext& ctx, const NonlinearEntry& nl) {
  if (nl.N[33] <= 0) return;
  kStrainHardening(ctx.report);
  valueLine(ctx, kEsh, nl.C[34], Unit::None);
  valueLine(ctx, kEsu, nl.C[35], Unit::None);
  valueLine(ctx, kFuFy, nl.C[36], Unit::None);
}

void echoSteelModuli(RunContext& ctx, const NonlinearEntry& nl) {
  stressLine(ctx, kEsSteel, nl.C[15]);
  stressLine(ctx, kFySteel, nl.C[16]);
}

void echoPipeSteel(RunContext& ctx, const NonlinearEntry& nl) {
  lengthLine(ctx, kDiameterSteel, nl.C[10]);
  lengthLine(ctx, kThicknessSteel, nl.C[11]);
}

void echoIShapeSteel(RunContext& ctx, const NonlinearEntry& nl) {
  lengthLine(ctx, kExternalWidth, nl.C[1]);
  lengthLine(ctx, kExternalDepth, nl.C[2]);
  lengthLine(ctx, kFlangeThickness, nl.C[7]);
  lengthLine(ctx, kWebThickness, nl.C[6]);
}

// AISC shape families above 11 are round (pipe) shapes.
void echoAiscSteel(RunContext& ctx, const NonlinearEntry& nl) {
  if (nl.N[4] > 11) {
    echoPipeSteel(ctx, nl);
  } else {
    echoIShapeSteel(ctx, nl);
  }
}

void echoCasingAndSteel(RunContext& ctx, const NonlinearEntry& nl) {
  const auto& C = nl.C;
  const auto& N = nl.N;
  if (C[8] > 0.0 && C[9] > 0.0) {
    lengthLine(ctx, kDiameterCasing, C[8]);
    lengthLine(ctx, kThicknessCasing, C[9]);
    stressLine(ctx, kEsCasing, C[13]);
    stressLine(ctx, kFyCasing, C[14]);
  } else {
    kNoCasing(ctx.report);
  }
  switch (N[2]) {
    case 0: kEmbeddedNone(ctx.report); break;
    case 1: kEmbeddedPipe(ctx.report); break;
    case 2:
      if (N[3] == 0) kEmbeddedI(ctx.report);
      if (N[3] == 1) kEmbeddedH(ctx.report);
      break;
    case 3: kEmbeddedAisc(ctx.report); break;
    default: break;
  }
  switch (N[2]) {
    case 1:
      echoPipeSteel(ctx, nl);
      echoSteelModuli(ctx, nl);
      break;
    case 2:
      echoIShapeSteel(ctx, nl);
      echoSteelModuli(ctx, nl);
      break;
    case 3:
      kAiscName(ctx.report, nl.steelName);
      echoAiscSteel(ctx, nl);
      echoSteelModuli(ctx, nl);
      break;
    default: break;
  }
}

void echoNonlinearEntry(RunContext& ctx, const NonlinearEntry& nl) {
  const auto& C = nl.C;
  const int type = nl.type();
  if (type < 1 || type > 10) return;
  kSectionType(ctx.report, nonlinearTypeName(nonlinearTypeTitle(nl)));
  switch (type) {
    case 1:
      lengthLine(ctx, kEquivalentDiameter, nl.equivalentDiameter());
      lengthLine(ctx, kExternalWidth, C[1]);
      lengthLine(ctx, kExternalDepth, C[2]);
      stressLine(ctx, kConcreteFc, C[12]);
      echoReinforcement(ctx, nl);
      stressLine(ctx, kEqYoungModulus, nl.equivalentModulus());
      echoConfinement(ctx, nl);
      echoStrainHardening(ctx, nl);
      break;
    case 2:
      lengthLine(ctx, kExternalDiameter, C[3]);
      stressLine(ctx, kConcreteFc, C[12]);
      echoReinforcement(ctx, nl);
      stressLine(ctx, kEqYoungModulus, nl.equivalentModulus());
      echoConfinement(ctx, nl);
      echoStrainHardening(ctx, nl);
      break;
    case 3:
      lengthLine(ctx, kConcreteDiameter, C[3]);
      stressLine(ctx, kConcreteFc, C[12]);
      echoCasingAndSteel(ctx, nl);
      echoReinforcement(ctx, nl);
      stressLine(ctx, kEqYoungModulus, nl.equivalentModulus());
      break;
    case 4:
      lengthLine(ctx, kExternalDiameter, C[3]);
      lengthLine(ctx, kVoidDiameter, C[4]);
      stressLine(ctx, kConcreteFc, C[12]);
      echoStrands(ctx, nl);
      stressLine(ctx, kEqYoungModulus, nl.equivalentModulus());
      break;
    case 5:
      lengthLine(ctx, kEquivalentDiameter, nl.equivalentDiameter());
      lengthLine(ctx, kExternalWidth, C[1]);
      lengthLine(ctx, kCornerChamfer, C[5]);
      lengthLine(ctx, kVoidDiameter, C[4]);
      stressLine(ctx, kConcreteFc, C[12]);
      echoStrands(ctx, nl);
      stressLine(ctx, kEqYoungModulus, nl.equivalentModulus());
      break;
    case 6:
      lengthLine(ctx, kEquivalentDiameter, nl.equivalentDiameter());
      lengthLine(ctx, kExternalWidth, C[1]);
      lengthLine(ctx, kVoidDiameter, C[4]);
      stressLine(ctx, kConcreteFc, C[12]);
      echoStrands(ctx, nl);
      stressLine(ctx, kEqYoungModulus, nl.equivalentModulus());
      break;
    case 7:
      echoPipeSteel(ctx, nl);
      echoSteelModuli(ctx, nl);
      break;
    case 8:
      lengthLine(ctx, kEquivalentDiameter, nl.equivalentDiameter());
      echoIShapeSteel(ctx, nl);
      echoSteelModuli(ctx, nl);
      break;
    case 9:
      kAiscName(ctx.report, nl.steelName);
      if (nl.N[30] == 0) lengthLine(ctx, kEquivalentDiameter, nl.equivalentDiameter());
      echoAiscSteel(ctx, nl);
      echoSteelModuli(ctx, nl);
      break;
    case 10:
      lengthLine(ctx, kEquivalentDiameter, nl.equivalentDiameter());
      kEIIndexLabel(ctx.report);
      kEIIndexValue(ctx.report, nl.N[29]);
      break;
    default: break;
  }
}

void echoEntry(RunContext& ctx, int number, const CrossSectionEntry& entry) {
  kEntryHeader(ctx.report, number, entry.name);
  if (entry.isElastic()) {
    kElasticType(ctx.report);
    if (entry.elastic.tapered != 0) {
      echoTaperedEntry(ctx, entry);
    } else {
      echoPrismaticEntry(ctx, entry);
    }
  } else {
    kNonlinearType(ctx.report);
    echoNonlinearEntry(ctx, entry.nonlinear);
  }
}

// ---- Echo: wall sections and properties ---------------------------------------------
void echoWallSections(RunContext& ctx) {
  kWallSectionsTitle(ctx.report);
  kWallSectionsHeading(ctx.report);
  kWallSectionsUnits(ctx.report, ctx.units.FEET2, ctx.units.FEET2);
  int i = 0;
  for (const WallSection& s : ctx.wallSections) {
    putBlanks(ctx.report, 5);
    putInteger(ctx.report, 5, ++i);
    putBlanks(ctx.report, 1);
    putNumber(ctx.report, 14, 5, s.top);
    putNumber(ctx.report, 14, 5, s.bottom);
    putBlanks(ctx.report, 3);
    putInteger(ctx.report, 5, s.crossSection);
    endReportLine(ctx.report);
  }
  endReportLine(ctx.report);
}

void propertiesHeading(RunContext& ctx) {
  const UnitLabels& u = ctx.units;
  kPropertiesHeading(ctx.report, u.SECT2, u.SECT2, u.POWER, u.FOURTH);
}

void echoElasticProperties(RunContext& ctx, int number, const ElasticEntry& el) {
  putBlanks(ctx.report, 5);
  putInteger(ctx.report, 5, number);
  putBlanks(ctx.report, 1);
  if (el.tapered == 0) {
    putBlanks(ctx.report, 5);
  } else {
    putBlanks(ctx.report, 1);
    putText3(ctx.report, "TOP");
    putBlanks(ctx.report, 1);
  }
  putNumber(ctx.report, 14, 5, el.E(1));
  putNumber(ctx.report, 14, 5, el.E(12));
  endReportLine(ctx.report);
  if (el.tapered > 0) {
    putBlanks(ctx.report, 11);
    putBlanks(ctx.report, 1);
    putText3(ctx.report, "BOT");
    putBlanks(ctx.report, 1);
    putNumber(ctx.report, 14, 5, el.bottomE(1));
    putNumber(ctx.report, 14, 5, el.bottomE(12));
    endReportLine(ctx.report);
  }
}

// The moment of inertia is shown only for user-defined EI entries whose
// display switch N28 is 0; other nonlinear entries have no single value.
void echoNonlinearProperties(RunContext& ctx, int number, const NonlinearEntry& nl) {
  putBlanks(ctx.report, 5);
  putInteger(ctx.report, 5, number);
  putBlanks(ctx.report, 6);
  putNumber(ctx.report, 14, 5, nl.equivalentDiameter());
  const bool showInertia = nl.type() == 10 && nl.N[28] == 0;
  putNumber(ctx.report, 14, 5, showInertia ? nl.displayInertia() : 0.0);
  endReportLine(ctx.report);
}

void echoProperties(RunContext& ctx, const std::vector<CrossSectionEntry>& catalogue) {
  kPropertiesTitle(ctx.report);
  const auto elastic = [](const CrossSectionEntry& e) { return e.isElastic(); };
  if (std::any_of(catalogue.begin(), catalogue.end(), elastic)) {
    kElasticSectionsTitle(ctx.report);
    propertiesHeading(ctx);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
      if (catalogue[i].isElastic()) echoElasticProperties(ctx, static_cast<int>(i) + 1, catalogue[i].elastic);
    }
  }
  if (!std::all_of(catalogue.begin(), catalogue.end(), elastic)) {
    kNonlinearSectionsTitle(ctx.report);
    propertiesHeading(ctx);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
      if (catalogue[i].nonlinearFlag == 1) {
        echoNonlinearProperties(ctx, static_cast<int>(i) + 1, catalogue[i].nonlinear);
      }
    }
  }
}

}  // namespace

void readWallAndCrossSections(RunContext& ctx) {
  // The whole catalogue is read before any of it is echoed.
  ctx.wallSections = readWallSections(ctx);
  const std::vector<CrossSectionEntry> catalogue = readCatalogue(ctx);

  ctx.crossSections.clear();
  ctx.nonlinearSectionCount = 0;
  for (const CrossSectionEntry& entry : catalogue) {
    ctx.crossSections.push_back(modelOf(entry, ctx.control.unitSystem));
    if (!entry.isElastic()) ++ctx.nonlinearSectionCount;
  }

  echoWallSections(ctx);
  for (std::size_t i = 0; i < catalogue.size(); ++i) echoEntry(ctx, static_cast<int>(i) + 1, catalogue[i]);
  echoProperties(ctx, catalogue);
}

}  // namespace quendo
