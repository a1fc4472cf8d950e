// Reading of the soil, water and surcharge data group.
#include "input/soil_group.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/errors.hpp"
#include "report/problem_end.hpp"

namespace quendo {
namespace {

// Every check in this file ends through here: the message carries the current input position, then
// the record's name, then what is wrong, and since it never returns, no check falls through to use
// the bad value.
[[noreturn]] void refuse(const RunContext& ctx, const std::string& record, const std::string& what) {
  throw InputError(inputPosition(ctx.input) + ": " + record + ": " + what);
}

std::string layerRecord(int j, const char* which) { return "SOIL LAYER " + std::to_string(j) + " " + which; }

// Checks a count already read: a negative count is an input error, while a count above the limit
// is not thrown but passed to endWithTooMuchData with the table's name. So 0 up to the limit is
// all that reaches the caller's loop.
void readCount(RunContext& ctx, const char* record, int& count, int limit, const char* table) {
  if (count < 0) refuse(ctx, record, "count " + std::to_string(count) + " is negative; expected 0 to " + std::to_string(limit));
  if (count > limit) {
    endWithTooMuchData(ctx.report,
                       std::string(table) + ": " + std::to_string(count) + " given, at most " + std::to_string(limit));
  }
}

// Reads four things in order: the wall record, the surcharge record, the surcharge count and that
// many listed surcharges. Each record's values are checked before the next record is read.
void readWallAndSurcharges(RunContext& ctx) {
  SoilData& soil = ctx.soil;
  WallRecord& w = soil.wall;
  ctx.input.readInto("WALL RECORD (XEXC, WA, WP, WT, WTE, EPMOD, KWAT, BSLOPE, ESLOPE)", w.xexc, w.wa, w.wp, w.wt,
                     w.wte, w.epmod, w.kwat, w.bslope, w.eslope);
  const char* wallRecord = "WALL RECORD (XEXC, WA, WP, WT, WTE, EPMOD, KWAT, BSLOPE, ESLOPE)";
  // Built after the read, so it holds the values just read. Only these three lengths are checked
  // for sign here.
  const std::pair<double, const char*> lengths[] = {{w.xexc, "free height"}, {w.wa, "width for earth pressure"},
                                                    {w.wp, "width for soil resistance"}};
  for (const auto& [value, name] : lengths) {
    if (value < 0.0) refuse(ctx, wallRecord, std::string(name) + " " + messageNumber(value) + " is negative");
  }
  // A negative factor would turn the active pressure into a pull on the wall.
  if (w.epmod < 0.0) {
    refuse(ctx, wallRecord, "modification factor for active earth pressure EPMOD " + messageNumber(w.epmod) +
                                " is negative");
  }
  // The curves and the pressure are generated for the wall below the
  // excavation; an excavation at or below the toe leaves no soil in front of
  // the wall and nothing to hold it.
  const double toe = ctx.geo.N * ctx.geo.h;
  // The toe depth is N stations of spacing h. For example, N = 40 and h = 0.5 give a toe of 20; an
  // XEXC of 20 is refused and 19.5 is accepted.
  if (w.xexc >= toe) {
    refuse(ctx, wallRecord, "free height XEXC " + messageNumber(w.xexc) + " lies at or below the wall toe (N·h = " +
                                messageNumber(toe) + "); the excavation must end above the toe");
  }
  LayerSurcharge& s = soil.single;
  const char* surchargeRecord = "SURCHARGE RECORD (Q, X, QP, QL, QS, B)";
  ctx.input.readInto(surchargeRecord, soil.q, s.x, s.qp, s.ql, s.qs, s.b);
  if (soil.q < 0.0) refuse(ctx, surchargeRecord, "uniform surface pressure Q " + messageNumber(soil.q) + " is negative");
  if (s.b < 0.0) refuse(ctx, surchargeRecord, "strip width B " + messageNumber(s.b) + " is negative");
  int count = 0;
  const char* countRecord = "NUMBER OF LISTED SURCHARGES";
  ctx.input.readInto(countRecord, count);
  // Checked before the loop, so the surcharge list never grows past kMaxSurcharges.
  readCount(ctx, countRecord, count, kMaxSurcharges, "surcharge list");
  // SI input gives the positions of listed loads in millimetres.
  const double toLength = ctx.control.unitSystem() == UnitSystem::SI ? 1000.0 : 1.0;
  for (int i = 1; i <= count; ++i) {
    Surcharge load;
    const std::string record = "LISTED SURCHARGE " + std::to_string(i) + " (TYPE, Q, X, B, Z, F)";
    ctx.input.readInto(record, load.type, load.q, load.x, load.b, load.z, load.f);
    if (load.b < 0.0) refuse(ctx, record, "strip width B " + messageNumber(load.b) + " is negative");
    if (load.f < 0.0) refuse(ctx, record, "factor F " + messageNumber(load.f) + " is negative");
    // Only the three positions are scaled, not Q or F. In SI an x of 2500 becomes 2.5, and English
    // input divides by 1 and keeps its values.
    load.x /= toLength;
    load.b /= toLength;
    load.z /= toLength;
    soil.surcharges.push_back(load);
  }
}

// Values of the wrong sign would turn the generated curves round, so that
// the soil pushes the wall along its deflection instead of resisting it.
void checkValues(const RunContext& ctx, const std::string& record, SoilType type, const SoilValues& v) {
  // A negative value is refused; zero is accepted.
  const auto negative = [&](double value, std::string_view what) {
    if (value < 0.0) refuse(ctx, record, std::string(what) + " " + messageNumber(value) + " is negative");
  };
  // The soil type chooses the names used in messages for E50 and K, and which rule applies to the
  // sixth value.
  const SoilTypeTraits& traits = traitsOf(type);
  negative(v.gamma, "unit weight");
  negative(v.c, "strength");
  if (v.phi < 0.0 || v.phi >= 90.0) {
    refuse(ctx, record, "friction angle " + messageNumber(v.phi) + " degrees; expected 0 or more and below 90");
  }
  negative(v.e50, traits.e50Meaning);
  negative(v.k, traits.kMeaning);
  switch (traits.sixth) {
    case SixthValue::EarthPressureCoefficient:
      negative(v.sixth, "optional earth-pressure coefficient");
      break;
    case SixthValue::RockQualityDesignation:
      // Written as a negated range test, so a NaN also fails and is refused.
      if (!(v.sixth >= 0.0 && v.sixth <= 100.0)) {
        refuse(ctx, record, "rock quality designation RQD " + messageNumber(v.sixth) + " %; expected 0 to 100");
      }
      break;
    case SixthValue::Unused:
      break;
  }
}

void readLayers(RunContext& ctx) {
  SoilData& soil = ctx.soil;
  int count = 0;
  const char* header = "SOIL HEADER (NUMBER OF LAYERS, LOADING, CYCLES)";
  ctx.input.readInto(header, count, soil.loading, soil.cycles);
  readCount(ctx, header, count, kMaxSoilLayers, "soil layers");
  // A cycles value below single-precision 1.0E-6 with loading 0 becomes 100; for example, a cycles
  // value of 0 read with loading 0 is stored as 100.
  if (soil.loading == 0 && soil.cycles < double(1.0E-6f)) soil.cycles = 100.0;
  // Layers are measured from depth 0. A first bottom of 0 gives a layer of zero thickness, which
  // passes because only a negative thickness is refused.
  double previousBottom = 0.0;
  for (int j = 1; j <= count; ++j) {
    SoilLayer layer;
    const std::string typeRecord = layerRecord(j, "(SOIL TYPE, DEPTH OF BOTTOM)");
    int code = 0;
    ctx.input.readInto(typeRecord, code, layer.bottom);
    const std::optional<SoilType> type = soilTypeOfCode(code);
    if (!type) {
      refuse(ctx, typeRecord, "soil type " + std::to_string(code) + "; expected 1 to " + std::to_string(kSoilTypes.size()));
    }
    layer.type = *type;
    // With bottoms of 3.0 and then 2.0, the second layer gets a thickness of -1.0 and is refused
    // with the previous bottom named.
    layer.thickness = layer.bottom - previousBottom;
    if (layer.thickness < 0.0) {
      refuse(ctx, typeRecord, "bottom " + messageNumber(layer.bottom) + " lies above " +
                                  (j == 1 ? std::string("the wall top") : "the previous layer's bottom " + messageNumber(previousBottom)) +
                                  " (negative thickness)");
    }
    previousBottom = layer.bottom;
    // The top and bottom value records are read in turn and checked against the same soil type.
    // Together with the type record, this makes the three records per layer.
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
  // Resetting clears the surcharge and layer lists, so the push_back calls in both readers start
  // from empty.
  ctx.soil = SoilData{};
  // The loading flag and the cycles hold until the next soil header is read.
  ctx.soil.loading = loading;
  ctx.soil.cycles = cycles;
  readWallAndSurcharges(ctx);
  readLayers(ctx);
  // Set only when both readers return without throwing.
  ctx.soil.read = true;
}

}  // namespace quendo
