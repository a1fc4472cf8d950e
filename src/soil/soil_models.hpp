#pragma once
// The p-y models of the soil types. Each generates the curve pairs of the
// curves first(L)..last(L) of PyLayer L through the CurveFrame.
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

// The model of a soil type code: 1 soft clay, 2 stiff clay with free water,
// 3 stiff clay without free water, 4 sand, 5 silt, 6 rock, 7 weak rock; any
// code outside 2 to 7 is soft clay.
SoilModel soilModelFor(int type);

// "stiff clay with free water", ... for messages.
const char* soilTypeName(int type);

}  // namespace quendo
