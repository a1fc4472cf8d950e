#pragma once
// The soil types of a soil layer and what each one means to the analysis.
// The values are the codes of the layer records of an input; a results
// curve's soilType and the model file's layer type carry the same codes.
//
// Everything the engine asks of a soil type is a column of kSoilTypes: the
// engine never compares codes by their order, so a new type is a new row
// (and its p-y model); nothing takes it for rock or for a drained soil
// because of where its code falls.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quendo {

enum class SoilType {
  SoftClay = 1,
  StiffClayWithFreeWater = 2,
  StiffClayWithoutFreeWater = 3,
  Sand = 4,
  Silt = 5,
  Rock = 6,
  WeakRock = 7,
};

// What the sixth value of a layer record is.
enum class SixthValue {
  EarthPressureCoefficient,  // an optional active earth-pressure coefficient, used when above 0; not negative
  RockQualityDesignation,    // the rock quality designation in percent (0 to 100), read by the p-y model
  Unused,                    // carried with the layer, read by nothing
};

struct SoilTypeTraits {
  SoilType type;
  std::string_view name;        // in messages and as the model file's word
  std::string_view echo;        // the layer's line in the report's soil echo
  bool drained;                 // the earth pressure takes the layer as drained: buoyant below the water table,
                                // with the water pressure acting apart
  bool rock;                    // rock: no cyclic form of the curves; its depth counts from the top of the rock
  bool waterRelieved;           // behind a continuous wall the pore pressure below the water table is taken
                                // off its vertical stress (free-draining: sand)
  SixthValue sixth;
  std::string_view e50Meaning;  // what the E50 and K values of the layer record are, for messages
  std::string_view kMeaning;
};

inline constexpr std::array<SoilTypeTraits, 7> kSoilTypes{{
    {SoilType::SoftClay, "soft clay", "THE SOIL IS A SOFT CLAY", false, false, false,
     SixthValue::EarthPressureCoefficient, "strain e50", "modulus of subgrade reaction k"},
    {SoilType::StiffClayWithFreeWater, "stiff clay with free water",
     "THE SOIL IS A STIFF CLAY WITH FREE WATER      ", false, false, false, SixthValue::EarthPressureCoefficient,
     "strain e50", "modulus of subgrade reaction k"},
    {SoilType::StiffClayWithoutFreeWater, "stiff clay without free water",
     "THE SOIL IS A STIFF CLAY WITHOUT FREE WATER   ", false, false, false, SixthValue::EarthPressureCoefficient,
     "strain e50", "modulus of subgrade reaction k"},
    {SoilType::Sand, "sand", "THE SOIL IS A SAND", true, false, true, SixthValue::EarthPressureCoefficient,
     "strain e50", "modulus of subgrade reaction k"},
    {SoilType::Silt, "silt", "THE SOIL IS A SILT", true, false, false, SixthValue::EarthPressureCoefficient,
     "strain e50", "modulus of subgrade reaction k"},
    {SoilType::Rock, "rock", "THE LAYER IS ROCK", true, true, false, SixthValue::Unused, "strain e50",
     "modulus of subgrade reaction k"},
    {SoilType::WeakRock, "weak rock", "THE LAYER IS WEAK ROCK", true, true, false,
     SixthValue::RockQualityDesignation, "strain factor of the rock mass (E50)",
     "initial modulus of the rock mass (K)"},
}};

constexpr int soilTypeCode(SoilType type) { return static_cast<int>(type); }

// The row of a type: the table is in code order.
constexpr const SoilTypeTraits& traitsOf(SoilType type) {
  return kSoilTypes[static_cast<std::size_t>(soilTypeCode(type) - 1)];
}

// The type of an input code; none for a code no row has.
constexpr std::optional<SoilType> soilTypeOfCode(int code) {
  if (code < 1 || code > static_cast<int>(kSoilTypes.size())) return std::nullopt;
  return kSoilTypes[static_cast<std::size_t>(code - 1)].type;
}

static_assert([] {
  for (std::size_t i = 0; i < kSoilTypes.size(); ++i) {
    if (soilTypeCode(kSoilTypes[i].type) != static_cast<int>(i) + 1) return false;
  }
  return true;
}(), "kSoilTypes lists the soil types in the order of their codes, from 1 without a gap");

}  // namespace quendo
