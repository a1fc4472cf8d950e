// The stop codes are what a host receives (RunOutcome::stopCode) and acts
// on; they are fixed numbers, whatever becomes of the reasons behind them.
#include <gtest/gtest.h>

#include <optional>

#include "core/errors.hpp"

namespace quendo {
namespace {

TEST(StopReasons, EachGivesTheCodeHostsReceive) {
  struct Case {
    StopReason reason;
    std::optional<int> code;
  };
  const Case cases[] = {
      {StopReason::ExcavationNotAtLayerTop, 1},
      {StopReason::TooManyEarthPressureLayers, 2},
      {StopReason::StrengthBeyondProfile, 1},
      {StopReason::FrictionAngleBeyondProfile, std::nullopt},
      {StopReason::UnitWeightBeyondProfile, 4},
      {StopReason::WeakRockWithoutStrength, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stopCodeOf(c.reason), c.code) << static_cast<int>(c.reason);
    EXPECT_EQ((RunStopped{c.reason, "detail"}.code()), c.code);
  }
}

}  // namespace
}  // namespace quendo
