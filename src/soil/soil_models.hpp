#pragma once
// The p-y models of the soil types. Each generates the curve pairs of the
// curves first(L)..last(L) of PyLayer L through the CurveFrame.
#include <cstddef>
#include <iterator>

#include "quendo/soil_type.hpp"
#include "soil/curve_frame.hpp"

namespace quendo {

using SoilModel = void (*)(CurveFrame& frame, int layer);

void softClayModel(CurveFrame& frame, int layer);
void sandModel(CurveFrame& frame, int layer);
void stiffClayWithWaterModel(CurveFrame& frame, int layer);
void stiffClayWithoutWaterModel(CurveFrame& frame, int layer);
void siltModel(CurveFrame& frame, int layer);
void rockModel(CurveFrame& frame, int layer);
void weakRockModel(CurveFrame& frame, int layer);

// The p-y model of each soil type, one row per row of kSoilTypes and in its
// order: a soil type without a model, or models out of step with the table,
// do not compile.
struct SoilModelRow {
  SoilType type;
  SoilModel model;
};

inline constexpr SoilModelRow kSoilModels[] = {
    {SoilType::SoftClay, softClayModel},
    {SoilType::StiffClayWithFreeWater, stiffClayWithWaterModel},
    {SoilType::StiffClayWithoutFreeWater, stiffClayWithoutWaterModel},
    {SoilType::Sand, sandModel},
    {SoilType::Silt, siltModel},
    {SoilType::Rock, rockModel},
    {SoilType::WeakRock, weakRockModel},
};

static_assert([] {
  if (std::size(kSoilModels) != kSoilTypes.size()) return false;
  for (std::size_t i = 0; i < kSoilTypes.size(); ++i) {
    if (kSoilModels[i].type != kSoilTypes[i].type) return false;
  }
  return true;
}(), "kSoilModels gives every soil type of kSoilTypes its model, in the table's order");

SoilModel soilModelFor(SoilType type);

}  // namespace quendo
