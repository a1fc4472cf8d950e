#pragma once
// State of the earth-pressure phase.
#include <array>
#include <vector>

#include "core/station_column.hpp"

namespace quendo {

// ---- Earth pressure ------------------------------------------------------
// The seventeen work arrays of the earth-pressure phase; the pressure table
// keeps its twelve columns in the first twelve.
struct WorkArrays {
  std::array<std::vector<double>, kWorkArrayCount> arrays;
  std::array<bool, kWorkArrayCount> held{};
};

enum PressureColumn : int { ZD = 0, TOT, ACTW, SURQ, PASS, REST, SOIL, WATER, UNIF, LIST, APPAR, LOAD };

}  // namespace quendo
