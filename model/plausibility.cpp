// Warnings the deck cannot give because it does not know what its numbers
// mean: values the engine accepts but that are most likely not what the
// engineer meant. They never stop a run.
#include <cmath>

#include "internal.hpp"

namespace quendo::model::detail {

// Each stage is read with what it inherits, but a warning is raised only where the stage itself
// gives the group involved. A value inherited by later stages is therefore warned once. With no
// stages, nothing is returned.
std::vector<Diagnostic> plausibility(const Json& model, const std::string& file, const Positions& positions) {
  std::vector<Diagnostic> out;
  const auto place = [&](const std::string& path, const std::string& message) {
    out.push_back(placed(positions, file, path, message));
  };
  if (!model.contains("stages")) return out;
  const auto keys = stageKeys();
  const bool english = model.value("units", "") == "English";
  for (std::size_t i = 0; i < model["stages"].size(); ++i) {
    const Json stage = effectiveStage(model, i);
    const Json& given = model["stages"][i];
    const std::string path = stagePath(i);
    const Json wall = valueOf(stage, keys, "wall");
    const auto wk = childrenOf(keys, "wall");
    const int n = integerOf(wall, wk, "increments");
    const double h = numberOf(wall, wk, "increment_length");
    const double height = numberOf(wall, wk, "height");
    const double length = n * h;
    // Warned where the stage gives the value, not again in each stage that inherits it.
    if (given.contains("wall") && std::abs(height - length) > 1e-9 * std::max(std::abs(length), 1.0)) {
      place(path + ".wall.height", "wall height " + shortest(height) + " differs from increments x increment_length = " +
                                       std::to_string(n) + " x " + shortest(h) + " = " + shortest(length) +
                                       " (the analysis uses " + shortest(length) + ")");
    }
    const Json options = valueOf(stage, keys, "options");
    const auto ok = childrenOf(keys, "options");
    const int ep = codeOfValue(options, ok, "earth_pressure");
    const int py = codeOfValue(options, ok, "soil_resistance");
    // Layers and the soil excavation depth are compared only when the stage has sections and
    // earth_pressure has a code of at least 2 or soil_resistance has code 2.
    const bool soilRead = !valueOf(stage, keys, "sections").empty() && (ep >= 2 || py == 2);
    if (!soilRead) continue;
    const Json layers = valueOf(stage, keys, "layers");
    if ((given.contains("layers") || given.contains("wall")) && !layers.empty()) {
      const double bottom = numberOf(layers.back(), childrenOf(keys, "layers"), "bottom_depth");
      // The last layer's bottom is compared with increments × increment_length, the length the
      // analysis uses, not with the height given.
      if (bottom < length) {
        place(path + ".layers", "the soil layers end at depth " + shortest(bottom) + ", above the toe of the wall at " +
                                    shortest(length) + (english ? " in" : " m"));
      }
    }
    const Json soil = valueOf(stage, keys, "soil");
    const double xexc = numberOf(stage, keys, "excavation_depth");
    if (ep >= 2 && soil.contains("excavation_depth") && (given.contains("soil") || given.contains("excavation_depth"))) {
      const double free = soil["excavation_depth"].get<double>();
      // An exact comparison: 3 and 3.0 both become reals and match, but any other difference
      // warns.
      if (free != xexc) {
        place(path + ".excavation_depth",
              "excavation_depth " + shortest(xexc) + " is not the one the generated earth pressure uses: it takes "
              "soil.excavation_depth = " + shortest(free));
      }
    }
  }
  return out;
}

}  // namespace quendo::model::detail
