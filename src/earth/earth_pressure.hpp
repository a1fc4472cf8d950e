#pragma once
// Earth pressure generated from the soil layers (earth pressure options 2 to
// 5): the wall cut into earth-pressure layers, the echo of the input, the
// overburden stress, the coefficients, the resultant forces of each layer,
// the surcharge pressures, and the pressure table along the wall, passed
// through the pressure file and onto the stations.
#include <string>
#include <vector>

#include "core/run_context.hpp"

namespace quendo {

// The first part of the generation for one problem: takes over the wall
// record and the surcharges, cuts the layers and echoes the input, stopping
// the run with code 1 when no layer starts at the excavation level and code 2
// when the layers overflow their table. Returns the length of the work
// arrays that the generation needs; a length beyond the arrays writes "TOO
// MUCH DATA FOR AVAILABLE STORAGE" and ends the problem.
int prepareEarthPressure(TextFile& report, const UnitLabels& labels, UnitSystem units, const SoilData& soil,
                         EarthPressureState& ep);

// The rest, with the work arrays obtained: the overburden stress, the
// coefficients, the layer forces, the pressure table written to the pressure
// file and read back from it, its report table and plot rows, and the loads
// of the stations.
void generateEarthPressure(RunContext& ctx);

// ---- The steps, in their order ------------------------------------------------

// Copies the wall values and the layers, cuts them at the excavation level
// and the backfill water table, and finds the layers whose tops lie there.
void cutIntoEarthPressureLayers(const SoilData& soil, UnitSystem units, EarthPressureState& ep);

// Echo of the wall, surcharge and soil input; sets the layer surcharge from
// the last listed load; then the two stops.
void writeEarthPressureInput(TextFile& report, const UnitLabels& labels, UnitSystem units, const SoilData& soil,
                             EarthPressureState& ep);

// Length of the work arrays for the layers: one row per inch (English) or
// per 0.05 m (SI) plus 10, and never less than 2000.
int earthPressureWorkLength(const EarthPressureState& ep, UnitSystem units);

// Vertical stress at the top of every layer, with its report; then the
// active, passive and at-rest coefficients, with their report.
void computeOverburdenStress(EarthPressureState& ep, RunContext& ctx);
void computeCoefficients(EarthPressureState& ep, RunContext& ctx);

// Resultant earth and water forces of the layers above the excavation, their
// report, the water flag and the net force check.
void computeLayerForces(EarthPressureState& ep, RunContext& ctx);

// Lateral pressure of the listed surcharges at depth z below the wall top,
// for a wall of free height h and length wallLength.
double surchargePressure(const std::vector<Surcharge>& loads, double freeHeight, double wallLength, double z);
// `force` plus the forces of the layer surcharge on a layer from `top` down
// over `thickness`: the point, line and strip loads of magnitude above 1e-4,
// each integrated by the rectangle rule over ten steps and added in turn.
double addLayerSurchargeForces(const LayerSurcharge& s, double freeHeight, double top, double thickness, double force);

// Support data of the apparent pressure diagrams.
struct Supports {
  double upper = 0.0, lower = 0.0;  // depths below the wall top
  int count = 0;
};

// Fills the twelve columns of the pressure table in the work arrays for the
// option (2 to 5) and returns the number of rows. A table longer than the
// arrays writes "TOO MUCH DATA FOR AVAILABLE STORAGE" and ends the problem.
int generatePressureTable(RunContext& ctx, const Supports& supports);

// The pressure file: the row count, then one text row of twelve values per
// table row. Reading it replaces the table by the values parsed back.
void writePressureFile(const std::string& path, const WorkArrays& work, int rows);
int readPressureFile(WorkArrays& work, const std::string& path);

// After the read-back: the width switch at the excavation depth, the report
// table of depth and pressure, the plot rows and the loads of the stations.
void applyGeneratedPressure(RunContext& ctx);

// Option 1 with listed surcharges: their pressure added to the first `rows`
// rows of the specified table, with the free height of the wall record.
void addSurchargesToSpecifiedTable(const SoilData& soil, const Geometry& geo, int rows, WorkArrays& work);

}  // namespace quendo
