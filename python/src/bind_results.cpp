// The results of each problem handed to Python as plain values: a dict of
// the problem's scalars and, per table, a dict of equally long columns, from
// which the Python layer makes pandas DataFrames. Every number is the
// engine's double unchanged; a value that is not finite becomes NaN, as the
// JSON document writes null for it.
#include <cmath>
#include <limits>

#include <pybind11/stl.h>

#include "bindings.hpp"
#include "results_json.hpp"
#include "run_record.hpp"

namespace py = pybind11;

namespace quendo::python {

namespace {

// Finite values pass unchanged; infinities and NaN all become a quiet NaN.
double real(double value) { return std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN(); }

// An absent value becomes None, which stays distinct from NaN, the mark of a value that is not
// finite.
py::object optionalReal(const std::optional<double>& value) {
  return value ? py::object(py::float_(real(*value))) : py::object(py::none());
}

// Both problem_info and problem_table go through this. An index at or past the result count raises
// Python's IndexError instead of reading past the vector.
const ProblemResults& problemAt(const RunRecord& record, std::size_t index) {
  if (index >= record.outcome.results.size()) throw py::index_error("problem index out of range");
  return record.outcome.results[index];
}

py::dict unitsDict(const ProblemUnits& u) {
  py::dict units;
  units["depth"] = u.depth;
  units["length"] = u.length;
  units["force"] = u.force;
  units["moment"] = u.moment;
  units["force_per_length"] = u.forcePerLength;
  units["rigidity"] = u.rigidity;
  units["slope"] = u.slope;
  return units;
}

py::dict problemInfo(const RunRecord& record, std::size_t index) {
  const ProblemResults& p = problemAt(record, index);
  py::dict info;
  info["number"] = p.number;
  info["title"] = p.title;
  info["stage"] = p.stageCode;
  // Unit-system code 2 is named SI; any other code is named English.
  info["unit_system"] = p.unitSystem == 2 ? "SI" : "English";
  info["units"] = unitsDict(p.units);
  info["increments"] = p.increments;
  info["increment"] = real(p.increment);
  info["excavation_depth"] = real(p.excavationDepth);
  info["water_table_depth"] = optionalReal(p.waterTableDepth);
  info["excavation_water_depth"] = optionalReal(p.excavationWaterDepth);
  info["earth_pressure_option"] = p.earthPressureOption;
  info["py_option"] = p.pyOption;
  info["max_iterations"] = p.maxIterations;
  // None when the problem holds no iteration count.
  info["iterations"] = p.iterations ? py::object(py::int_(*p.iterations)) : py::object(py::none());
  info["ending"] = app::endingName(p.ending);
  info["reason"] = p.reason;
  info["warnings"] = p.warnings;
  info["title_cut"] = p.titleCut;
  info["passive_safety"] = optionalReal(p.passiveSafety);
  info["min_passive_safety"] = real(p.minPassiveSafety);
  info["embedment_at_ultimate"] = real(p.embedmentAtUltimate);
  py::list ranges;
  // Each ultimate range crosses as a (top, bottom) tuple of depths.
  for (const DepthRange& r : p.ultimateRanges) ranges.append(py::make_tuple(real(r.top), real(r.bottom)));
  info["ultimate_ranges"] = ranges;
  py::dict extremes;
  // An absent extreme becomes None; a present one becomes a dict of its value, depth and station.
  const auto extreme = [](const std::optional<Extreme>& e) -> py::object {
    if (!e) return py::none();
    py::dict out;
    out["value"] = real(e->value);
    out["depth"] = real(e->depth);
    out["station"] = e->station;
    return out;
  };
  extremes["deflection"] = extreme(p.extremes.deflection);
  extremes["max_moment"] = extreme(p.extremes.maxMoment);
  extremes["min_moment"] = extreme(p.extremes.minMoment);
  extremes["shear"] = extreme(p.extremes.shear);
  info["extremes"] = extremes;
  return info;
}

// Columns of a table: each member projected over the rows.
template <typename Row>
struct Columns {
  // Held by reference, so a Columns must not outlive the rows it projects. Each add puts one list
  // of rows.size() entries into out, so every column of a table has the same length.
  const std::vector<Row>& rows;
  py::dict out;
  // Projects one member over all rows and returns *this, so calls chain. An optional<double> gives
  // a float, with NaN when empty; other floating types go through real; bool gives a Python bool;
  // any other type goes through py::int_.
  template <typename T>
  Columns& add(const char* name, T Row::*member) {
    py::list column(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if constexpr (std::is_same_v<T, std::optional<double>>) {
        const std::optional<double>& value = rows[i].*member;
        column[i] = py::float_(value ? real(*value) : std::numeric_limits<double>::quiet_NaN());
      } else if constexpr (std::is_floating_point_v<T>) {
        column[i] = py::float_(real(rows[i].*member));
      } else if constexpr (std::is_same_v<T, bool>) {
        column[i] = py::bool_(rows[i].*member);
      } else {
        column[i] = py::int_(rows[i].*member);
      }
    }
    // The list is stored under its Python column name; adding the same name twice would replace
    // the first column.
    out[name] = std::move(column);
    return *this;
  }
};

py::dict stationsTable(const ProblemResults& p) {
  // The dict starts empty and is filled by the chained add calls below.
  Columns<StationResult> c{p.stations, {}};
  // Column names are the Python-side names; rigidity crosses as "EI".
  c.add("station", &StationResult::station)
      .add("depth", &StationResult::depth)
      .add("deflection", &StationResult::deflection)
      .add("slope", &StationResult::slope)
      .add("moment", &StationResult::moment)
      .add("shear", &StationResult::shear)
      .add("soil_reaction", &StationResult::soilReaction)
      .add("net_force", &StationResult::netForce)
      .add("EI", &StationResult::rigidity)
      .add("ultimate_toward_excavation", &StationResult::ultimateTowardExcavation)
      .add("ultimate_toward_backfill", &StationResult::ultimateTowardBackfill)
      .add("mobilisation", &StationResult::mobilisation)
      .add("earth_pressure_load", &StationResult::earthPressureLoad)
      .add("net_pressure", &StationResult::netPressure);
  return c.out;
}

py::dict tiebacksTable(const ProblemResults& p) {
  Columns<TieBackResult> c{p.tieBacks, {}};
  c.add("number", &TieBackResult::number)
      .add("station", &TieBackResult::station)
      .add("depth", &TieBackResult::depth)
      .add("angle", &TieBackResult::angle)
      .add("spacing", &TieBackResult::spacing)
      .add("horizontal_force_per_station", &TieBackResult::horizontalPerStation)
      .add("force_per_station", &TieBackResult::forcePerStation)
      .add("force_per_tieback", &TieBackResult::forcePerTieBack);
  return c.out;
}

py::dict restraintsTable(const ProblemResults& p) {
  Columns<RestraintResult> c{p.restraints, {}};
  c.add("station", &RestraintResult::station)
      .add("depth", &RestraintResult::depth)
      .add("force", &RestraintResult::force)
      .add("moment", &RestraintResult::moment);
  return c.out;
}

py::dict nodeReactionsTable(const ProblemResults& p) {
  Columns<NodeReaction> c{p.nodeReactions, {}};
  c.add("number", &NodeReaction::number)
      .add("station", &NodeReaction::station)
      .add("depth", &NodeReaction::depth)
      .add("force", &NodeReaction::force);
  return c.out;
}

py::dict pressureTable(const ProblemResults& p) {
  Columns<PressureRow> c{p.pressure, {}};
  c.add("depth", &PressureRow::depth)
      .add("load", &PressureRow::load)
      .add("total", &PressureRow::total)
      .add("soil", &PressureRow::soil)
      .add("uniform", &PressureRow::uniform)
      .add("apparent", &PressureRow::apparent)
      .add("surcharge", &PressureRow::surcharge)
      .add("water", &PressureRow::water);
  return c.out;
}

// One row per point of every curve: a curve serves the stations from its
// first to its last, and is named by its first station and depth. The side
// is the soil's: the earth-pressure springs stand for the retained soil
// behind the wall, the other curves for the soil in front of it.
py::dict curvesTable(const ProblemResults& p) {
  // Long form: each curve adds one row per point and repeats its first and last station, depth,
  // side and soil type on each. "point" is the index within the curve, so curves of 3 and 4 points
  // give 7 rows, numbered 0 to 2 and then 0 to 3.
  py::list station, lastStation, depth, side, soilType, point, y, pv;
  for (const CurveResult& curve : p.curves) {
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
      station.append(curve.firstStation);
      lastStation.append(curve.lastStation);
      depth.append(real(curve.depth));
      // The earth-pressure flag alone decides the side.
      side.append(curve.earthPressureSpring ? "retained" : "excavation");
      soilType.append(curve.soilType);
      point.append(i);
      y.append(real(curve.points[i].y));
      // The list is named pv so it does not hide the parameter p.
      pv.append(real(curve.points[i].p));
    }
  }
  py::dict out;
  out["station"] = station;
  out["last_station"] = lastStation;
  out["depth"] = depth;
  out["side"] = side;
  out["soil_type"] = soilType;
  out["point"] = point;
  out["y"] = y;
  out["p"] = pv;
  return out;
}

}  // namespace

void bindResults(py::module_& m) {
  m.def("problem_info", &problemInfo, py::arg("record"), py::arg("index"));
  m.def(
      "problem_table",
      [](const RunRecord& record, std::size_t index, const std::string& name) {
        const ProblemResults& p = problemAt(record, index);
        if (name == "stations") return stationsTable(p);
        if (name == "tiebacks") return tiebacksTable(p);
        if (name == "restraints") return restraintsTable(p);
        if (name == "node_reactions") return nodeReactionsTable(p);
        if (name == "pressure") return pressureTable(p);
        if (name == "curves") return curvesTable(p);
        // The last iterate has no helper of its own and gives two columns: depth and deflection.
        if (name == "last_iterate") {
          Columns<IterateStation> c{p.lastIterate, {}};
          c.add("depth", &IterateStation::depth).add("deflection", &IterateStation::deflection);
          return c.out;
        }
        throw py::key_error("no table " + name);
      },
      py::arg("record"), py::arg("index"), py::arg("name"));
}

}  // namespace quendo::python
