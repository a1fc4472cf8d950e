#pragma once
// The report echo of the wall sections and the cross-section catalogue. The
// writers take the report, the unit labels and what they print.
#include <vector>

#include "core/structure_state.hpp"
#include "core/textfile.hpp"
#include "core/units.hpp"
#include "input/catalogue.hpp"
#include "report/format.hpp"

namespace quendo {

// The wall-section table: headings (also for no sections), one line per
// section, an empty line.
void echoWallSections(TextFile& out, const UnitLabels& units, const std::vector<WallSection>& sections);
// One catalogue entry, numbered by its position.
void echoCrossSection(TextFile& out, const UnitLabels& units, int number, const CrossSectionEntry& entry);
// The properties table after all entries.
void echoSectionProperties(TextFile& out, const UnitLabels& units, const std::vector<CrossSectionEntry>& catalogue);

// ---- Shared by the elastic and nonlinear echo ----------------------------

// The lines of a nonlinear entry after its type line (nonlinear_echo.cpp).
void echoNonlinearEntry(TextFile& out, const UnitLabels& units, const NonlinearEntry& nl);

// The unit that closes a value line.
enum class EchoUnit { Length, Area, Stress, Force, None };

// A value line: its open label, the value (PUTNUM 13, 5) and its unit.
void echoValueLine(TextFile& out, const UnitLabels& units, const Format& label, double value, EchoUnit unit);
// A count line: its open label, the count (PUTINT 13), no unit.
void echoCountLine(TextFile& out, const UnitLabels& units, const Format& label, int value);
// Writes the unit that closes a value line.
void echoUnit(TextFile& out, const UnitLabels& units, EchoUnit unit);
// The type line of an entry: the name padded to its stored width.
void echoTypeLine(TextFile& out, std::string_view name, std::size_t field);

// Open labels of the value lines; the value and its unit continue the line.
inline constexpr Format kEquivalentDiameter{R"((5X,' EQUIVALENT DIAMETER : ',\))"};
inline constexpr Format kExternalDiameter{R"((5X,' EXTERNAL DIAMETER   : ',\))"};
inline constexpr Format kInternalDiameter{R"((5X,' INTERNAL DIAMETER   : ',\))"};
inline constexpr Format kExternalWidth{R"((5X,' EXTERNAL WIDTH      : ',\))"};
inline constexpr Format kExternalDepth{R"((5X,' EXTERNAL DEPTH      : ',\))"};
inline constexpr Format kFlangeThickness{R"((5X,' FLANGE THICKNESS    : ',\))"};
inline constexpr Format kWebThickness{R"((5X,' WEB THICKNESS       : ',\))"};
inline constexpr Format kAiscName{"(5X,' AISC SECTION NAME   : ',A32)"};

}  // namespace quendo
