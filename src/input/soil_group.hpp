#pragma once
// The soil, water and surcharge data group: the wall record, the surcharge
// record, the surcharge list, the soil header and three records per soil
// layer, in this order.
#include "core/run_context.hpp"

namespace quendo {

// Reads the group into ctx.soil (replacing what an earlier problem left).
// Run control calls it when the earth pressure option is 2 or more or the
// p-y option is 2, after the specified pressure table's place in the record
// order. A list or layer count beyond its table writes "TOO MUCH DATA FOR
// AVAILABLE STORAGE" and ends the problem; a negative count, a negative free
// height or width, an unknown soil type, a layer bottom above the previous
// one, a negative unit weight, strength or earth-pressure coefficient, or a
// friction angle outside 0 to 90 degrees is an input error naming the record. Nothing is echoed here: the earth pressure and the
// profiles echo what they use.
void readSoilGroup(RunContext& ctx);

}  // namespace quendo
