#pragma once
// Why a run stops before its end on its soil data (RunStatus::Stopped), as
// opposed to bad input, failed writes or a cancellation.
#include <optional>

namespace quendo {

// Each reason has its stop code or none (stopCodeOf); two reasons share
// code 1, so code that stops names the reason, never the number.
enum class StopReason {
  ExcavationNotAtLayerTop,     // no earth-pressure layer starts at the excavation level
  TooManyEarthPressureLayers,  // the soil layers cut at the excavation and the water table overflow their table
  StrengthBeyondProfile,       // a strength lookup below the strength profile
  FrictionAngleBeyondProfile,  // a friction-angle lookup below the strength profile
  UnitWeightBeyondProfile,     // a unit weight or a backfill stress below the soil layers
  WeakRockWithoutStrength,     // a weak rock layer with no strength at a curve depth
};

// The stop code a host receives for a stop (RunOutcome::stopCode): these
// numbers are part of the interface and do not change.
constexpr std::optional<int> stopCodeOf(StopReason reason) {
  switch (reason) {
    case StopReason::ExcavationNotAtLayerTop: return 1;
    case StopReason::TooManyEarthPressureLayers: return 2;
    case StopReason::StrengthBeyondProfile: return 1;
    case StopReason::FrictionAngleBeyondProfile: return std::nullopt;
    case StopReason::UnitWeightBeyondProfile: return 4;
    case StopReason::WeakRockWithoutStrength: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace quendo
