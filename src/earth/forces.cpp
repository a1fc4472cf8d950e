// Resultant active earth and water forces of the layers above the
// excavation level, with their report and the net force check.
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/errors.hpp"
#include "earth/earth_pressure.hpp"

#include "core/diagnostics.hpp"
#include "report/format.hpp"
#include "report/message_text.hpp"

namespace quendo {
namespace {

// Forces of one layer. A layer whose top is in tension carries only the
// force of its compressed lower part, of height HC.
void computeEarthForces(EPLayer& l, const EPLayer& below, const EarthPressureState& ep) {
  const double t = l.thickness;
  const double top = l.top;
  const double pa0 = l.sv * l.ka;
  l.pa1 = addLayerSurchargeForces(ep.layerSurcharge, ep.xexc, top, t, t * pa0 * ep.epmod);
  const double gamma = l.submerged && l.drained ? l.gamma - ep.gammaW : l.gamma;
  l.z1 = top + t / 2.0;
  l.pa2 = 0.5 * l.ka * ep.epmod * (t * t) * gamma;
  l.z2 = top + 2.0 * t / 3.0;
  l.pa3 = -t * 2.0 * l.c * l.sqrtKa * ep.epmod;
  if (l.pa1 + l.pa3 >= 0.0) return;
  const double pBottom = l.ka * below.sv - 2.0 * l.c * l.sqrtKa;
  const double growth = l.ka * (below.sv - l.sv);
  // Without growth of the active pressure across the layer nothing of it is
  // compressed.
  l.hc = growth != 0.0 ? t * pBottom / growth : 0.0;
  l.pa1 = l.pa2 = l.pa3 = 0.0;
  l.pa4 = pBottom > 0.0 ? 0.5 * ep.epmod * l.hc * pBottom : 0.0;
  l.z3 = below.top - l.hc / 3.0;
}

// Data at the ends of the number range (a load of 1E308 spread over 1E308, a
// unit weight of 1E-308 dividing a clay's tension) can leave a force or its
// lever arm infinite or undefined; the table of forces must not print it, as
// the pressure table refuses such a pressure.
void requireFinite(int layer, std::initializer_list<std::pair<const char*, double>> values) {
  for (const auto& [name, value] : values) {
    if (std::isfinite(value)) continue;
    throw InputError("active pressure of layer " + std::to_string(layer) + ": " + name + " = " + messageNumber(value) +
                     ": the soil, water and surcharge data give no finite force");
  }
}

void writeEarthForces(const EarthPressureState& ep, TextFile& report, const UnitLabels& u, UnitSystem units) {
  static const Format kHeading{
      "(//6X,'**************************************************'/6X,'*      ACTIVE EARTH PRESSURE OF EACH LAYER       *'/6X,'**************************************************'//6X,' LAYER     PA1     Z1        PA2     Z2        PA3     Z3','        PA4')"};
  static const Format kUnits{"(6X,'  NO',4X,A4,A1,A2,1X,3X,A3,4X,A4,A1,A2,1X,3X,A3,4X,A4,A1,A2,1X,3X,A3,4X,A4,A1,A2)"};
  static const Format kRow{"(6X,I4,3(1X,F10.2,1X,F6.2),1X,F10.2)"};
  kHeading(report);
  kUnits(report, u.FORCE4, u.SLASH, u.LEN2, u.FEET2, u.FORCE4, u.SLASH, u.LEN2, u.FEET2, u.FORCE4, u.SLASH, u.LEN2,
         u.FEET2, u.FORCE4, u.SLASH, u.LEN2);
  for (int k = 1; k < ep.lexc; ++k) {
    const EPLayer& l = ep.layers[static_cast<std::size_t>(k - 1)];
    kRow(report, k, l.pa1, reportDepth(units, l.z1), l.pa2, reportDepth(units, l.z2), l.pa3, reportDepth(units, l.z3),
         l.pa4);
  }
}

// Backfill water forces of the drained layers between the water table and
// the excavation level.
void computeWaterForces(EarthPressureState& ep, TextFile& report, const UnitLabels& u, UnitSystem units) {
  static const Format kHeading{
      "(//6X,'**************************************************'/6X,'*      ACTIVE WATER PRESSURE OF EACH LAYER       *'/6X,'**************************************************'//6X,' LAYER    PW1     Z1       PW2      Z2                '/6X,'  NO',4X,A4,A1,A2,1X,1X,A3,5X,A4,A1,A2,1X,2X,A3/)"};
  static const Format kRow{"(6X,I2,2(1X,F10.2,1X,F6.2))"};
  if (ep.lwt < 1 || ep.lwt >= ep.lexc) return;
  kHeading(report, u.FORCE4, u.SLASH, u.LEN2, u.FEET2, u.FORCE4, u.SLASH, u.LEN2, u.FEET2);
  double z = ep.layers[static_cast<std::size_t>(ep.lwt - 1)].top;
  for (int k = ep.lwt; k < ep.lexc; ++k) {
    EPLayer& l = ep.layers[static_cast<std::size_t>(k - 1)];
    const double t = l.thickness;
    ep.waterFlag = 1;
    if (l.drained && z >= ep.wt) {
      l.pw1 = -(z - ep.wt) * ep.gammaW * t * ep.epmod;
      l.pw2 = -0.5 * ep.gammaW * (t * t) * ep.epmod;
      requireFinite(k, {{"PW1", -l.pw1}, {"PW2", -l.pw2}});
      kRow(report, k, -l.pw1, reportDepth(units, l.z1), -l.pw2, reportDepth(units, l.z2));
    }
    z = z + t;
  }
}

}  // namespace

void computeLayerForces(EarthPressureState& ep, RunContext& ctx) {
  static const Format kNegative{"(//5X,'Net active pressure is negative.'/)"};
  for (int k = 1; k < ep.lexc; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    const EPLayer& l = ep.layers[i];
    computeEarthForces(ep.layers[i], ep.layers[i + 1], ep);
    requireFinite(k, {{"PA1", l.pa1}, {"Z1", l.z1}, {"PA2", l.pa2}, {"Z2", l.z2}, {"PA3", l.pa3}, {"Z3", l.z3},
                      {"PA4", l.pa4}});
  }
  writeEarthForces(ep, ctx.report, ctx.units, ctx.control.unitSystem());
  computeWaterForces(ep, ctx.report, ctx.units, ctx.control.unitSystem());
  double net = 0.0;
  for (int k = 1; k < ep.lexc; ++k) {
    const EPLayer& l = ep.layers[static_cast<std::size_t>(k - 1)];
    net += l.pa1 + l.pa2 + l.pa3 + l.pa4 - l.pw1 - l.pw2;
  }
  if (net < double(1.0E-5f)) {
    say(ctx.sink, MessageKind::Warning, messageText(kNegative));
    kNegative(ctx.report);
    addProblemNote(ctx, "Net active pressure is negative.");
  }
}

}  // namespace quendo
