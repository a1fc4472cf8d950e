#pragma once
// p-y curves generated from the soil layers (p-y option 2): the profiles,
// five curve depths per PyLayer, the soil model of each layer, the curve file
// written as text and read back into the curve table.
#include <filesystem>

#include "core/run_context.hpp"

namespace quendo {

// Builds and echoes the profiles, writes the curve file: its count, the
// curves of ctx.generation.userCurves, then the curve pair of every curve
// depth from the model of its layer. The file is closed on every path.
void generateSoilCurves(RunContext& ctx, const std::filesystem::path& curveFile);

// Reads the curve file back into the curve table: user curves as written,
// each generated pair folded into one 33-point curve at its nearest station,
// with the plot-data records of the curve section. More than 200 curves end
// the problem with the storage message.
void readBackCurveFile(RunContext& ctx, const std::filesystem::path& curveFile);

// Both, in this order: the curve phase of a problem with p-y option 2.
void placeGeneratedCurves(RunContext& ctx, const std::filesystem::path& curveFile);

}  // namespace quendo
