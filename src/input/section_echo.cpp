// Echo of the wall sections, the elastic catalogue entries and the properties
// table; the nonlinear entries are in nonlinear_echo.cpp.
#include "input/section_echo.hpp"

#include <algorithm>
#include <span>
#include <string>

#include "report/linebuilder.hpp"

namespace quendo {

namespace {

const Format kWallSectionsTitle{"(/5X,'* WALL SECTIONS *')"};
const Format kWallSectionsHeading{"(/5X,'  SECT',9X,' TOP ',7X,'BOTTOM',5X,'SECTION')"};
const Format kWallSectionsUnits{"(5X,'      ',9X,1X,A2,12X,A2)"};

const Format kEntryHeader{"(/5X,' CROSS SECTION       : ',I5/5X,' SECTION NAME        : ',A32)"};
const Format kElasticType{"(5X,' TYPE                : ',' ELASTIC')"};
const Format kNonlinearType{"(5X,' TYPE                : ',' NONLINEAR')"};
const Format kSectionType{"(5X,' CROSS SECTION TYPE  :',A)"};
const Format kTaperedHeading{"(5X,' TAPERED SECTION       ','         TOP                  BOTTOM')"};
const Format kSheetPileName{"(5X,' SECTION NAME        : ',A32)"};

const Format kLengthUnit{"(' ',A2)"};
const Format kAreaUnit{"(' ',A2,A2,A1)"};
const Format kStressUnit{"(' ',A3,A1,A2,A2,A1)"};

// Labels ending in a backslash leave the line open, so the number and unit that echoValueLine
// writes next land on the same line.
const Format kInternalWidth{R"((5X,' INTERNAL WIDTH      : ',\))"};
const Format kInternalDepth{R"((5X,' INTERNAL DEPTH      : ',\))"};
const Format kThickness{R"((5X,' THICKNESS           : ',\))"};
const Format kWidth{R"((5X,' WIDTH               : ',\))"};
const Format kDepth{R"((5X,' DEPTH               : ',\))"};
const Format kYoungModulus{R"((5X,' YOUNG MODULUS       : ',\))"};

const Format kPropertiesTitle{"(//5X,'* CROSS SECTIONS PROPERTIES *')"};
const Format kElasticSectionsTitle{"(/5X,'         ELASTIC SECTIONS         ')"};
const Format kNonlinearSectionsTitle{"(/5X,'         NONLINEAR SECTIONS       ')"};
const Format kPropertiesHeading{"(/5X,'  SECT',11X,'DIAM,',A2,5X,'  I,',A2,A2,A1)"};

// Elastic type names are kept in fixed fields of 20 characters.
constexpr std::size_t kElasticNameField = 20;

// Family codes 0 to 3, 11 and 12 get a named AISC title; any other code gets the plain title.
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

// Name of an elastic shape code; empty for codes that have no type line.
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

// A dimension line of an elastic shape: its label and the number k of Ek
// (every dimension is a length).
struct Dimension {
  const Format* label;
  // Index passed to ElasticEntry::E and bottomE to fetch the value shown on this line.
  int k;
};

constexpr Dimension kGeneralDimensions[] = {{&kEquivalentDiameter, kDiameterValue}};
constexpr Dimension kPipeDimensions[] = {{&kExternalDiameter, kDiameterValue},
                                         {&kInternalDiameter, kInnerDiameterValue}};
// The rectangular pipe lists the equivalent diameter before its outer and inner widths and depths,
// five lines in all.
constexpr Dimension kRectangularPipeDimensions[] = {
    {&kEquivalentDiameter, kDiameterValue}, {&kExternalWidth, kWidthValue}, {&kExternalDepth, kDepthValue},
    {&kInternalWidth, kInnerWidthValue},    {&kInternalDepth, kInnerDepthValue}};
constexpr Dimension kFlangedDimensions[] = {{&kEquivalentDiameter, kDiameterValue},
                                            {&kExternalWidth, kWidthValue},
                                            {&kExternalDepth, kDepthValue},
                                            {&kFlangeThickness, kFlangeValue},
                                            {&kWebThickness, kWebValue}};

// Dimension lines of shapes 0 to 4; any other code takes the I and H section
// lines (the tapered echo relies on that).
std::span<const Dimension> shapeDimensions(int shape) {
  switch (shape) {
    case 0: return kGeneralDimensions;
    case 1: return kPipeDimensions;
    case 2: return kRectangularPipeDimensions;
    default: return kFlangedDimensions;
  }
}

void lengthLine(TextFile& out, const UnitLabels& u, const Format& label, double value) {
  echoValueLine(out, u, label, value, EchoUnit::Length);
}

void echoAiscDimensions(TextFile& out, const UnitLabels& u, const ElasticEntry& el) {
  kAiscName(out, el.shapeName);
  // A diameterLabel of 0 titles the first line as equivalent diameter and any other value as
  // external diameter; the value shown is the same either way.
  lengthLine(out, u, el.diameterLabel == 0 ? kEquivalentDiameter : kExternalDiameter, el.E(kDiameterValue));
  if (el.aiscFamily > 11) {  // HSS round and pipe shapes are described by a wall thickness
    lengthLine(out, u, kInternalDiameter, el.E(kInnerDiameterValue));
    lengthLine(out, u, kThickness, el.pipeThickness);
    return;
  }
  // subspan(1) drops the equivalent diameter already written above, leaving the width, depth,
  // flange thickness and web thickness lines.
  for (const Dimension& d : std::span(kFlangedDimensions).subspan(1)) lengthLine(out, u, *d.label, el.E(d.k));
}

void echoPrismaticEntry(TextFile& out, const UnitLabels& u, const CrossSectionEntry& entry) {
  const ElasticEntry& el = entry.elastic;
  // Codes outside 0 to 6 get no type line and no dimension lines; only the Young modulus line at
  // the end is written for them.
  if (entry.shape >= 0 && entry.shape <= 6) {
    echoTypeLine(out, elasticShapeName(entry.shape, el.aiscFamily), kElasticNameField);
  }
  if (entry.shape >= 0 && entry.shape <= 4) {
    for (const Dimension& d : shapeDimensions(entry.shape)) lengthLine(out, u, *d.label, el.E(d.k));
  } else if (entry.shape == 5) {
    echoAiscDimensions(out, u, el);
  } else if (entry.shape == 6) {
    // Sheet piling shows its catalogue name, then width, depth and web thickness.
    kSheetPileName(out, el.shapeName);
    lengthLine(out, u, kWidth, el.E(kWidthValue));
    lengthLine(out, u, kDepth, el.E(kDepthValue));
    lengthLine(out, u, kWebThickness, el.E(kWebValue));
  }
  echoValueLine(out, u, kYoungModulus, el.E(kModulusValue), EchoUnit::Stress);
}

void echoTaperedEntry(TextFile& out, const UnitLabels& u, const CrossSectionEntry& entry) {
  const ElasticEntry& el = entry.elastic;
  // Only the general, pipe and I shapes have a tapered layout of their own;
  // every other code is shown as an H section.
  const int shape = (entry.shape >= 0 && entry.shape <= 3) ? entry.shape : 4;
  // The type line names the shape actually laid out, so any code other than 0 to 3 is titled H
  // SECTION.
  echoTypeLine(out, elasticShapeName(shape, el.aiscFamily), kElasticNameField);
  kTaperedHeading(out);
  // Each dimension line holds the top value with its length unit, seven blanks, then the bottom
  // value followed by its unit.
  for (const Dimension& d : shapeDimensions(shape)) {
    (*d.label)(out);
    putNumber(out, 13, 5, el.E(d.k));
    putBlanks(out, 1);
    putText2(out, u.SECT2);
    putBlanks(out, 7);
    putNumber(out, 13, 5, el.bottomE(d.k));
    kLengthUnit(out, u.SECT2);
  }
  // The modulus row spells out the stress unit piece by piece after the top value, in the order
  // kStressUnit uses, and lets echoUnit write it after the bottom value.
  kYoungModulus(out);
  putNumber(out, 13, 5, el.E(kModulusValue));
  putBlanks(out, 1);
  putText3(out, u.FORCE3B);
  putText1(out, u.SLASH);
  putText2(out, u.LEN2);
  putText2(out, u.POWER);
  putText1(out, u.SQUARE);
  putNumber(out, 13, 5, el.bottomE(kModulusValue));
  echoUnit(out, u, EchoUnit::Stress);
}

// Writes one properties row per elastic entry, or a TOP row and a BOT row for a tapered one, each
// with its diameter and moment of inertia values.
void echoElasticProperties(TextFile& out, int number, const ElasticEntry& el) {
  putBlanks(out, 5);
  putInteger(out, 5, number);
  putBlanks(out, 1);
  if (el.tapered == 0) {
    // Five blanks take the place of ' TOP ' so that prismatic and tapered rows keep their numbers
    // in the same columns.
    putBlanks(out, 5);
  } else {
    putBlanks(out, 1);
    putText3(out, "TOP");
    putBlanks(out, 1);
  }
  putNumber(out, 14, 5, el.E(kDiameterValue));
  putNumber(out, 14, 5, el.E(kInertiaValue));
  endReportLine(out);
  if (el.tapered > 0) {
    // Twelve blanks match the five blanks, five-wide number and two blanks before TOP in the first
    // row, so BOT sits under TOP.
    putBlanks(out, 11);
    putBlanks(out, 1);
    putText3(out, "BOT");
    putBlanks(out, 1);
    putNumber(out, 14, 5, el.bottomE(kDiameterValue));
    putNumber(out, 14, 5, el.bottomE(kInertiaValue));
    endReportLine(out);
  }
}

// The moment of inertia is shown only for user-defined EI entries whose
// display switch is 0; other nonlinear entries have no single value.
void echoNonlinearProperties(TextFile& out, int number, const NonlinearEntry& nl) {
  putBlanks(out, 5);
  putInteger(out, 5, number);
  putBlanks(out, 6);
  putNumber(out, 14, 5, nl.equivalentDiameter);
  // For example, an entry of type 10 with switch 0 prints its displayInertia; type 10 with switch
  // 1, or any other type, prints 0.
  const bool showInertia = nl.type == 10 && nl.inertiaDisplaySwitch == 0;
  putNumber(out, 14, 5, showInertia ? nl.displayInertia : 0.0);
  endReportLine(out);
}

}  // namespace

void echoUnit(TextFile& out, const UnitLabels& u, EchoUnit unit) {
  // Force passes only the force label to the stress format, and None writes an empty list record
  // with no unit text.
  switch (unit) {
    case EchoUnit::Length: kLengthUnit(out, u.SECT2); break;
    case EchoUnit::Area: kAreaUnit(out, u.LEN2, u.POWER, u.SQUARE); break;
    case EchoUnit::Stress: kStressUnit(out, u.FORCE3B, u.SLASH, u.LEN2, u.POWER, u.SQUARE); break;
    case EchoUnit::Force: kStressUnit(out, u.FORCE3B); break;
    case EchoUnit::None: writeList(out); break;
  }
}

void echoValueLine(TextFile& out, const UnitLabels& units, const Format& label, double value, EchoUnit unit) {
  label(out);
  putNumber(out, 13, 5, value);
  echoUnit(out, units, unit);
}

void echoCountLine(TextFile& out, const UnitLabels& units, const Format& label, int value) {
  label(out);
  putInteger(out, 13, value);
  echoUnit(out, units, EchoUnit::None);
}

// Type names are kept in fixed fields with one leading blank, as wide as the
// longest name of their kind, and printed in full after the colon.
void echoTypeLine(TextFile& out, std::string_view name, std::size_t field) {
  std::string text = " ";
  text += name;
  // Pads but never cuts: with field 20, ' CIRCULAR PIPE' (14 characters) gains six trailing
  // blanks, while a name longer than the field stays whole.
  text.resize(std::max(field, text.size()), ' ');
  kSectionType(out, text);
}

void echoWallSections(TextFile& out, const UnitLabels& units, const std::vector<WallSection>& sections) {
  kWallSectionsTitle(out);
  kWallSectionsHeading(out);
  // Both the top and bottom columns take the FEET2 unit label.
  kWallSectionsUnits(out, units.FEET2, units.FEET2);
  int i = 0;
  // Sections are numbered from 1 in the order of the vector, and each row also shows the catalogue
  // entry it uses.
  for (const WallSection& s : sections) {
    putBlanks(out, 5);
    putInteger(out, 5, ++i);
    putBlanks(out, 1);
    putNumber(out, 14, 5, s.top);
    putNumber(out, 14, 5, s.bottom);
    putBlanks(out, 3);
    putInteger(out, 5, s.crossSection);
    endReportLine(out);
  }
  // Ends the table with one more line after the last row.
  endReportLine(out);
}

void echoCrossSection(TextFile& out, const UnitLabels& units, int number, const CrossSectionEntry& entry) {
  kEntryHeader(out, number, entry.name);
  // Nonlinear entries are echoed by echoNonlinearEntry; among elastic ones a nonzero tapered value
  // selects the top-and-bottom layout over the prismatic one.
  if (!entry.isElastic()) {
    kNonlinearType(out);
    return echoNonlinearEntry(out, units, entry.nonlinear);
  }
  kElasticType(out);
  if (entry.elastic.tapered != 0) return echoTaperedEntry(out, units, entry);
  echoPrismaticEntry(out, units, entry);
}

void echoSectionProperties(TextFile& out, const UnitLabels& units, const std::vector<CrossSectionEntry>& catalogue) {
  kPropertiesTitle(out);
  const auto heading = [&] { kPropertiesHeading(out, units.SECT2, units.SECT2, units.POWER, units.FOURTH); };
  const auto elastic = [](const CrossSectionEntry& e) { return e.isElastic(); };
  // With an empty catalogue neither block appears: any_of is false and all_of is true, so only the
  // title is written.
  if (std::any_of(catalogue.begin(), catalogue.end(), elastic)) {
    kElasticSectionsTitle(out);
    heading();
    // Rows keep their catalogue position plus one as their number, so the numbering skips over
    // entries of the other kind.
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
      if (catalogue[i].isElastic()) echoElasticProperties(out, static_cast<int>(i) + 1, catalogue[i].elastic);
    }
  }
  if (!std::all_of(catalogue.begin(), catalogue.end(), elastic)) {
    kNonlinearSectionsTitle(out);
    heading();
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
      // Nonlinear rows are picked by a nonlinearFlag of 1 rather than by isElastic.
      if (catalogue[i].nonlinearFlag == 1) {
        echoNonlinearProperties(out, static_cast<int>(i) + 1, catalogue[i].nonlinear);
      }
    }
  }
}

}  // namespace quendo
