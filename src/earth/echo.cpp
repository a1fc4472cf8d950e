// Echo of the earth-pressure input: the wall, the surcharges and the
// earth-pressure layers, and the two inconsistencies of the layers that stop
// the run.
#include "core/errors.hpp"
#include "earth/earth_pressure.hpp"
#include "report/format.hpp"

namespace quendo {
namespace {

// Writes the banner and the nine wall values. The three depths pass through reportDepth and carry
// the feet label in English units, while the two widths always carry the length label; the unit
// weight of water comes from the caller (ep.gammaW) rather than from the wall record.
void writeWall(TextFile& report, const UnitLabels& u, UnitSystem units, const WallRecord& w, double gammaW) {
  static const Format kHeading{
      "(///6X,'**************************************************'/6X,'*                WALL INFORMATION                *'/6X,'**************************************************'/)"};
  static const Format kWall{
      "(/6X,'FREE HEIGHT OF WALL                    = ',1P,E10.3,A3/6X,'WIDTH FOR EARTH PRESSURE, WA           = ',1P,E10.3,A3/6X,'WIDTH FOR SOIL RESISTANCE, WP          = ',1P,E10.3,A3/6X,'DEPTH TO THE WATER TABLE AT BACKFILL   = ',1P,E10.3,A3/6X,'DEPTH TO THE WATER TABLE AT EXCAVATION = ',1P,E10.3,A3/6X,'UNIT WEIGHT OF WATER                   = ',1P,E10.3,A4,A1,A2,A2,A1/6X,'SLOPE OF THE BACKFILL (deg.)           = ',1P,E10.3/6X,'SLOPE OF THE EXCAVATION GROUND (deg.)  = ',1P,E10.3/6X,'MODIFICATION FOR ACTIVE EARTH PRESSURE = ',1P,E10.3/)"};
  // English units give the three depths in feet, the widths in inches.
  const std::string_view depthLabel = units == UnitSystem::English ? u.FEET3 : u.LEN3;
  kHeading(report);
  // The arguments follow the edit descriptors of kWall one for one: each E10.3 takes its value,
  // then its A labels. The water unit weight alone takes five labels (A4,A1,A2,A2,A1) to spell
  // force per length cubed, and the last three values have no label.
  kWall(report, reportDepth(units, w.xexc), depthLabel, w.wa, u.LEN3, w.wp, u.LEN3, reportDepth(units, w.wt),
        depthLabel, reportDepth(units, w.wte), depthLabel, gammaW, u.FORCE4, u.SLASH, u.LEN2, u.POWER, u.CUBE, w.bslope,
        w.eslope, w.epmod);
}

// Writes the surcharges; the last listed load becomes the layer surcharge.
void writeSurcharges(TextFile& report, const UnitLabels& u, const SoilData& soil, LayerSurcharge& layer) {
  static const Format kHeading{
      "(//6X,'**************************************************'/6X,'*              SURCHARGE INFORMATION             *'/6X,'**************************************************'/)"};
  static const Format kUniform{"(/6X,'UNIFORM SURFACE PRESSURE     =',1P,E10.3,A4,A1,A2,A2,A1)"};
  static const Format kPoint{
      "(/6X,'SURCHARGE LOADING NO.        = ',I10/6X,'POINT LOAD                   = ',E10.3,A4/6X,'HORIZONTAL DISTANCE BETWEEN  = ',E10.3,A3/6X,'THE WALL AND SURCHARGE         '/6X,'VERTICAL DISTANCE BETWEEN    = ',E10.3,A3/6X,'THE WALL AND SURCHARGE         '/6X,'FACTOR FOR SURCHARGE LOAD    = ',E10.3/)"};
  static const Format kLine{
      "(/6X,'SURCHARGE LOADING NO.        = ',I10/6X,'LINE LOAD                    = ',E10.3,A4,A1,A2/6X,'HORIZONTAL DISTANCE BETWEEN  = ',E10.3,A3/6X,'THE WALL AND SURCHARGE         '/6X,'VERTICAL DISTANCE BETWEEN    = ',E10.3,A3/6X,'THE WALL AND SURCHARGE         '/6X,'FACTOR FOR SURCHARGE LOAD    = ',E10.3/)"};
  static const Format kStrip{
      "(/6X,'SURCHARGE LOADING NO.        = ',I10/6X,'STRIP LOAD                   = ',E10.3,A4,A1,A2,A2,A1/6X,'WIDTH OF THE STRIP LOAD      = ',E10.3,A3/6X,'HORIZONTAL DISTANCE BETWEEN  = ',E10.3,A3/6X,'WALL AND MIDDLE OF STRIP WIDTH          '/6X,'VERTICAL DISTANCE BETWEEN    = ',E10.3,A3/6X,'THE WALL AND SURCHARGE         '/6X,'FACTOR FOR SURCHARGE LOAD    = ',E10.3/)"};
  kHeading(report);
  kUniform(report, soil.q, u.FORCE4, u.SLASH, u.LEN2, u.POWER, u.SQUARE);
  // i counts every listed surcharge, so a loading number matches the load's place in the input
  // list. A type other than 1 to 3 still uses up a number, although nothing is printed for it.
  int i = 0;
  for (const Surcharge& s : soil.surcharges) {
    ++i;
    // Each recognised load overwrites the whole layer surcharge. Its magnitude goes into the slot
    // of its type and the other two magnitudes are zeroed. Point and line loads keep the width b
    // already held, and a strip load sets b. Example: a strip of width 2 followed by a point load
    // leaves the point load with b = 2 and a strip magnitude of 0. The vertical distance z and the
    // factor f are only echoed.
    if (s.type == 1) {
      layer = {s.x, s.q, 0.0, 0.0, layer.b};
      kPoint(report, i, s.q, u.FORCE4, s.x, u.LEN3, s.z, u.LEN3, s.f);
    } else if (s.type == 2) {
      layer = {s.x, 0.0, s.q, 0.0, layer.b};
      kLine(report, i, s.q, u.FORCE4, u.SLASH, u.LEN2, s.x, u.LEN3, s.z, u.LEN3, s.f);
    } else if (s.type == 3) {
      layer = {s.x, 0.0, 0.0, s.q, s.b};
      kStrip(report, i, s.q, u.FORCE4, u.SLASH, u.LEN2, u.POWER, u.SQUARE, s.b, u.LEN3, s.x, u.LEN3, s.z, u.LEN3, s.f);
    }
  }
}

void writeLayers(TextFile& report, UnitSystem units, const std::vector<EPLayer>& layers) {
  static const Format kHeading{
      "(//6X,'**************************************************'/6X,'*                SOIL INFORMATION                *'/6X,'**************************************************'/)"};
  static const Format kEnglish{
      "(/7X,'         TOTAL   COHESION/       TOTAL UNIT'/7X,'LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP'/7X,'NO.',6X,'FT',8X,'PSI',7X,'DEG',5X,'PCI',5X,'T OR F',3X,'FT')"};
  static const Format kSI{
      "(/7X,'         TOTAL   COHESION/       TOTAL UNIT'/7X,'LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP'/7X,'NO.',6X,' M',8X,'kPa',7X,'DEG',3X,'kN/M^3',4X,'T OR F',3X,' M')"};
  static const Format kRows{"(7X,I3,F9.1,F10.1,F10.1,F9.3,5X,L1,F10.2)"};
  kHeading(report);
  (units == UnitSystem::English ? kEnglish : kSI)(report);
  // One write for all rows, the format reused for every row.
  std::vector<FormatItem> items;
  // k numbers the cut earth-pressure layers from 1, so one soil layer split at the water table or
  // the excavation appears as two rows.
  int k = 0;
  for (const EPLayer& l : layers) {
    // The seven items of a row, in the order of kRows: number, thickness, c, phi, gamma, drained
    // flag, top. Thickness and top pass through reportDepth, as the wall depths do.
    for (FormatItem item : {toFormatItem(++k), toFormatItem(reportDepth(units, l.thickness)), toFormatItem(l.c),
                            toFormatItem(l.phi), toFormatItem(l.gamma), toFormatItem(l.drained),
                            toFormatItem(reportDepth(units, l.top))}) {
      items.push_back(item);
    }
  }
  // When kRows runs out of descriptors it starts a new record, so the flat list of items prints
  // one line per layer.
  kRows.write(report, items);
}

}  // namespace

// The whole input is echoed before either check, so the report shows the data that stopped the
// run. writeSurcharges runs here, which also sets ep.layerSurcharge for the force and pressure
// steps.
void writeEarthPressureInput(TextFile& report, const UnitLabels& labels, UnitSystem units, const SoilData& soil,
                             EarthPressureState& ep) {
  writeWall(report, labels, units, soil.wall, ep.gammaW);
  writeSurcharges(report, labels, soil, ep.layerSurcharge);
  writeLayers(report, units, ep.layers);
  // lexc is 0 when no cut layer's top lies within the tolerance of the excavation depth. This
  // check comes first, so a list cut short by overflow that also never reached the excavation
  // stops with this reason.
  if (ep.lexc < 1) {
    throw RunStopped{StopReason::ExcavationNotAtLayerTop,
                     "no soil layer starts at the excavation level (the soil layers end above it)"};
  }
  // On overflow the layer list holds one layer more than kMaxEPLayers, because close appends a
  // layer before it tests the count.
  if (ep.overflow) {
    throw RunStopped{StopReason::TooManyEarthPressureLayers,
                     "the soil layers cut at the excavation level and the water table make more than " +
                         std::to_string(kMaxEPLayers) + " layers"};
  }
}

}  // namespace quendo
