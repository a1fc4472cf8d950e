/*
 * Drives the curve phase: it builds the profiles and the curve layout and refuses a non-positive
 * WP before anything is written. It then writes the curve file's count, the user curves and the
 * pairs from each layer's soil model, checks that the file reached the disk, and reads it back.
 * The frame's deflection floor and spacing ratio are set once here and carried across the layers.
 */
#include "soil/curve_generation.hpp"

#include <algorithm>
#include <string>

#include "core/errors.hpp"
#include "report/format.hpp"
#include "soil/curve_frame.hpp"
#include "soil/profiles.hpp"
#include "soil/soil_models.hpp"

namespace quendo {

// kSoilModels is indexed by the soil type code minus 1, so the codes start at 1.
SoilModel soilModelFor(SoilType type) { return kSoilModels[static_cast<std::size_t>(soilTypeCode(type) - 1)].model; }

namespace {

bool layerHasCurves(const CurveLayout& layout, int L) {
  const auto l = static_cast<std::size_t>(L);
  // A layer holds curves only if it has a first curve and its last differs from the previous
  // layer's. last[0] = 0 lets layer 1 use the same test.
  return layout.first[l] != 0 && layout.last[l] != layout.last[l - 1];
}

// Everything that would stop the generation halfway is refused before the
// first curve is written.
void checkGenerationInput(const RunContext& ctx) {
  const WallRecord& wall = ctx.soil.wall;
  if (!(wall.wp > 0.0)) {
    throw InputError("WALL RECORD: the width for soil resistance WP is " + messageNumber(wall.wp) +
                     "; generated p-y curves need a positive width");
  }
}

void writeUserCurves(TextFile& file, const std::vector<FileCurve>& curves) {
  for (const FileCurve& c : curves) {
    writeList(file, c.station, c.n);
    for (int i = 0; i < c.n; ++i) writeList(file, i + 1, c.p[static_cast<std::size_t>(i)], c.y[static_cast<std::size_t>(i)]);
  }
}

}  // namespace

void generateSoilCurves(RunContext& ctx, const std::filesystem::path& curveFile) {
  TextFile file;
  if (!file.open(curveFile.string())) {
    throw WriteFailure("cannot open the curve file '" + curveFile.string() + "' for writing");
  }
  prepareSoilProfiles(ctx);
  const CurveLayout layout = layoutCurves(ctx.soil.profiles.layers, ctx.control.unitSystem());
  checkGenerationInput(ctx);

  CurveFrame frame(ctx, file, layout);
  frame.deflectionFloor = 1.0e-14;
  // WP was checked positive just above, so the divisor is nonzero; the ratio starts at no less
  // than 1.
  frame.spacingRatio = std::max(1.0, ctx.soil.wall.wa / ctx.soil.wall.wp);
  const auto& users = ctx.generation.userCurves;
  // The count covers the user curves plus every laid-out pair, and it is the first record the
  // read-back expects.
  writeList(file, static_cast<int>(users.size()) + layout.curves);
  writeUserCurves(file, users);
  for (int L = 1; L <= layout.layers; ++L) {
    if (!layerHasCurves(layout, L)) continue;
    // currentLayer is set before the call so that the frame's error messages name this layer.
    frame.currentLayer = L;
    soilModelFor(frame.layer(L).type)(frame, L);
  }
  file.close();
  // A curve file that did not reach the disk whole must not be read back.
  if (file.failed()) {
    throw WriteFailure("the curve file '" + curveFile.string() + "' could not be written: " + file.failure());
  }
}

void placeGeneratedCurves(RunContext& ctx, const std::filesystem::path& curveFile) {
  generateSoilCurves(ctx, curveFile);
  // The read-back relies on generateSoilCurves having closed the file and checked it for write
  // failures.
  readBackCurveFile(ctx, curveFile);
}

}  // namespace quendo
