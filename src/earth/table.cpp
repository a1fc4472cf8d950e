// The earth-pressure table along the wall: one row about every inch (English
// units) or every 0.05 m (SI units) from the wall top to the tip, with the
// total, soil, water, surcharge, passive and at-rest pressures, and the
// apparent pressure diagrams of options 3 and 5 above the excavation.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/errors.hpp"
#include "earth/earth_pressure.hpp"
#include "report/problem_end.hpp"

namespace quendo {
namespace {

const double kSmall = double(1.0E-5f);

using Row = std::array<double, kPressureColumns>;

// A very small positive value standing in for zero, distinct per row.
double tiny(int row) { return double(static_cast<float>(row) * 1.0E-12f); }

double nint(double v) { return std::round(v); }

// Pressures of one layer at its top and their growth with depth.
struct LayerLine {
  double tTop = 0, gT = 0, sTop = 0, gS = 0, wTop = 0, gW = 0, pTop = 0, gP = 0, rTop = 0, gR = 0;
  double wu = 0, dz0 = 0, unif = 0;
};

LayerLine layerLine(const EarthPressureState& ep, std::size_t k, bool waterAbove, const LayerLine& previous) {
  const EPLayer& l = ep.layers[k];
  const double m = ep.epmod;
  const double gw = ep.gammaW;
  LayerLine line;
  const double gamma = l.drained && l.submerged ? l.gamma - gw : l.gamma;
  const double ws = l.submerged ? gw : 0.0;
  line.wu = l.drained ? 0.0 : ws;  // water held in an undrained layer
  const double wd = l.drained && waterAbove ? ws : 0.0;
  const double c2 = 2.0 * l.c;
  const double cK = l.sqrtKa * c2;
  line.unif = ep.q >= 1.0E-6 ? (l.ka * ep.q - cK) * m : 0.0;
  line.unif = std::max(line.unif, 0.0);
  line.dz0 = l.top - ep.wt;
  const double dz0 = line.dz0;
  if (static_cast<int>(k) + 1 < ep.lexc) {
    const double sigma = l.sv;
    const double aTop = l.ka * sigma - cK;
    line.sTop = aTop * m;
    line.tTop = (aTop + wd * dz0) * m;
    line.gT = (l.ka * gamma + wd) * m;
    line.gS = l.ka * gamma * m;
    line.pTop = (l.kp * sigma + l.sqrtKp * c2 + wd * dz0) * m;
    line.gP = (gamma * l.kp + wd) * m;
    line.rTop = ((c2 + sigma) * l.k0 + wd * dz0) * m;
    line.gR = (gamma * l.k0 + wd) * m;
  } else {
    // Below the excavation the vertical stress stays that of the excavation level.
    const double sigma = ep.layers[static_cast<std::size_t>(ep.lexc - 1)].sv;
    const double a = l.ka * sigma - cK;
    line.sTop = a * m;
    line.tTop = ep.xexc < ep.wt ? line.sTop : (a + (ep.xexc - ep.wt) * wd) * m;
    line.pTop = (l.kp * sigma + cK + wd * dz0) * m;
    line.rTop = ((sigma + c2) * l.k0 + wd * dz0) * m;
    line.gP = previous.gP;
    line.gR = previous.gR;
  }
  line.wTop = (wd + line.wu) * dz0 * m;
  line.gW = (wd + line.wu) * m;
  return line;
}

// The trapezoid of the apparent pressure diagrams.
struct Trapezoid {
  double d1 = 0, d2 = 0, d3 = 0;
  double at(double z, double p) const {
    if (z < d2) return p * z / d2;
    if (z <= d1 + d2) return p;
    return d3 > 0.0 ? p - (z - d1 - d2) * p / d3 : p;
  }
};

class TableBuilder {
 public:
  TableBuilder(RunContext& ctx, int rows) : ctx_(ctx), ep_(ctx.earth), rows_(rows) {}

  void build(const Supports& supports);

 private:
  double& at(int r, PressureColumn c) { return ctx_.work.arrays[c][static_cast<std::size_t>(r)]; }
  void store(const Row& row) {
    if (next_ >= rows_) return;
    for (int c = 0; c < kPressureColumns; ++c) at(next_, static_cast<PressureColumn>(c)) = row[static_cast<std::size_t>(c)];
    ++next_;
  }
  void surfaceRow();
  void layerRows(std::size_t k, const LayerLine& line, double thickness, int count);
  void apparentDiagram(const Supports& supports);

  RunContext& ctx_;
  EarthPressureState& ep_;
  int rows_;
  int next_ = 0;
  int rowExc_ = 0;  // index of the row at the excavation level
  double ft_ = 0, fs_ = 0, tPrev_ = 0, sPrev_ = 0, e1Prev_ = 0;
};

void TableBuilder::surfaceRow() {
  const EPLayer& first = ep_.layers.front();
  const double m = ep_.epmod, q = ep_.q;
  Row row{};
  row[TOT] = first.ka * m * q;
  row[SURQ] = q > 0.0 ? first.ka * m * q : 0.0;
  row[PASS] = first.kp * m * q;
  row[REST] = first.k0 * m * q;
  row[UNIF] = ctx_.control.earthPressureOption == 5 ? 0.0 : row[SURQ];
  row[LOAD] = row[UNIF];
  store(row);
}

void TableBuilder::layerRows(std::size_t k, const LayerLine& line, double thickness, int count) {
  const EPLayer& l = ep_.layers[k];
  const double m = ep_.epmod, gw = ep_.gammaW, h = ep_.xexc, wte = ep_.wte;
  const double wallLength = ctx_.geo.N * ctx_.geo.h;
  const bool above = static_cast<int>(k) + 1 < ep_.lexc;
  const double perRow = ctx_.control.unitSystem() == UnitSystem::SI ? 20.0 : 1.0;
  for (int j = 1; j <= count && next_ < rows_; ++j) {
    const int r = next_ + 1;
    const double dz = j * thickness / count;
    const double z = l.top + dz;
    double t = line.gT * dz + line.tTop;
    double a = t;
    double s = z > h ? line.gS * dz + line.sTop : (line.gS - line.wu * m) * dz + line.sTop - line.wu * line.dz0 * m;
    const double w = line.gW * dz + line.wTop;
    double p = line.gP * dz + line.pTop;
    double rest = line.gR * dz + line.rTop;
    const double list = surchargePressure(ctx_.soil.surcharges, h, wallLength, z);
    p += list;
    rest += list;
    t += list;
    // Water on the excavation side.
    const double e = z > wte ? (z - wte) * gw : 0.0;
    double e1 = e1Prev_;
    if (z < h) e1 = e;
    if (z > h) e1 = z > wte ? (h - wte) * gw : 0.0;
    e1 = std::max(e1, 0.0);
    e1Prev_ = e1;
    if (l.submerged) {
      t -= m * e1;
      a -= m * e1;
    }
    double w2 = w - m * e;
    // Tension is offset: no negative total or soil pressure; negative soil
    // pressure first reduces a positive water pressure.
    const double tot = t >= kSmall ? t : tiny(r);
    if (a < kSmall) a = tiny(r);
    double water = 0.0;
    if (s >= kSmall) {
      water = w2;
    } else if (w2 <= kSmall) {
      water = w2;
      s = tiny(r);
    } else {
      w2 = w2 + s;
      water = w2 >= kSmall ? w2 : tiny(r);
      s = tiny(r);
    }
    if (above) {
      ft_ += (tPrev_ + tot) / 2.0 / perRow;
      fs_ += (sPrev_ + s) / 2.0 / perRow;
    }
    tPrev_ = tot;
    sPrev_ = s;
    Row row{};
    row[ZD] = z;
    row[TOT] = tot;
    row[ACTW] = a - line.unif;
    row[SURQ] = list + line.unif;
    row[PASS] = p;
    row[REST] = rest;
    row[SOIL] = s - line.unif;
    row[WATER] = water;
    row[UNIF] = line.unif;
    row[LIST] = list;
    row[APPAR] = 0.0;
    row[LOAD] = list + water + row[SOIL] + line.unif;
    store(row);
  }
}

void TableBuilder::apparentDiagram(const Supports& supports) {
  const int option = ctx_.control.earthPressureOption;
  const double h = ep_.xexc, zu = supports.upper, zl = supports.lower;
  const int nsup = supports.count;
  Trapezoid shape;
  shape.d2 = 2.0 * zu / 3.0;
  if (nsup < 2) {
    shape.d3 = 2.0 * (h - zu) / 3.0;
    shape.d1 = h / 3.0;
  } else {
    shape.d3 = 2.0 * (h - zl) / 3.0;
    shape.d1 = h - shape.d2 - shape.d3;
  }
  // Soft clay under option 5: the diagram rises over the top quarter and
  // holds its peak down to the excavation.
  if (option == 5 && !ctx_.soil.layers.empty() && ctx_.soil.layers.front().type == SoilType::SoftClay) {
    shape.d2 = h / 4.0;
    shape.d3 = 0.0;
    shape.d1 = h - h / 4.0;
  }
  auto peak = [&](double force) {
    if (nsup == 1) return double(3.9f) * force / (2.0 * h);
    if (nsup >= 2) return double(1.3f) * force / (h - ((h - zl) + zu) / 3.0);
    return 0.0;
  };
  const double pT = peak(ft_);
  double pS = peak(fs_);
  const double m = ep_.epmod;
  if (option == 5) {
    const EPLayer& exc = ep_.layers[static_cast<std::size_t>(ep_.lexc - 1)];
    pS = exc.ka * exc.sv * m;
  }
  const double unifScale = ep_.q * ep_.layers.front().ka * m;
  for (int r = 1; r <= rowExc_ && r < next_; ++r) {
    const double z = at(r, ZD);
    at(r, TOT) = shape.at(z, pT);
    at(r, APPAR) = shape.at(z, pS);
    if (option == 3) {
      at(r, LOAD) = at(r, APPAR) + at(r, LIST) + at(r, WATER);
      continue;
    }
    at(r, LOAD) = at(r, APPAR) + at(r, LIST);
    at(r, UNIF) = pS != 0.0 ? unifScale * at(r, APPAR) / pS : 0.0;
    at(r, SOIL) = at(r, APPAR) - at(r, UNIF);
    at(r, WATER) = 0.0;
  }
  if (option != 5) return;
  for (int r = rowExc_ + 1; r < next_; ++r) {
    at(r, SOIL) = at(r, SOIL) + at(r, WATER);
    at(r, WATER) = 0.0;
    at(r, APPAR) = 0.0;
  }
}

void TableBuilder::build(const Supports& supports) {
  surfaceRow();
  const double perRow = ctx_.control.unitSystem() == UnitSystem::SI ? 20.0 : 1.0;
  const double wallLength = ctx_.geo.N * ctx_.geo.h;
  const std::size_t count = ep_.layers.size();
  LayerLine line;
  for (std::size_t k = 0; k < count; ++k) {
    line = layerLine(ep_, k, ep_.waterFlag == 1, line);
    // The last layer reaches to the wall tip.
    const double thickness = k + 1 < count ? ep_.layers[k].thickness : wallLength - ep_.layers[k].top;
    const double n = nint(perRow * thickness);
    if (n > 0.0) layerRows(k, line, thickness, static_cast<int>(std::min(n, 1.0E9)));
    if (static_cast<int>(k) + 2 == ep_.lexc) rowExc_ = next_ - 1;
  }
  const int option = ctx_.control.earthPressureOption;
  if (option == 3 || option == 5) apparentDiagram(supports);
}

// Rows of the table: the surface row, then about one per inch or per 0.05 m
// of every layer, the last layer taken down to the wall tip.
double tableRows(const EarthPressureState& ep, double perRow, double wallLength) {
  double rows = 1.0;
  for (std::size_t k = 0; k + 1 < ep.layers.size(); ++k) rows += nint(perRow * ep.layers[k].thickness);
  rows += nint(perRow * (wallLength - ep.layers.back().top));
  return rows;
}

}  // namespace

int generatePressureTable(RunContext& ctx, const Supports& supports) {
  const EarthPressureState& ep = ctx.earth;
  const double perRow = ctx.control.unitSystem() == UnitSystem::SI ? 20.0 : 1.0;
  const double rows = tableRows(ep, perRow, ctx.geo.N * ctx.geo.h);
  std::size_t capacity = kWorkArrayLimit;
  for (int c = 0; c < kPressureColumns; ++c) capacity = std::min(capacity, ctx.work.arrays[static_cast<std::size_t>(c)].size());
  // Compared so that an undefined row count is refused too; the count is
  // shown as a real number, which any size (1E53 rows) can be.
  if (!(rows <= static_cast<double>(capacity))) {
    endWithTooMuchData(ctx.report,
                       "earth pressure table of " + messageNumber(rows) + " rows, at most " + std::to_string(capacity));
  }
  const int count = std::max(1, static_cast<int>(rows));
  TableBuilder builder(ctx, count);
  builder.build(supports);
  // Data that leaves a pressure undefined (for example supports that give the
  // apparent diagram no height) must not load the wall.
  for (int r = 0; r < count; ++r) {
    for (int c = 0; c < kPressureColumns; ++c) {
      if (std::isfinite(ctx.work.arrays[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)])) continue;
      throw InputError("earth pressure table row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) +
                       ": the soil, water, surcharge and support data give no finite pressure");
    }
  }
  return count;
}

}  // namespace quendo
