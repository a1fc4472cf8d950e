// Echo of a nonlinear cross-section entry. Each type prints a fixed sequence
// of lines: value lines (label, value, unit) and blocks whose lines depend on
// the entry's switches (reinforcement, strands, confinement, casing and
// embedded steel). The sequences are tables, one per type.
#include <span>

#include "input/section_echo.hpp"
#include "report/linebuilder.hpp"

namespace quendo {

namespace {

// Like most labels here, this one ends in a backslash and leaves its line open. echoEIIndex
// follows it with kEIIndexValue, which writes the index as a five-digit integer on the same line.
const Format kEIIndexLabel{R"((5X,' NONLINEAR EI INDEX  : ',\))"};
const Format kEIIndexValue{"(I5)"};

// Open value labels are handed to echoValueLine or runSteps, which write the value and its unit
// after them on the same line.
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
// The casing and embedded-steel lines have no trailing backslash, so each prints a finished line
// with no value after it.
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
// A row label takes the bar's number (I4) and stays open; echoCoordinateList then writes the two
// coordinates and closes the line.
const Format kRebarRow{R"((5X,' - REBAR ',I4,7X,' : ',\))"};
// The six A fields take SECT2, LEN2, POWER, SQUARE, SECT2 and SECT2 in that order, as passed by
// echoManualTable, which closes the heading with endReportLine.
const Format kRebarTableHeading{
    R"((5X,'  REBAR   ',5X,'DIAM ',A2,6X,'AREA ',A2,A2,A1,6X,'COORDY',A2,6X,'COORDZ',A2,\))"};

// The layout names are closed lines, so each one finishes the open layout label that echoLayout
// wrote just before it.
const Format kLayoutCircular{"(5X,' CIRCULAR    ')"};
const Format kLayoutRectangular{"(5X,' RECTANGULAR ')"};
const Format kLayoutSquare{"(5X,' SQUARE      ')"};
const Format kLayoutManual{"(5X,' MANUAL      ')"};

// The open confined label is closed at once by endReportLine in echoConfinement, so it prints as a
// line of its own.
const Format kConfinedSection{R"((5X,' CONFINED SECTION      ',\))"};
const Format kTransverseType{R"((5X,' TRANSV. REINF. TYPE : ',\))"};
// Spiral and hoop close the open transverse-type label; a kind other than 0 or 1 leaves that label
// open.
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

// Nonlinear type names are kept in fixed fields of 46 characters.
constexpr std::size_t kNonlinearNameField = 46;

// Type 8 takes its title from hShape. The default covers type 10, the only other type
// echoNonlinearEntry lets through.
const char* typeTitle(const NonlinearEntry& nl) {
  switch (nl.type) {
    case 1: return "RECTANGULAR CONCRETE PILE";
    case 2: return "ROUND CONCRETE SHAFT";
    case 3: return "ROUND CONC. SHAFT, CASING (AND STEEL SECTION)";
    case 4: return "ROUND PRESTRESSED PILE";
    case 5: return "SQUARE PRESTRESSED PILE";
    case 6: return "OCTOGONAL PRESTRESSED PILE";
    case 7: return "STEEL PIPE PILE";
    case 8: return nl.hShape == 0 ? "STEEL I SECTION PILE" : "STEEL H SECTION PILE";
    case 9: return "STEEL AISC SECTION PILE";
    default: return "USER DEFINED EI";
  }
}

using Block = void (*)(TextFile&, const UnitLabels&, const NonlinearEntry&);

// One step of an entry's echo: a value line, or a block when `block` is set.
struct EchoStep {
  // label and value are read only when block is null; line() sets all three of these fields
  // together.
  const Format* label;
  double NonlinearEntry::*value;
  EchoUnit unit;
  // A non-null block takes precedence: runSteps calls it and ignores the other three fields.
  Block block;
};

// Builds a value step with a null block, so runSteps prints label, value and unit.
constexpr EchoStep line(const Format& label, double NonlinearEntry::*value, EchoUnit unit) {
  return {&label, value, unit, nullptr};
}
// Builds a block step. label and value are null, and runSteps never dereferences them because
// block is checked first.
constexpr EchoStep block(Block b) { return {nullptr, nullptr, EchoUnit::None, b}; }

// Steps run in array order, which is the printed order of the echo.
void runSteps(TextFile& out, const UnitLabels& u, const NonlinearEntry& nl, std::span<const EchoStep> steps) {
  for (const EchoStep& s : steps) {
    if (s.block != nullptr) {
      s.block(out, u, nl);
    } else {
      // The member pointer selects which double of the entry is printed, e.g.
      // &NonlinearEntry::diameter reads nl.diameter.
      echoValueLine(out, u, *s.label, nl.*(s.value), s.unit);
    }
  }
}

// ---- Blocks ------------------------------------------------------------------

// The positions of a layout the host generated (circular, rectangular or
// square): the third and fourth values of each record are the coordinates.
void echoCoordinateList(TextFile& out, const UnitLabels& u, const Format& coordsLabel, const Format& row,
                        const std::vector<BarRecord>& bars) {
  // The heading line puts the unit label under each coordinate column: 7+1 blanks, SECT2, then
  // 13+1 blanks and SECT2 again, matching the row widths below.
  coordsLabel(out);
  putBlanks(out, 7);
  putBlanks(out, 1);
  putText2(out, u.SECT2);
  putBlanks(out, 13);
  putBlanks(out, 1);
  putText2(out, u.SECT2);
  endReportLine(out);
  // Bars are numbered from 1 in the order of the records.
  int j = 0;
  for (const BarRecord& b : bars) {
    row(out, ++j);
    // Indexes 2 and 3 are the third and fourth values of the record; the first two are not printed
    // for a generated layout.
    putNumber(out, 13, 5, b[2]);
    putBlanks(out, 3);
    putNumber(out, 13, 5, b[3]);
    endReportLine(out);
  }
}

// A manual layout: diameter, area and the two coordinates of every bar.
void echoManualTable(TextFile& out, const UnitLabels& u, const Format& heading, const std::vector<BarRecord>& bars) {
  // The manual heading is open and is closed here, before the first bar row.
  heading(out, u.SECT2, u.LEN2, u.POWER, u.SQUARE, u.SECT2, u.SECT2);
  endReportLine(out);
  int j = 0;
  for (const BarRecord& b : bars) {
    putBlanks(out, 5);
    putInteger(out, 5, ++j);
    // k runs from 1 to 4, printing b[1] to b[4] (diameter, area, two coordinates) in 13-wide
    // fields; b[0] is not printed.
    for (std::size_t k = 1; k <= 4; ++k) {
      putBlanks(out, 3);
      putNumber(out, 13, 5, b[k]);
    }
    endReportLine(out);
  }
}

// How the bars or strands of a section are laid out, and the formats of
// their lines.
struct LayoutEcho {
  // All the references and pointers bind to the file's static Formats, so a LayoutEcho never
  // outlives what it refers to.
  const Format& label;       // the open layout label
  // Code 1 differs by user: rectangular for rebars, square for strands.
  const Format* names[3];    // the layout names of codes 0, 1, 2
  const Format& coords;      // the open label of the coordinate list
  const Format& row;         // one bar of the coordinate list
  const Format& table;       // the heading of a manual layout's table
};

// The layout line, then the cover and the coordinates of a generated layout
// or the table of a manual one. An unknown layout code leaves the layout line
// open; the next line of the echo continues it.
void echoLayout(TextFile& out, const UnitLabels& u, const LayoutEcho& e, int layout, double cover,
                const std::vector<BarRecord>& bars) {
  // The label is written before the code is checked, which is why an unknown code leaves it open.
  e.label(out);
  if (layout < 0 || layout > 2) return;
  (*e.names[layout])(out);
  // A manual layout prints only its table: no cover and no coordinate list.
  if (layout == 2) return echoManualTable(out, u, e.table, bars);
  // Cover is printed only for generated layouts (codes 0 and 1).
  echoValueLine(out, u, kCover, cover, EchoUnit::Length);
  echoCoordinateList(out, u, e.coords, e.row, bars);
}

void echoReinforcement(TextFile& out, const UnitLabels& u, const NonlinearEntry& nl) {
  static const LayoutEcho kLayout{kReinfLayout,
                                  {&kLayoutCircular, &kLayoutRectangular, &kLayoutManual},
                                  kReinfCoords,
                                  kRebarRow,
                                  kRebarTableHeading};
  // With no rebars nothing of the block prints, not even the layout line.
  if (nl.rebarCount <= 0) return;
  echoCountLine(out, u, kNumberRebars, nl.rebarCount);
  // Diameter and area are shown only for codes below 2. A manual layout gives them per bar in its
  // table instead.
  if (nl.rebarLayout < 2) {
    echoValueLine(out, u, kDiameterReinf, nl.rebarDiameter, EchoUnit::Length);
    echoValueLine(out, u, kAreaReinforcement, nl.rebarArea, EchoUnit::Area);
  }
  echoValueLine(out, u, kEsReinforcement, nl.rebarModulus, EchoUnit::Stress);
  echoValueLine(out, u, kFyReinforcement, nl.rebarYield, EchoUnit::Stress);
  echoLayout(out, u, kLayout, nl.rebarLayout, nl.rebarCover, nl.bars);
}

void echoStrands(TextFile& out, const UnitLabels& u, const NonlinearEntry& nl) {
  static const LayoutEcho kLayout{kStrandLayout,
                                  {&kLayoutCircular, &kLayoutSquare, &kLayoutManual},
                                  kStrandCoords,
                                  kStrandRow,
                                  kStrandTableHeading};
  // With no strands the whole strand block is skipped.
  if (nl.strandCount <= 0) return;
  echoCountLine(out, u, kNumberStrands, nl.strandCount);
  // As with rebars, a manual layout (code 2) lists diameter and area per strand rather than here.
  if (nl.strandLayout < 2) {
    echoValueLine(out, u, kDiameterStrand, nl.strandDiameter, EchoUnit::Length);
    echoValueLine(out, u, kAreaStrand, nl.strandArea, EchoUnit::Area);
  }
  echoValueLine(out, u, kFuStrand, nl.strandStrength, EchoUnit::Stress);
  echoValueLine(out, u, kInitialPressForce, nl.prestressForce, EchoUnit::Force);
  echoLayout(out, u, kLayout, nl.strandLayout, nl.strandCover, nl.strands);
}

// Transverse reinforcement of a confined concrete section: legs for the
// rectangular pile (type 1), spiral or hoops for the round shaft (type 2).
void echoConfinement(TextFile& out, const UnitLabels& u, const NonlinearEntry& nl) {
  // An unconfined section prints no confinement lines at all.
  if (nl.confined <= 0) return;
  kConfinedSection(out);
  endReportLine(out);
  // Only the round shaft (type 2) has a spiral-or-hoop line.
  if (nl.type == 2) {
    kTransverseType(out);
    if (nl.transverseKind == 0) kSpiral(out);
    if (nl.transverseKind == 1) kHoop(out);
  }
  echoCountLine(out, u, kNumberTrRebars, nl.transverseBars);
  // The legs in Y and Z are counted only for the rectangular pile (type 1).
  if (nl.type == 1) {
    echoCountLine(out, u, kNumberLegsY, nl.legsY);
    echoCountLine(out, u, kNumberLegsZ, nl.legsZ);
  }
  // These four values follow the counts for every confined section, whatever its type.
  static constexpr EchoStep kTransverse[] = {
      line(kDiameterTrReinf, &NonlinearEntry::transverseDiameter, EchoUnit::Length),
      line(kAreaTransvReinf, &NonlinearEntry::transverseArea, EchoUnit::Area),
      line(kSpacingTrReinf, &NonlinearEntry::transverseSpacing, EchoUnit::Length),
      line(kFyTransvReinf, &NonlinearEntry::transverseYield, EchoUnit::Stress)};
  runSteps(out, u, nl, kTransverse);
}

void echoStrainHardening(TextFile& out, const UnitLabels& u, const NonlinearEntry& nl) {
  // The hardening lines appear only when the switch is positive.
  if (nl.strainHardening <= 0) return;
  kStrainHardening(out);
  // Strains and the Fu/Fy ratio are dimensionless, so they are printed with no unit.
  static constexpr EchoStep kHardening[] = {line(kEsh, &NonlinearEntry::hardeningStrain, EchoUnit::None),
                                            line(kEsu, &NonlinearEntry::ultimateStrain, EchoUnit::None),
                                            line(kFuFy, &NonlinearEntry::ultimateToYield, EchoUnit::None)};
  runSteps(out, u, nl, kHardening);
}

// These shared tables are used by the casing block, the AISC block and the plain steel-pile blocks
// alike.
constexpr EchoStep kPipeSteel[] = {line(kDiameterSteel, &NonlinearEntry::pipeDiameter, EchoUnit::Length),
                                   line(kThicknessSteel, &NonlinearEntry::pipeThickness, EchoUnit::Length)};
constexpr EchoStep kIShapeSteel[] = {line(kExternalWidth, &NonlinearEntry::externalWidth, EchoUnit::Length),
                                     line(kExternalDepth, &NonlinearEntry::externalDepth, EchoUnit::Length),
                                     line(kFlangeThickness, &NonlinearEntry::flangeThickness, EchoUnit::Length),
                                     line(kWebThickness, &NonlinearEntry::webThickness, EchoUnit::Length)};
constexpr EchoStep kSteelModuli[] = {line(kEsSteel, &NonlinearEntry::steelModulus, EchoUnit::Stress),
                                     line(kFySteel, &NonlinearEntry::steelYield, EchoUnit::Stress)};

// AISC shape families above 11 are round (pipe) shapes.
void echoAiscSteel(TextFile& out, const UnitLabels& u, const NonlinearEntry& nl) {
  // kPipeSteel has 2 steps and kIShapeSteel has 4. The explicit span gives both branches of the
  // conditional one type; otherwise the two arrays would not convert to a common type.
  runSteps(out, u, nl, nl.aiscFamily > 11 ? std::span<const EchoStep>(kPipeSteel) : kIShapeSteel);
}

void echoCasingAndSteel(TextFile& out, const UnitLabels& u, const NonlinearEntry& nl) {
  static constexpr EchoStep kCasing[] = {
      line(kDiameterCasing, &NonlinearEntry::casingDiameter, EchoUnit::Length),
      line(kThicknessCasing, &NonlinearEntry::casingThickness, EchoUnit::Length),
      line(kEsCasing, &NonlinearEntry::casingModulus, EchoUnit::Stress),
      line(kFyCasing, &NonlinearEntry::casingYield, EchoUnit::Stress)};
  // Casing values are printed only when both diameter and thickness are positive; otherwise a
  // single NO CASING line replaces all four.
  if (nl.casingDiameter > 0.0 && nl.casingThickness > 0.0) {
    runSteps(out, u, nl, kCasing);
  } else {
    kNoCasing(out);
  }
  // The first switch prints the kind of embedded steel; the second prints its dimensions. An
  // hShape other than 0 or 1 prints no kind line but still prints the I-shape dimensions.
  switch (nl.embeddedSteel) {
    case 0: kEmbeddedNone(out); break;
    case 1: kEmbeddedPipe(out); break;
    case 2:
      if (nl.hShape == 0) kEmbeddedI(out);
      if (nl.hShape == 1) kEmbeddedH(out);
      break;
    case 3: kEmbeddedAisc(out); break;
    default: break;
  }
  switch (nl.embeddedSteel) {
    case 1: runSteps(out, u, nl, kPipeSteel); break;
    case 2: runSteps(out, u, nl, kIShapeSteel); break;
    case 3:
      kAiscName(out, nl.steelName);
      echoAiscSteel(out, u, nl);
      break;
    // Without embedded steel (code 0 or any unknown code) the moduli are skipped as well.
    default: return;
  }
  // Steel modulus and yield follow the dimensions of any pipe, I/H or AISC insert.
  runSteps(out, u, nl, kSteelModuli);
}

void echoAiscPile(TextFile& out, const UnitLabels& u, const NonlinearEntry& nl) {
  kAiscName(out, nl.steelName);
  // The equivalent diameter is printed only while aiscDiameterHidden is 0.
  if (nl.aiscDiameterHidden == 0) echoValueLine(out, u, kEquivalentDiameter, nl.equivalentDiameter, EchoUnit::Length);
  echoAiscSteel(out, u, nl);
}

// These wrappers give a step table the Block signature, so a type's table can embed it with
// block().
void echoPipeSteel(TextFile& out, const UnitLabels& u, const NonlinearEntry& nl) { runSteps(out, u, nl, kPipeSteel); }
void echoIShapeSteel(TextFile& out, const UnitLabels& u, const NonlinearEntry& nl) {
  runSteps(out, u, nl, kIShapeSteel);
}
void echoSteelModuli(TextFile& out, const UnitLabels& u, const NonlinearEntry& nl) {
  runSteps(out, u, nl, kSteelModuli);
}

// The unit labels are unused; the parameter only matches the Block signature.
void echoEIIndex(TextFile& out, const UnitLabels&, const NonlinearEntry& nl) {
  kEIIndexLabel(out);
  kEIIndexValue(out, nl.eiSetIndex);
}

// ---- The lines of each type ------------------------------------------------------

using E = NonlinearEntry;
// Short names keep the type tables readable.
constexpr EchoUnit kLength = EchoUnit::Length;
constexpr EchoUnit kStress = EchoUnit::Stress;

// Each table below lists the echo of one type in printed order. Type 1, for example, prints its
// three dimensions and fc, then the reinforcement, then the equivalent modulus, then confinement
// and strain hardening.
constexpr EchoStep kRectangularConcrete[] = {
    line(kEquivalentDiameter, &E::equivalentDiameter, kLength), line(kExternalWidth, &E::externalWidth, kLength),
    line(kExternalDepth, &E::externalDepth, kLength),           line(kConcreteFc, &E::concreteStrength, kStress),
    block(echoReinforcement),                                   line(kEqYoungModulus, &E::equivalentModulus, kStress),
    block(echoConfinement),                                     block(echoStrainHardening)};
constexpr EchoStep kRoundShaft[] = {
    line(kExternalDiameter, &E::diameter, kLength), line(kConcreteFc, &E::concreteStrength, kStress),
    block(echoReinforcement),                       line(kEqYoungModulus, &E::equivalentModulus, kStress),
    block(echoConfinement),                         block(echoStrainHardening)};
// The cased shaft prints casing and embedded steel before its reinforcement, and has no
// confinement or hardening block.
constexpr EchoStep kCasedShaft[] = {
    line(kConcreteDiameter, &E::diameter, kLength), line(kConcreteFc, &E::concreteStrength, kStress),
    block(echoCasingAndSteel),                      block(echoReinforcement),
    line(kEqYoungModulus, &E::equivalentModulus, kStress)};
constexpr EchoStep kRoundPrestressed[] = {
    line(kExternalDiameter, &E::diameter, kLength), line(kVoidDiameter, &E::voidDiameter, kLength),
    line(kConcreteFc, &E::concreteStrength, kStress), block(echoStrands),
    line(kEqYoungModulus, &E::equivalentModulus, kStress)};
constexpr EchoStep kSquarePrestressed[] = {
    line(kEquivalentDiameter, &E::equivalentDiameter, kLength), line(kExternalWidth, &E::externalWidth, kLength),
    line(kCornerChamfer, &E::cornerChamfer, kLength),           line(kVoidDiameter, &E::voidDiameter, kLength),
    line(kConcreteFc, &E::concreteStrength, kStress),           block(echoStrands),
    line(kEqYoungModulus, &E::equivalentModulus, kStress)};
constexpr EchoStep kOctagonalPrestressed[] = {
    line(kEquivalentDiameter, &E::equivalentDiameter, kLength), line(kExternalWidth, &E::externalWidth, kLength),
    line(kVoidDiameter, &E::voidDiameter, kLength),             line(kConcreteFc, &E::concreteStrength, kStress),
    block(echoStrands),                                         line(kEqYoungModulus, &E::equivalentModulus, kStress)};
// A steel pipe pile has no equivalent-diameter line: its dimensions come straight from the pipe
// steps.
constexpr EchoStep kSteelPipe[] = {block(echoPipeSteel), block(echoSteelModuli)};
constexpr EchoStep kSteelIShape[] = {line(kEquivalentDiameter, &E::equivalentDiameter, kLength),
                                     block(echoIShapeSteel), block(echoSteelModuli)};
constexpr EchoStep kSteelAisc[] = {block(echoAiscPile), block(echoSteelModuli)};
// A user-defined EI entry shows only its equivalent diameter and the index of its EI set.
constexpr EchoStep kUserEI[] = {line(kEquivalentDiameter, &E::equivalentDiameter, kLength), block(echoEIIndex)};

// Within echoNonlinearEntry the default branch is reached only by type 10.
std::span<const EchoStep> stepsOf(int type) {
  switch (type) {
    case 1: return kRectangularConcrete;
    case 2: return kRoundShaft;
    case 3: return kCasedShaft;
    case 4: return kRoundPrestressed;
    case 5: return kSquarePrestressed;
    case 6: return kOctagonalPrestressed;
    case 7: return kSteelPipe;
    case 8: return kSteelIShape;
    case 9: return kSteelAisc;
    default: return kUserEI;
  }
}

}  // namespace

void echoNonlinearEntry(TextFile& out, const UnitLabels& units, const NonlinearEntry& nl) {
  // Out-of-range types return before any output, so stepsOf and typeTitle only ever see types 1 to
  // 10.
  if (nl.type < 1 || nl.type > 10) return;  // an unknown type has no type line and no values
  // The title goes into the 46-character name field before the type's own lines.
  echoTypeLine(out, typeTitle(nl), kNonlinearNameField);
  runSteps(out, units, nl, stepsOf(nl.type));
}

}  // namespace quendo
