// Run summary. The values are the engine's, converted to the units of the
// problem's `display` (ft, in, kip-ft, kips / m, mm, kN·m, kN) and written in
// plain digits; the extremes and the passive safety are those the library
// found, so the summary, the JSON and the page agree.
#include "summary.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "run_host.hpp"

namespace quendo::app {

namespace {

// Pads to a width in characters (kN·m is five characters, six bytes).
std::string padded(std::string text, std::size_t width) {
  std::size_t characters = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a multi-byte character
  // counts once toward the width.
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  // Text already at or past the width is returned whole and never cut, so a long label pushes the
  // rest of its line to the right.
  if (characters < width) text.append(width - characters, ' ');
  return text;
}

// Drops the spaces left by padding the last column, so no line of the summary ends in blanks.
void endLine(std::string& out, std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  out += line;
  out += '\n';
}

std::string fixed(double value, int decimals) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // to_chars fails here only when the digits do not fit in 64 bytes; a fixed-form 1e300 needs over
  // 300. In that case the value reads "?" rather than a cut number.
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

// Scales by the display factor, always shows two decimals, then adds the unit after a space.
std::string depthText(double depth, const DisplayQuantity& unit) {
  return fixed(depth * unit.factor, 2) + " " + unit.unit;
}

// One aligned line: label, value with unit, depth with unit.
std::string valueLine(const std::string& label, double value, const DisplayQuantity& unit, double depth,
                      const DisplayQuantity& depthUnit) {
  // After a two-space indent, the columns are 16, 11 and 8 characters wide. For example, a
  // deflection of 0.0312 with factor 12 and unit "in" becomes "0.3744" padded to 11, then "in"
  // padded to 8, then "at " and the depth.
  return "  " + padded(label, 16) + padded(plainNumber(value * unit.factor), 11) + padded(unit.unit, 8) + "at " +
         depthText(depth, depthUnit) + "\n";
}

void summarizeStations(std::string& out, const ProblemResults& p) {
  const DisplayUnits& d = p.display;
  // The members are references into `p`, so the table copies nothing and must not outlive `p`.
  struct Line {
    const char* label;
    const std::optional<Extreme>& at;
    const DisplayQuantity& unit;
  };
  const Line lines[] = {{"max deflection", p.extremes.deflection, d.deflection},
                        {"max moment", p.extremes.maxMoment, d.moment},
                        {"min moment", p.extremes.minMoment, d.moment},
                        {"max shear", p.extremes.shear, d.force}};
  // An extreme the library did not find is left out rather than printed as zero.
  for (const Line& line : lines) {
    if (line.at) out += valueLine(line.label, line.at->value, line.unit, line.at->depth, d.depth);
  }
  // One line per tie-back, labelled with its own number, showing the force per tie-back in display
  // force units.
  for (const TieBackResult& t : p.tieBacks) {
    out += valueLine("tie-back " + std::to_string(t.number), t.forcePerTieBack, d.force, t.depth, d.depth);
  }
  // The safety is a plain ratio: it gets no unit conversion, only two decimals.
  if (p.passiveSafety) out += "  " + padded("passive safety", 16) + fixed(*p.passiveSafety, 2) + "\n";
  // The top is printed without a unit and the bottom with one, for example "12.00 to 18.50 ft".
  for (const DepthRange& r : p.ultimateRanges) {
    out += "  " + padded("at ultimate", 16) + fixed(r.top * d.depth.factor, 2) + " to " + depthText(r.bottom, d.depth) +
           "\n";
  }
}

// Summary wording, kept separate from the JSON's endingName. An unlisted value gives an empty
// string.
std::string endingText(const ProblemResults& p) {
  switch (p.ending) {
    case ProblemEnding::Solved: return "solved";
    case ProblemEnding::DeflectionExceeded: return "deflection limit";
    case ProblemEnding::NotClosed: return "not closed";
    case ProblemEnding::EndedEarly: return "ended early";
    case ProblemEnding::Stopped: return "stopped";
  }
  return "";
}

// plainNumber already gives "-" for a non-finite value, so a missing extreme and a non-finite one
// look the same.
std::string cell(const std::optional<Extreme>& e, const DisplayQuantity& unit) {
  return e ? plainNumber(e->value * unit.factor) : std::string("-");
}

// One row per stage, then the tie-back loads stage by stage.
void stageTables(std::string& out, const std::vector<ProblemResults>& problems) {
  // The headers take their units from the first problem, but each row below is converted with its
  // own problem's display. Needs at least one problem; formatSummary calls this only for two or
  // more.
  const DisplayUnits& d = problems.front().display;
  out += "stages (" + d.widthBasis + ")\n";
  const std::string head[] = {"stage", "deflection", "max moment", "min moment", "shear", "passive", "iter", "ending"};
  const std::string units[] = {"", d.deflection.unit, d.moment.unit, d.moment.unit, d.force.unit, "safety", "", ""};
  // The last column has width 0, so the ending text is never padded.
  const std::size_t widths[] = {7, 12, 12, 12, 10, 9, 6, 0};
  // Each array decays to a pointer to its first of eight strings, which the column loop indexes.
  for (const auto* row : {head, units}) {
    std::string line = " ";
    for (std::size_t c = 0; c < 8; ++c) line += padded(row[c], widths[c]);
    endLine(out, line);
  }
  std::size_t ties = 0;
  for (const ProblemResults& p : problems) {
    const DisplayUnits& u = p.display;
    const std::string row[] = {std::to_string(p.number),
                               cell(p.extremes.deflection, u.deflection),
                               cell(p.extremes.maxMoment, u.moment),
                               cell(p.extremes.minMoment, u.moment),
                               cell(p.extremes.shear, u.force),
                               p.passiveSafety ? fixed(*p.passiveSafety, 2) : "-",
                               p.iterations ? std::to_string(*p.iterations) : "-",
                               endingText(p)};
    std::string line = " ";
    for (std::size_t c = 0; c < 8; ++c) line += padded(row[c], widths[c]);
    endLine(out, line);
    ties = std::max(ties, p.tieBacks.size());
  }
  // When no stage has a tie-back, the second table is skipped entirely.
  if (ties == 0) return;
  out += "tie-back loads (" + d.force.unit + " per tie-back)\n";
  std::string tieHead(1, ' ');
  tieHead += padded("stage", 7);
  // `ties` is the most tie-backs held by any stage, and it sets the number of columns.
  for (std::size_t t = 1; t <= ties; ++t) tieHead += padded("tie-back " + std::to_string(t), 12);
  endLine(out, tieHead);
  for (const ProblemResults& p : problems) {
    std::string line(1, ' ');
    line += padded(std::to_string(p.number), 7);
    // Columns follow each stage's position in its tieBacks list, not the tie-back's number. A
    // stage with fewer tie-backs gets "-" in the remaining columns.
    for (std::size_t t = 0; t < ties; ++t) {
      const bool has = t < p.tieBacks.size();
      line += padded(has ? plainNumber(p.tieBacks[t].forcePerTieBack * p.display.force.factor) : std::string("-"), 12);
    }
    endLine(out, line);
  }
}

}  // namespace

std::string plainNumber(double value) {
  // A non-finite value prints as "-", like a missing cell. Zero is handled before log10, which
  // would give minus infinity.
  if (!std::isfinite(value)) return "-";
  if (value == 0.0) return "0";
  // The order of magnitude: 123.4 gives 2, and 0.0456 gives -2.
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  // Decimals are 3 minus the magnitude, clamped to 0..9, for four significant digits. For example,
  // 123.456 takes 1 decimal and prints "123.5", 0.0456 takes 5 and prints "0.04560", and 12345
  // takes 0 and prints "12345".
  std::string text = fixed(value, std::clamp(3 - magnitude, 0, 9));
  // A value that rounds up to the next power of ten keeps four digits.
  if (text == "-0" || text == "0") return "0";
  return text;
}

std::string formatSummary(const std::vector<ProblemResults>& problems) {
  std::string out;
  for (const ProblemResults& p : problems) {
    // Texts from the input (the title, and the messages that quote it) are
    // escaped: the summary goes to a terminal.
    out += "problem " + std::to_string(p.number) + ": " + terminalText(p.title) + "\n";
    // The iteration line appears only when the engine reported a count.
    if (p.iterations) out += "  " + padded("iterations", 16) + std::to_string(*p.iterations) + "\n";
    if (!p.display.widthBasis.empty()) out += "  " + padded("values", 16) + p.display.widthBasis + "\n";
    for (const std::string& warning : p.warnings) {
      out += "  " + padded("warning", 16) + terminalText(warning) + "\n";
    }
    // A problem that did not solve prints its reason and skips the extreme, tie-back and
    // ultimate-range lines.
    if (p.ending != ProblemEnding::Solved) {
      out += "  " + padded("no results", 16) + terminalText(p.reason) + "\n";
      continue;
    }
    summarizeStations(out, p);
  }
  // The stage table appears only when the run held more than one problem, which also keeps
  // stageTables from calling front() on an empty list.
  if (problems.size() > 1) stageTables(out, problems);
  return out;
}

}  // namespace quendo::app
