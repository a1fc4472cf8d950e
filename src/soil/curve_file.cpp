// The read-back of the curve file into the curve table. The wall works with
// exactly the values parsed back from the text, at the precision the soil
// models wrote them.
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "core/errors.hpp"
#include "core/reader.hpp"
#include "report/problem_end.hpp"
#include "report/format.hpp"
#include "soil/curve_generation.hpp"
#include "soil/half_curve.hpp"

namespace quendo {

namespace {

constexpr int kPairPoints = 2 * kHalfCurvePoints;  // 34 records of a generated pair
constexpr int kFoldedPoints = kPairPoints - 1;     // the common origin once

std::string curveName(const RecordReader& in, int number) {
  return in.fileName() + ", line " + std::to_string(in.lineNumber()) + ": curve " + std::to_string(number);
}

// A user curve (or earth-pressure spring) as written: station, points, then
// per point its number, p and y (p per unit length, not yet times h).
void readUserCurve(RecordReader& in, int number, PyCurve& curve) {
  int station = 0, n = 0;
  in.readInto("CURVE FILE: USER CURVE (STATION, POINTS)", station, n);
  if (n < 2 || n > kMaxCurvePoints) {
    throw InputError(curveName(in, number) + " has " + std::to_string(n) + " points; expected 2 to " +
                     std::to_string(kMaxCurvePoints));
  }
  curve.first = curve.last = station;
  curve.contd = 1;
  curve.n = n;
  for (int i = 0; i < n; ++i) {
    int point = 0;
    double p = 0.0, y = 0.0;
    in.readInto("CURVE FILE: USER CURVE POINT (NUMBER, P, Y)", point, p, y);
    curve.y[static_cast<std::size_t>(i)] = y;
    curve.p[static_cast<std::size_t>(i)] = p;
  }
}

struct GeneratedPair {
  double depth = 0.0;  // below the wall top
  int station = 0;     // the nearest station
  std::array<double, kPairPoints> p{}, y{};
};

// Nearest station, halves away from zero; -1 for a depth no station is near.
int nearestStation(double depth, double h) {
  const double station = std::round(depth / h);
  return std::fabs(station) < 1.0e9 ? static_cast<int>(station) : -1;
}

void readGeneratedPair(RecordReader& in, int number, const Geometry& geo, GeneratedPair& pair) {
  int records = 0;
  in.readInto("CURVE FILE: GENERATED CURVE (DEPTH, POINTS)", pair.depth, records);
  if (records != kPairPoints || !std::isfinite(pair.depth)) {
    throw InputError(curveName(in, number) + " has the head (" + messageNumber(pair.depth) + ", " +
                     std::to_string(records) + "); expected a depth and " + std::to_string(kPairPoints) + " points");
  }
  // Generated curves reach at most two increments below the tip.
  pair.station = nearestStation(pair.depth, geo.h);
  if (pair.station < 0 || pair.station > geo.N + 3) {
    throw InputError(curveName(in, number) + " lies at the depth " + messageNumber(pair.depth) +
                     ", outside the wall (stations 0 to " + std::to_string(geo.N) + ")");
  }
  for (int i = 0; i < kPairPoints; ++i) {
    int point = 0;
    in.readInto("CURVE FILE: GENERATED CURVE POINT (NUMBER, P, Y)", point, pair.p[static_cast<std::size_t>(i)],
                pair.y[static_cast<std::size_t>(i)]);
  }
}

// One two-sided curve from the pair: the backfill side from its largest
// deflection to its origin with deflections negated, then points 2 to 17 of
// the excavation side with resistances negated. Y is positive toward the
// excavation, P the net soil force on the wall toward the excavation.
void foldPair(const GeneratedPair& pair, PyCurve& curve) {
  for (int j = 1; j <= kHalfCurvePoints; ++j) {
    const auto from = static_cast<std::size_t>(35 - j - 1);
    curve.y[static_cast<std::size_t>(j - 1)] = -pair.y[from];
    curve.p[static_cast<std::size_t>(j - 1)] = pair.p[from];
  }
  for (int j = kHalfCurvePoints + 1; j <= kFoldedPoints; ++j) {
    const auto from = static_cast<std::size_t>(j - 16 - 1);
    curve.y[static_cast<std::size_t>(j - 1)] = pair.y[from];
    curve.p[static_cast<std::size_t>(j - 1)] = -pair.p[from];
  }
  curve.n = kFoldedPoints;
}

// The soil type of the input layer holding depth X (below the wall top), a
// boundary counting to the upper layer, for the results' curve labels.
std::optional<SoilType> soilTypeAt(const SoilData& soil, double X) {
  for (const SoilLayer& layer : soil.layers) {
    if (X <= layer.bottom) return layer.type;
  }
  if (soil.layers.empty()) return std::nullopt;
  return soil.layers.back().type;
}

}  // namespace

void readBackCurveFile(RunContext& ctx, const std::filesystem::path& curveFile) {
  static const Format kNoCurves{"(/'                    ')"};
  static const Format kGeneratedHead{"(1X,F10.2,1X,I5)"};
  RecordReader in;
  if (!in.open(curveFile.string())) {
    throw InputError("cannot open the curve file '" + curveFile.string() + "' to read the p-y curves back");
  }
  int count = 0;
  in.readInto("CURVE FILE: NUMBER OF CURVES", count);
  const int users = static_cast<int>(ctx.generation.userCurves.size());
  // Earth-pressure springs travel as user curves but are not plotted.
  const bool plotUsers = ctx.control.earthPressureOption != 4;
  const int plotted = plotUsers ? count : count - users;
  writeList(ctx.plot, ctx.control.unitCode, plotted);
  if (count > kMaxCurves) {
    endWithTooMuchData(ctx.report, std::to_string(count) + " p-y curves; the curve table holds 200");
  }
  if (count < 0) throw ProblemEnded{"negative number of p-y curves in the curve file"};
  if (count == 0) {
    kNoCurves(ctx.report);
    ctx.curves.count = 0;
    return;
  }

  const double h = ctx.geo.h;
  GeneratedPair pair;
  for (int c = 1; c <= count; ++c) {
    PyCurve& curve = ctx.curves.curves[static_cast<std::size_t>(c - 1)];
    curve = PyCurve{};
    if (c <= users) {
      readUserCurve(in, c, curve);
      curve.spring = !plotUsers;
      // The head of a user curve carries the depth of its station.
      if (plotUsers) writeList(ctx.plot, curve.first * h, curve.n);
      for (int i = 0; i < curve.n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (plotUsers) writeList(ctx.plot, curve.y[k], curve.p[k]);
        curve.p[k] *= h;
      }
      continue;
    }
    readGeneratedPair(in, c, ctx.geo, pair);
    curve.first = curve.last = pair.station;
    curve.contd = 1;
    curve.soilType = soilTypeAt(ctx.soil, pair.depth);
    foldPair(pair, curve);
    if (users == 0) {
      kGeneratedHead(ctx.plot, pair.depth, kFoldedPoints);
    } else {
      writeList(ctx.plot, pair.depth, kFoldedPoints);
    }
    for (int j = 0; j < kFoldedPoints; ++j) {
      const auto k = static_cast<std::size_t>(j);
      writeList(ctx.plot, curve.y[k], curve.p[k]);
      curve.p[k] *= h;
    }
  }
  ctx.curves.count = count;
}

}  // namespace quendo
