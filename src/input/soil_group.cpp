// Reading of the soil, water and surcharge data group.
#include "input/soil_group.hpp"

#include <string>
#include <utility>

#include "core/errors.hpp"
#include "input/problem_end.hpp"

namespace quendo {
namespace {

[[noreturn]] void refuse(const RunContext& ctx, const std::string& record, const std::string& what) {
  throw InputError(inputPosition(ctx) + ": " + record + ": " + what);
}

std::string layerRecord(int j, const char* which) { return "SOIL LAYER " + std::to_string(j) + " " + which; }

void readCount(RunContext& ctx, const char* record, int& count, int limit, const char* table) {
  if (count < 0) refuse(ctx, record, "count " + std::to_string(count) + " is negative; expected 0 to " + std::to_string(limit));
  if (count > limit) {
    endWithTooMuchData(ctx, std::string(table) + ": " + std::to_string(count) + " given, at most " + std::to_string(limit));
  }
}

void readWallAndSurcharges(RunContext& ctx) {
  SoilData& soil = ctx.soil;
  WallRecord& w = soil.wall;
  ctx.input.readInto("WALL RECORD (XEXC, WA, WP, WT, WTE, EPMOD, KWAT, BSLOPE, ESLOPE)", w.xexc, w.wa, w.wp, w.wt,
                     w.wte, w.epmod, w.kwat, w.bslope, w.eslope);
  const char* wallRecord = "WALL RECORD (XEXC, WA, WP, WT, WTE, EPMOD, KWAT, BSLOPE, ESLOPE)";
  const std::pair<double, const char*> lengths[] = {{w.xexc, "free height"}, {w.wa, "width for earth pressure"},
                                                    {w.wp, "width for soil resistance"}};
  for (const auto& [value, name] : lengths) {
    if (value < 0.0) refuse(ctx, wallRecord, std::string(name) + " " + messageNumber(value) + " is negative");
  }
  LayerSurcharge& s = soil.single;
  ctx.input.readInto("SURCHARGE RECORD (Q, X, QP, QL, QS, B)", soil.q, s.x, s.qp, s.ql, s.qs, s.b);
  int count = 0;
  const char* countRecord = "NUMBER OF LISTED SURCHARGES";
  ctx.input.readInto(countRecord, count);
  readCount(ctx, countRecord, count, kMaxSurcharges, "surcharge list");
  // SI input gives the positions of listed loads in millimetres.
  const double toLength = ctx.control.unitSystem() == UnitSystem::SI ? 1000.0 : 1.0;
  for (int i = 1; i <= count; ++i) {
    Surcharge load;
    ctx.input.readInto("LISTED SURCHARGE " + std::to_string(i) + " (TYPE, Q, X, B, Z, F)", load.type, load.q, load.x,
                       load.b, load.z, load.f);
    load.x /= toLength;
    load.b /= toLength;
    load.z /= toLength;
    soil.surcharges.push_back(load);
  }
}

void checkValues(const RunContext& ctx, const std::string& record, int type, const SoilValues& v) {
  if (v.gamma < 0.0) refuse(ctx, record, "unit weight " + std::to_string(v.gamma) + " is negative");
  if (v.c < 0.0) refuse(ctx, record, "strength " + std::to_string(v.c) + " is negative");
  if (v.phi < 0.0 || v.phi >= 90.0) {
    refuse(ctx, record, "friction angle " + std::to_string(v.phi) + " degrees; expected 0 or more and below 90");
  }
  // For soils the sixth value is an earth-pressure coefficient.
  if (type <= 5 && v.sixth < 0.0) {
    refuse(ctx, record, "optional earth-pressure coefficient " + std::to_string(v.sixth) + " is negative");
  }
}

void readLayers(RunContext& ctx) {
  SoilData& soil = ctx.soil;
  int count = 0;
  const char* header = "SOIL HEADER (NUMBER OF LAYERS, LOADING, CYCLES)";
  ctx.input.readInto(header, count, soil.loading, soil.cycles);
  readCount(ctx, header, count, kMaxSoilLayers, "soil layers");
  if (soil.loading == 0 && soil.cycles < double(1.0E-6f)) soil.cycles = 100.0;
  double previousBottom = 0.0;
  for (int j = 1; j <= count; ++j) {
    SoilLayer layer;
    const std::string typeRecord = layerRecord(j, "(SOIL TYPE, DEPTH OF BOTTOM)");
    ctx.input.readInto(typeRecord, layer.type, layer.bottom);
    if (layer.type < 1 || layer.type > 7) {
      refuse(ctx, typeRecord, "soil type " + std::to_string(layer.type) + "; expected 1 to 7");
    }
    layer.thickness = layer.bottom - previousBottom;
    if (layer.thickness < 0.0) {
      refuse(ctx, typeRecord, "bottom " + std::to_string(layer.bottom) + " lies above " +
                                  (j == 1 ? std::string("the wall top") : "the previous layer's bottom " + std::to_string(previousBottom)) +
                                  " (negative thickness)");
    }
    previousBottom = layer.bottom;
    for (auto [values, which] : {std::pair{&layer.top, "VALUES AT THE TOP"}, std::pair{&layer.base, "VALUES AT THE BOTTOM"}}) {
      const std::string record = layerRecord(j, which) + " (GAMMA, C, PHI, E50, K, SIXTH)";
      ctx.input.readInto(record, values->gamma, values->c, values->phi, values->e50, values->k, values->sixth);
      checkValues(ctx, record, layer.type, *values);
    }
    soil.layers.push_back(layer);
  }
}

}  // namespace

void readSoilGroup(RunContext& ctx) {
  const int loading = ctx.soil.loading;
  const double cycles = ctx.soil.cycles;
  ctx.soil = SoilData{};
  // The loading flag and the cycles hold until the next soil header is read.
  ctx.soil.loading = loading;
  ctx.soil.cycles = cycles;
  readWallAndSurcharges(ctx);
  readLayers(ctx);
  ctx.soil.read = true;
}

}  // namespace quendo
