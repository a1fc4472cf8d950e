// Structured results to JSON. Every number is the engine's double as
// computed; a value that is not finite (a wall that did not solve sensibly)
// becomes null rather than a number a script might take for a result.
#include "results_json.hpp"

#include <cmath>

namespace quendo::app {

namespace {

using json = nlohmann::ordered_json;

// Maps NaN and both infinities to null and passes every finite double through unchanged, so a
// numeric field never holds a non-number.
json real(double value) { return std::isfinite(value) ? json(value) : json(nullptr); }

// An absent value and a present but non-finite one both come out as null, so the document cannot
// tell the two apart.
json optionalReal(const std::optional<double>& value) { return value ? real(*value) : json(nullptr); }

// Copies the seven unit entries under fixed key names; they go in as the struct holds them,
// without passing through real.
json unitsJson(const ProblemUnits& u) {
  return {{"depth", u.depth},   {"length", u.length},       {"force", u.force},
          {"moment", u.moment}, {"forcePerLength", u.forcePerLength}, {"rigidity", u.rigidity},
          {"slope", u.slope}};
}

// One object per station, in the order the engine gave them. The station number is written as is
// and every measured quantity goes through real. The two ultimate values and the mobilisation are
// null where the engine left them empty.
json stationsJson(const std::vector<StationResult>& stations) {
  json rows = json::array();
  for (const StationResult& s : stations) {
    rows.push_back({{"station", s.station},     {"depth", real(s.depth)},   {"deflection", real(s.deflection)},
                    {"slope", real(s.slope)},   {"moment", real(s.moment)}, {"shear", real(s.shear)},
                    {"soilReaction", real(s.soilReaction)}, {"netForce", real(s.netForce)},
                    {"rigidity", real(s.rigidity)},
                    {"ultimateTowardExcavation", optionalReal(s.ultimateTowardExcavation)},
                    {"ultimateTowardBackfill", optionalReal(s.ultimateTowardBackfill)},
                    {"mobilisation", optionalReal(s.mobilisation)},
                    {"earthPressureLoad", real(s.earthPressureLoad)},
                    {"netPressure", real(s.netPressure)}});
  }
  return rows;
}

// Adds three arrays to `problem`. Each is present even when empty, so a reader can index it
// without first checking for the key.
void addSupports(const ProblemResults& p, json& problem) {
  json restraints = json::array();
  for (const RestraintResult& r : p.restraints) {
    restraints.push_back(
        {{"station", r.station}, {"depth", real(r.depth)}, {"force", real(r.force)}, {"moment", real(r.moment)}});
  }
  json ties = json::array();
  for (const TieBackResult& t : p.tieBacks) {
    // The key horizontalForcePerStation carries the field horizontalPerStation. Keep the key if
    // the field is renamed, because scripts read the key.
    ties.push_back({{"number", t.number},
                    {"station", t.station},
                    {"depth", real(t.depth)},
                    {"angle", real(t.angle)},
                    {"spacing", real(t.spacing)},
                    {"horizontalForcePerStation", real(t.horizontalPerStation)},
                    {"forcePerStation", real(t.forcePerStation)},
                    {"forcePerTieBack", real(t.forcePerTieBack)}});
  }
  json nodes = json::array();
  for (const NodeReaction& n : p.nodeReactions) {
    nodes.push_back({{"number", n.number}, {"station", n.station}, {"depth", real(n.depth)}, {"force", real(n.force)}});
  }
  // ordered_json keeps insertion order, so these three keys land after "stations" and the other
  // members set in problemJson.
  problem["restraints"] = std::move(restraints);
  problem["tieBacks"] = std::move(ties);
  problem["nodeReactions"] = std::move(nodes);
}

// One object per pressure row, with all eight of its values passed through real.
json pressureJson(const std::vector<PressureRow>& rows) {
  json out = json::array();
  for (const PressureRow& r : rows) {
    out.push_back({{"depth", real(r.depth)},     {"load", real(r.load)},         {"total", real(r.total)},
                   {"soil", real(r.soil)},       {"uniform", real(r.uniform)},   {"apparent", real(r.apparent)},
                   {"surcharge", real(r.surcharge)}, {"water", real(r.water)}});
  }
  return out;
}

// Each curve's points become two-element arrays [y, p] rather than objects. The station range,
// soil type and spring flag are written unchanged.
json curvesJson(const std::vector<CurveResult>& curves) {
  json out = json::array();
  for (const CurveResult& c : curves) {
    json points = json::array();
    for (const CurvePoint& point : c.points) points.push_back(json::array({real(point.y), real(point.p)}));
    out.push_back({{"firstStation", c.firstStation},
                   {"lastStation", c.lastStation},
                   {"depth", real(c.depth)},
                   {"soilType", c.soilType},
                   {"earthPressureSpring", c.earthPressureSpring},
                   {"points", std::move(points)}});
  }
  return out;
}

// A missing extreme becomes a single null, not an object of nulls, so a reader tests the whole
// entry.
json extremeJson(const std::optional<Extreme>& e) {
  if (!e) return nullptr;
  return {{"value", real(e->value)}, {"depth", real(e->depth)}, {"station", e->station}};
}

// The assessment: how close the wall is to its limits, and the values of
// the stage table.
void addAssessment(const ProblemResults& p, json& problem) {
  json ranges = json::array();
  // Each entry of ultimateRanges becomes a {top, bottom} pair, in the library's order.
  for (const DepthRange& r : p.ultimateRanges) ranges.push_back({{"top", real(r.top)}, {"bottom", real(r.bottom)}});
  json iterate = json::array();
  for (const IterateStation& s : p.lastIterate) {
    iterate.push_back({{"depth", real(s.depth)}, {"deflection", real(s.deflection)}});
  }
  // titleCut is written unchanged. passiveSafety is null when absent, while minPassiveSafety
  // always goes through real.
  problem["titleCut"] = p.titleCut;
  problem["passiveSafety"] = optionalReal(p.passiveSafety);
  problem["minPassiveSafety"] = real(p.minPassiveSafety);
  problem["embedmentAtUltimate"] = real(p.embedmentAtUltimate);
  problem["ultimateRanges"] = std::move(ranges);
  problem["extremes"] = {{"deflection", extremeJson(p.extremes.deflection)},
                         {"maxMoment", extremeJson(p.extremes.maxMoment)},
                         {"minMoment", extremeJson(p.extremes.minMoment)},
                         {"shear", extremeJson(p.extremes.shear)}};
  problem["lastIterate"] = std::move(iterate);
  problem["analysisWidth"] = real(p.analysisWidth);
  // Each displayed quantity is written as its unit label and the factor that turns the engine's
  // value into it. A reader can reproduce the summary's numbers by multiplying the engine's value
  // by that factor.
  const auto quantity = [](const DisplayQuantity& q) { return json{{"unit", q.unit}, {"factor", real(q.factor)}}; };
  const DisplayUnits& d = p.display;
  problem["displayUnits"] = {{"depth", quantity(d.depth)},       {"deflection", quantity(d.deflection)},
                             {"moment", quantity(d.moment)},     {"force", quantity(d.force)},
                             {"pressure", quantity(d.pressure)}, {"widthBasis", d.widthBasis},
                             {"separatedElements", d.separatedElements}};
}

// The key order of a problem's object follows the order of the steps here: the initial members,
// then supports, pressure, curves and the assessment. Reordering the calls reorders the output.
json problemJson(const ProblemResults& p) {
  json problem = {{"number", p.number},
                  {"title", p.title},
                  {"stageCode", p.stageCode},
                  {"unitSystem", p.unitSystem == 2 ? "SI" : "English"},
                  {"units", unitsJson(p.units)},
                  {"increments", p.increments},
                  {"increment", real(p.increment)},
                  {"excavationDepth", real(p.excavationDepth)},
                  {"waterTableDepth", optionalReal(p.waterTableDepth)},
                  {"excavationWaterDepth", optionalReal(p.excavationWaterDepth)},
                  {"earthPressureOption", p.earthPressureOption},
                  {"pyOption", p.pyOption},
                  {"maxIterations", p.maxIterations},
                  {"iterations", p.iterations ? json(*p.iterations) : json(nullptr)},
                  {"ending", endingName(p.ending)},
                  {"reason", p.reason},
                  {"warnings", p.warnings},
                  {"stations", stationsJson(p.stations)}};
  addSupports(p, problem);
  problem["pressure"] = pressureJson(p.pressure);
  problem["curves"] = curvesJson(p.curves);
  addAssessment(p, problem);
  return problem;
}

}  // namespace

std::string resultsText(const json& results) {
  return results.dump(-1, ' ', false, json::error_handler_t::replace);
}

// These hyphenated JSON spellings differ from the summary's endingText wording. The fallback
// covers a value outside the listed enumerators.
const char* endingName(ProblemEnding ending) {
  switch (ending) {
    case ProblemEnding::Solved: return "solved";
    case ProblemEnding::DeflectionExceeded: return "deflection-exceeded";
    case ProblemEnding::NotClosed: return "not-closed";
    case ProblemEnding::EndedEarly: return "ended-early";
    case ProblemEnding::Stopped: return "stopped";
  }
  return "unknown";
}

// Same shape as endingName: one hyphenated name per run status, and "unknown" for any other value.
const char* statusName(RunStatus status) {
  switch (status) {
    case RunStatus::Completed: return "completed";
    case RunStatus::InputError: return "input-error";
    case RunStatus::Stopped: return "stopped";
    case RunStatus::FilesNotOpened: return "files-not-opened";
    case RunStatus::WriteFailed: return "write-failed";
    case RunStatus::Cancelled: return "cancelled";
    case RunStatus::DirectoryInUse: return "directory-in-use";
    case RunStatus::InternalError: return "internal-error";
  }
  return "unknown";
}

// Builds one problem object per entry of outcome.results, in order. The member run.problems is
// copied from outcome.problems, not counted from this array.
json resultsToJson(const RunOutcome& outcome, const std::string& input, const std::string& programVersion) {
  json problems = json::array();
  for (const ProblemResults& p : outcome.results) problems.push_back(problemJson(p));
  // The top-level key order is fixed: schema, schemaVersion, program, input, run, problems. The
  // report, plot and monitor paths go out in their string form, and stopCode is null when the run
  // has none.
  return {{"schema", kResultsSchemaId},
          {"schemaVersion", kResultsSchemaVersion},
          {"program", {{"name", "quendo"}, {"version", programVersion}}},
          {"input", input},
          {"run",
           {{"status", statusName(outcome.status)},
            {"message", outcome.message},
            {"stopCode", outcome.stopCode ? json(*outcome.stopCode) : json(nullptr)},
            {"problems", outcome.problems},
            {"failedSolutions", outcome.failedSolutions},
            {"report", outcome.report.string()},
            {"plot", outcome.plot.string()},
            {"monitor", outcome.monitor.string()}}},
          {"problems", std::move(problems)}};
}

}  // namespace quendo::app
